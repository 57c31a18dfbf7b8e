/*
 * Builds the prop explanation dialog in code and registers the builder under a name. BuildGuide
 * makes the root, the panel and both explanations, stores the explanations in the UIGuide
 * component for SetData to switch between, and lists the two buttons that close it. Explanation
 * draws either variant from one flag, using MiniCell for the sample board.
 */
#include "core/dialogs/UIGuideTemplate.h"

#include <string>

#include "core/dialogs/DialogParts.h"
#include "core/dialogs/UIGuide.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/UIButton.h"
#include "ui/layout/Layout.h"

namespace tess {

namespace {
using engine::Vec2;
namespace P = DialogParts;

// Eight cells make the sample board 608 wide, which fits the 900 wide explanation.
constexpr float kCell = 76;
constexpr engine::Color kGold = engine::Color::FromBytes(255, 201, 60);

// A small board cell, with a square of `colour` ("" for none) and the prop's target mark.
void MiniCell(engine::Engine& e, engine::SceneObject* parent, Vec2 at, const std::string& colour, bool marked) {
  engine::Image* bg = P::Picture(e, "Cell", parent, "Textures/Board/cell_empty", at, {kCell, kCell});
  if (!colour.empty()) {
    // Held in a local because Picture receives only a pointer into this string.
    const std::string sprite = "Textures/Block/block_" + colour;
    // Four units smaller than the cell, so a rim of two units stays visible on each side.
    P::Picture(e, "Square", bg->GetSceneObject(), sprite.c_str(), {0, 0}, {kCell - 4, kCell - 4});
  }
  if (marked) P::Picture(e, "Target", bg->GetSceneObject(), "Textures/Board/prop_target", {0, 0}, {kCell, kCell});
}

// One explanation: the prop's button, its name, a small board with what it clears, and how to
// use it.
engine::SceneObject* Explanation(engine::Engine& e, engine::SceneObject* panel, bool row) {
  // Both explanations take the same place in the panel, so one of them has to be hidden.
  engine::SceneObject* o = P::Place(e, row ? "PropRowGuide" : "PropBombGuide", panel, {0, 0}, {900, 1000});
  P::Picture(e, "Icon", o, row ? "Textures/Props/prop_row" : "Textures/Props/prop_bomb", {-250, 300}, {200, 200});
  engine::Text* name = P::Label(e, "Name", o, row ? "Row Clearer" : "Bomb", {110, 330}, {460, 90}, 68);
  name->color = kGold;
  P::Label(e, "What", o, row ? "clears a whole row" : "clears a 3 x 3 square", {110, 255}, {460, 60}, 40);

  engine::SceneObject* board = P::Place(e, "Example", o, {0, 20}, {kCell * 8, kCell * 5});
  const char* colours[] = {"blue", "green", "", "pink", "orange", "", "violet", "mint"};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 8; ++c) {
      // Centres the cells on the board: columns 0 and 7 lie at x = -266 and 266, and rows 0, 1 and
      // 2 at y = 76, 0 and -76.
      const Vec2 at{(c - 3.5f) * kCell, (1 - r) * kCell};
      // The row clearer marks the middle row; the bomb marks columns 2 to 4 in all three rows.
      const bool marked = row ? r == 1 : (r <= 2 && c >= 2 && c <= 4);
      // Leaves every fourth cell of a row empty, shifted from row to row: columns 0 and 4 in row
      // 0, 1 and 5 in row 1, 2 and 6 in row 2. The blank entries in colours empty some more.
      const bool filled = (r * 3 + c * 5) % 4 != 0;
      MiniCell(e, board, at, filled ? colours[(r + c) % 8] : "", marked);
    }
  P::Label(e, "How", o,
           row ? "Tap the button, then touch a row\non the board and let go: the row\nis cleared, stars and all."
               : "Tap the button, then touch the\nboard and let go: the square\naround your finger is cleared.",
           {0, -230}, {820, 210}, 46);
  return o;
}

engine::SceneObject* BuildGuide(engine::Engine& e, engine::SceneObject* parent) {
  engine::SceneObject* root = P::Root(e, "UIGuide", parent);
  root->SetActive(false);
  auto* dialog = root->AddComponent<UIGuide>();
  engine::SceneObject* panel = P::Panel(e, root, "New Prop!");
  dialog->anims.push_back(Layout::PopIn(panel, {0.8f, 0.8f, 1}, 0.2f));
  dialog->mPropRowGuide = Explanation(e, panel, true);
  dialog->mPropBombGuide = Explanation(e, panel, false);
  // Until SetData is called, the row explanation is the one switched on.
  dialog->mPropBombGuide->SetActive(false);
  // Its creation step is the floating dialog's: the buttons in mCloseBtn close it.
  for (engine::SceneObject* face : {P::CloseFace(e, panel), P::ButtonFace(e, "GotIt", panel,
                                                                           "Textures/Dialog/button_primary", "Got it!",
                                                                           nullptr, {0, -440})}) {
    auto* button = face->AddComponent<UIButton>();
    button->targetGraphic = face->GetComponent<engine::Image>();
    dialog->mCloseBtn.push_back(button);
  }
  return root;
}

}  // namespace

void RegisterUIGuideTemplate(engine::Templates& templates) { templates.Register("UIGuide", BuildGuide); }

}  // namespace tess
