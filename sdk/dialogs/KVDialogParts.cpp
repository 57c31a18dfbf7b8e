/*
 * Builds a dialog's scene objects in layers: Place makes a positioned rect, Picture and Label put
 * an image or a text on one, and Panel and Button combine those into a titled panel and a tappable
 * face. Root goes its own way, since it stretches over its parent instead of taking a place and a
 * size. Picture and Label turn raycastTarget off, so Panel and Button turn it on again for the one
 * image that must take taps.
 */
#include "sdk/dialogs/KVDialogParts.h"

#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/dialogs/KVButton.h"

namespace KV::KVDialogParts {

namespace {
constexpr engine::Color kBackdrop{0.043f, 0.063f, 0.157f, 0.78f};  // the app's deep navy, mostly opaque
constexpr engine::Vec2 kRibbonSize{800, 190};
constexpr engine::Vec2 kCloseSize{112, 112};
}  // namespace

engine::SceneObject* Root(engine::Engine& e, const char* name, engine::SceneObject* parent) {
  engine::SceneObject* root = e.GetScene().CreateRectObject(name, parent);
  root->Rt().anchorMin = {0, 0};
  root->Rt().anchorMax = {1, 1};
  // With the anchors at the parent's corners, a zero size delta means exactly the parent's size,
  // whatever that is.
  root->SetSizeDelta({0, 0});
  root->SetActive(false);
  auto* backdrop = root->AddComponent<engine::Image>();
  backdrop->color = kBackdrop;
  return root;
}

engine::SceneObject* Place(engine::Engine& e, const char* name, engine::SceneObject* parent, engine::Vec2 at,
                           engine::Vec2 size) {
  engine::SceneObject* o = e.GetScene().CreateRectObject(name, parent);
  o->SetSizeDelta(size);
  o->SetAnchoredPosition(at);
  return o;
}

engine::Image* Picture(engine::Engine& e, const char* name, engine::SceneObject* parent, const char* sprite,
                       engine::Vec2 at, engine::Vec2 size) {
  auto* image = Place(e, name, parent, at, size)->AddComponent<engine::Image>();
  image->raycastTarget = false;
  // A null sprite skips the load and leaves a plain image for the caller to colour.
  if (sprite) image->sprite = e.GetResources().LoadSprite(sprite);
  return image;
}

engine::Text* Label(engine::Engine& e, const char* name, engine::SceneObject* parent, const std::string& text,
                    engine::Vec2 at, engine::Vec2 size, int fontSize, bool body) {
  auto* label = Place(e, name, parent, at, size)->AddComponent<engine::Text>();
  label->raycastTarget = false;
  label->text = text;
  label->fontSize = fontSize;
  label->fontName = body ? kBodyFont : kBoldFont;
  return label;
}

engine::Text* Panel(engine::Engine& e, engine::SceneObject* root, const char* sprite, engine::Vec2 size,
                    const std::string& title, engine::SceneObject** panel) {
  engine::Image* face = Picture(e, "Panel", root, sprite, {0, 0}, size);
  face->raycastTarget = true;
  engine::SceneObject* p = face->GetSceneObject();
  if (panel) *panel = p;
  // The ribbon's centre sits 10 units below the panel's top edge: a 1120 high panel has its edge
  // at 560 and the ribbon at 550, so 85 of its 190 units stand above the panel.
  engine::Image* ribbon = Picture(e, "TitleRibbon", p, "Textures/Dialog/title_ribbon", {0, size.y / 2 - 10}, kRibbonSize);
  // A long title shrinks to stay on the ribbon rather than spill over the panel.
  engine::Text* shown = Label(e, "Title", ribbon->GetSceneObject(), title, {0, 12}, {600, 110}, 72);
  shown->resizeTextForBestFit = true;
  return shown;
}

KVButton* Button(engine::Engine& e, const char* name, engine::SceneObject* parent, const char* sprite,
                 const std::string& word, engine::Vec2 at, engine::Vec2 size, int fontSize,
                 const engine::Callback<>& clickSound) {
  engine::Image* face = Picture(e, name, parent, sprite, at, size);
  face->raycastTarget = true;
  engine::SceneObject* b = face->GetSceneObject();
  // An empty word makes no label at all, and fontSize then goes unused, which is why CloseButton
  // can pass 0.
  if (!word.empty()) {
    engine::Text* label = Label(e, "Label", b, word, {0, 6}, {size.x - 60, size.y - 40}, fontSize);
    label->resizeTextForBestFit = true;
  }
  auto* button = b->AddComponent<KVButton>();
  button->targetGraphic = face;
  button->clickSound = clickSound;
  return button;
}

KVButton* CloseButton(engine::Engine& e, engine::SceneObject* panel, engine::Vec2 panelSize,
                      const engine::Callback<>& clickSound) {
  // On a 920 x 720 panel the centre lands at {420, 320}, so the 112 wide button reaches 16 units
  // past both edges.
  return Button(e, "CloseButton", panel, kClose, "", {panelSize.x / 2 - 40, panelSize.y / 2 - 40}, kCloseSize, 0,
                clickSound);
}

}  // namespace KV::KVDialogParts
