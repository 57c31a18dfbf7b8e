/*
 * Builds the rating prompt in code: a panel with a message, a row of star toggles and two ways to
 * close. The stars are only collected in the dialog's mStars here; the dialog itself attaches
 * their listeners before it shows. Both close controls call DoClose, so they go through the same
 * checks.
 */
#include "core/dialogs/UITipRateTemplate.h"

#include "core/dialogs/DialogParts.h"
#include "core/dialogs/UITipRate.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "ui/framework/UIButton.h"
#include "ui/layout/Layout.h"

namespace tess {

namespace {
namespace P = DialogParts;

constexpr engine::Vec2 kStarSize{128, 128};
constexpr float kStarPitch = 156;

// A star: the hollow face, with the gold star over it as the mark that shows while it is on.
engine::Toggle* StarToggle(engine::Engine& e, engine::SceneObject* panel, int k, float y) {
  // Centres the row on x = 0: star 1 lands at (1 - 3) * 156 = -312, star 3 at 0 and star 5 at 312.
  const float x = (k - (UITipRate::kStarCount + 1) / 2.f) * kStarPitch;
  engine::Image* off = P::Picture(e, "Star", panel, "Textures/Dialog/rate_star_off", {x, y}, kStarSize);
  off->raycastTarget = true;
  engine::SceneObject* o = off->GetSceneObject();
  o->SetName("Star" + std::to_string(k));
  engine::Image* on = P::Picture(e, "On", o, "Textures/Dialog/rate_star_on", {0, 0}, kStarSize);
  auto* toggle = o->AddComponent<engine::Toggle>();
  toggle->targetGraphic = off;
  toggle->graphic = on;
  toggle->SetIsOnWithoutNotify(false);
  return toggle;
}

// The face must carry an Image, which becomes the button's graphic.
template <class Action>
void Clickable(engine::SceneObject* face, Action action) {
  auto* button = face->AddComponent<UIButton>();
  button->targetGraphic = face->GetComponent<engine::Image>();
  button->onClick.AddListener(action);
}

engine::SceneObject* BuildTipRate(engine::Engine& e, engine::SceneObject* parent) {
  engine::SceneObject* root = P::Root(e, "UITipRate", parent);
  // Switched off before the dialog component is added, and returned that way.
  root->SetActive(false);
  auto* dialog = root->AddComponent<UITipRate>();
  engine::SceneObject* panel = P::Panel(e, root, "Rate Us", true);
  dialog->anims.push_back(Layout::PopIn(panel, {0.8f, 0.8f, 1}, 0.2f));

  P::Label(e, "Message", panel, "Enjoying the game?\nTap a star to rate it!", {0, 125}, {760, 200}, 54);
  // Pushed in order, so mStars[k - 1] is star k, as the dialog's listeners assume.
  for (int k = 1; k <= UITipRate::kStarCount; ++k) dialog->mStars.push_back(StarToggle(e, panel, k, -45));
  Clickable(P::CloseFace(e, panel), [dialog] { dialog->DoClose(); });
  engine::Text* later = P::Label(e, "NotNow", panel, "Not now", {0, -215}, {360, 80}, 44);
  later->raycastTarget = true;
  later->color = engine::Color{1, 1, 1, 0.7f};
  // Built by hand because Clickable looks for an Image and this face is a Text.
  auto* button = later->GetSceneObject()->AddComponent<UIButton>();
  button->targetGraphic = later;
  button->onClick.AddListener([dialog] { dialog->DoClose(); });
  return root;
}

}  // namespace

void RegisterUITipRateTemplate(engine::Templates& templates) { templates.Register("UITipRate", BuildTipRate); }

}  // namespace tess
