/*
 * Reduces one UI draw item to a 64-bit value, so two draws can be compared item by item without
 * keeping what was drawn. ItemHash mixes what every graphic has, then asks GraphicKinds which
 * class's fields to add. A property that alters the picture but is not mixed here goes unnoticed
 * by the Renderer's signature and the SDL backend's kept front.
 */
#include "engine/render/DrawHash.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace engine {

GraphicKinds::Kind GraphicKinds::Of(const Graphic& graphic) {
  const std::type_info* type = &typeid(graphic);
  for (const auto& [known, kind] : known_)
    if (known == type) return kind;
  // A class derived from Image, Text or RawImage gets its base's kind, which still allows the
  // static_cast.
  const Kind kind = dynamic_cast<const Image*>(&graphic)      ? Kind::Image
                    : dynamic_cast<const Text*>(&graphic)     ? Kind::Text
                    : dynamic_cast<const RawImage*>(&graphic) ? Kind::RawImage
                                                              : Kind::Other;
  known_.emplace_back(type, kind);
  return kind;
}

uint64_t ItemHash(const UIDrawItem& item, GraphicKinds& kinds) {
  DrawHash h;
  const Graphic* g = item.graphic;
  h.Mix(g);
  h.Mix(g->GetSceneObject()->LocalToWorld());
  h.Mix(g->GetSceneObject()->RectSize());
  h.Mix(g->DrawColor());
  const bool clipped = item.clip.has_value();
  // Mixed even when false, so gaining or losing a clip changes the hash.
  h.Mix(clipped);
  if (clipped) h.Mix(*item.clip);
  switch (kinds.Of(*g)) {
    case GraphicKinds::Kind::Image: {
      const auto* img = static_cast<const Image*>(g);
      // The sprite counts by address, not by its pixels.
      h.Mix(img->sprite.get());
      h.Mix(img->FillAmount());
      h.Mix(img->type);
      break;
    }
    case GraphicKinds::Kind::Text: {
      const auto* text = static_cast<const Text*>(g);
      h.Bytes(text->text.data(), text->text.size());
      h.Bytes(text->fontName.data(), text->fontName.size());
      h.Mix(text->fontSize);
      h.Mix(text->resizeTextForBestFit);
      h.Mix(text->alignment);
      break;
    }
    case GraphicKinds::Kind::RawImage: {
      const auto* raw = static_cast<const RawImage*>(g);
      h.Bytes(raw->texturePath.data(), raw->texturePath.size());
      h.Mix(raw->uvRect);
      break;
    }
    case GraphicKinds::Kind::Other:
      break;
  }
  return h.value;
}

}  // namespace engine
