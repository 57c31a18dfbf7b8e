#include "engine/render/DrawHash.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace engine {

uint64_t ItemHash(const UIDrawItem& item) {
  DrawHash h;
  const Graphic* g = item.graphic;
  h.Mix(g);
  h.Mix(g->GetSceneObject()->LocalToWorld());
  h.Mix(g->GetSceneObject()->RectSize());
  h.Mix(g->DrawColor());
  const bool clipped = item.clip.has_value();
  h.Mix(clipped);
  if (clipped) h.Mix(*item.clip);
  if (auto* img = dynamic_cast<const Image*>(g)) {
    h.Mix(img->sprite.get());
    h.Mix(img->FillAmount());
    h.Mix(img->type);
  } else if (auto* text = dynamic_cast<const Text*>(g)) {
    h.Bytes(text->text.data(), text->text.size());
    h.Bytes(text->fontName.data(), text->fontName.size());
    h.Mix(text->fontSize);
    h.Mix(text->resizeTextForBestFit);
    h.Mix(text->alignment);
  } else if (auto* raw = dynamic_cast<const RawImage*>(g)) {
    h.Bytes(raw->texturePath.data(), raw->texturePath.size());
    h.Mix(raw->uvRect);
  }
  return h.value;
}

}  // namespace engine
