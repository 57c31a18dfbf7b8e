/*
 * Assembles the shared pieces of a dialog as scene objects under a parent that the caller passes
 * in. A template calls Root first, hangs a Panel on it, and then places labels, pictures and
 * button faces on the object Panel returns. Nothing is kept between calls. The faces come back
 * without a button component, so taps do nothing until the caller adds one.
 */
#include "core/dialogs/DialogParts.h"

#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "ui/layout/Layout.h"

namespace tess::DialogParts {

namespace {
constexpr engine::Color kBackdrop{0.043f, 0.063f, 0.157f, 0.78f};  // navy deep, mostly opaque
constexpr engine::Vec2 kRibbonSize{800, 190};
constexpr const char* kTitleFont = "Quicksand-Bold";
}  // namespace

engine::SceneObject* Root(engine::Engine& e, const char* name, engine::SceneObject* parent) {
  engine::SceneObject* root = e.GetScene().CreateRectObject(name, parent);
  Layout::Stretch(root);
  auto* backdrop = root->AddComponent<engine::Image>();
  backdrop->color = kBackdrop;
  return root;
}

engine::SceneObject* Place(engine::Engine& e, const char* name, engine::SceneObject* parent, engine::Vec2 position,
                           engine::Vec2 size) {
  // Layout takes the size before the position, the reverse of the order here. Both are Vec2, so a
  // swap would still compile.
  return Layout::Rect(e, name, parent, size, position);
}

engine::Image* Picture(engine::Engine& e, const char* name, engine::SceneObject* parent, const char* sprite,
                       engine::Vec2 position, engine::Vec2 size) {
  return Layout::Picture(e, name, parent, sprite, size, position);
}

engine::SceneObject* Panel(engine::Engine& e, engine::SceneObject* root, const std::string& title, bool small) {
  const engine::Vec2 size = small ? kSmallPanelSize : kPanelSize;
  engine::Image* panel =
      Picture(e, "Panel", root, small ? "Textures/Dialog/panel_small" : "Textures/Dialog/panel", {0, 0}, size);
  // The panel takes taps too, so a tap between its buttons never reaches the backdrop's owner.
  panel->raycastTarget = true;
  engine::SceneObject* p = panel->GetSceneObject();
  // The ribbon straddles the top edge: on the tall panel its centre is at 1120 / 2 - 10 = 550 and
  // it reaches 645, which is 85 above the edge at 560.
  engine::Image* ribbon =
      Picture(e, "TitleRibbon", p, "Textures/Dialog/title_ribbon", {0, size.y / 2 - 10}, kRibbonSize);
  Label(e, "Title", ribbon->GetSceneObject(), title, {0, 12}, {640, 110}, 72);
  return p;
}

engine::Text* Label(engine::Engine& e, const char* name, engine::SceneObject* parent, const std::string& text,
                    engine::Vec2 position, engine::Vec2 size, int fontSize) {
  engine::Text* label = Layout::Label(e, name, parent, text, fontSize, size, position);
  label->fontName = kTitleFont;
  return label;
}

engine::SceneObject* ButtonFace(engine::Engine& e, const char* name, engine::SceneObject* parent, const char* sprite,
                                const std::string& word, const char* icon, engine::Vec2 position) {
  engine::Image* face = Picture(e, name, parent, sprite, position, kButtonSize);
  face->raycastTarget = true;
  engine::SceneObject* b = face->GetSceneObject();
  if (icon) {
    engine::Image* picture = Picture(e, "Icon", b, icon, {-170, 8}, {96, 72});
    // The 96 x 72 box is only a fallback; a sprite that loaded gets its own size, so its
    // proportions are kept.
    if (picture->sprite) picture->GetSceneObject()->SetSizeDelta(picture->NativeSize());
    Label(e, "Label", b, word, {50, 8}, {330, 110}, 56);
  } else {
    Label(e, "Label", b, word, {0, 8}, {440, 110}, 60);
  }
  return b;
}

engine::Vec2 PanelSize(const engine::SceneObject* panel) { return panel->SizeDelta(); }

engine::SceneObject* CloseFace(engine::Engine& e, engine::SceneObject* panel) {
  // Read from the panel itself, so one formula serves both sizes: the centre is at (420, 520) on
  // the tall panel and (420, 320) on the small one.
  const engine::Vec2 size = PanelSize(panel);
  engine::Image* face =
      Picture(e, "CloseButton", panel, "Textures/Dialog/button_close", {size.x / 2 - 40, size.y / 2 - 40}, kCloseSize);
  face->raycastTarget = true;
  return face->GetSceneObject();
}

}  // namespace tess::DialogParts
