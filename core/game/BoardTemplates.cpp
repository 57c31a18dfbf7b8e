/*
 * Builds the scene objects behind the "Board", "BoardCellBg" and "BoardCell" templates and
 * registers their builders with the engine. BuildBoardCell creates the children of a square and
 * stores them in the fields of its BoardCell, which later shows, hides and restarts them;
 * BoardCell::Create reaches it through the template name. BuildBoard makes only the board and two
 * empty parents, shifted so that cells placed from their top left corner end up centred.
 * Registration has to come before the first Instantiate of these names.
 */
#include "core/game/BoardTemplates.h"

#include "core/config/LayerManager.h"
#include "core/game/Board.h"
#include "core/game/BoardCell.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "ui/layout/Layout.h"

namespace tess {

namespace {
// Shared by the pictures, the rects and the collider, so a cell's touch area matches what is
// drawn.
constexpr engine::Vec2 kCellSize{BoardCell::CELLSIZE, BoardCell::CELLSIZE};

engine::SceneObject* RectChild(engine::Engine& e, const char* name, engine::SceneObject* parent, bool active = true) {
  engine::SceneObject* o = e.GetScene().CreateRectObject(name, parent);
  o->SetSizeDelta(kCellSize);
  o->SetActive(active);
  return o;
}

// Goes through RectChild's size and active switch, but for a picture; a null sprite is passed for
// a face whose sprite is chosen later.
engine::Image* ImageChild(engine::Engine& e, const char* name, engine::SceneObject* parent, const char* sprite,
                          bool active) {
  engine::Image* image = Layout::Picture(e, name, parent, sprite, kCellSize);
  image->GetSceneObject()->SetActive(active);
  return image;
}

// The board restarts its bursts when a square breaks.

engine::SceneObject* BuildBoardCellBg(engine::Engine& e, engine::SceneObject* parent) {
  engine::SceneObject* bg = ImageChild(e, "BoardCellBg", parent, "Textures/Board/cell_empty", true)->GetSceneObject();
  return bg;
}

// Children are created from back to front: the face first, then the line mark and hints, then the
// grey cover, and the bursts last. Changing the order changes what covers what.
engine::SceneObject* BuildBoardCell(engine::Engine& e, engine::SceneObject* parent) {
  engine::SceneObject* root = RectChild(e, "BoardCell", parent);
  root->SetLayer(LayerManager::LayerBoard);
  auto* cell = root->AddComponent<BoardCell>();
  auto* hit = root->AddComponent<engine::BoxCollider2D>();
  hit->size = kCellSize;

  cell->mFace = ImageChild(e, "Face", root, nullptr, true);
  // The face has no sprite yet, so it stays transparent until BoardCell gives it one.
  cell->mFace->color = engine::Color::Clear();
  // The animator sits on the face and not on the root, so the pulse scales the square alone and
  // leaves the markers and the collider at their size.
  cell->mLetGoAnimation = cell->mFace->GetSceneObject()->AddComponent<engine::Animator>();
  cell->mLetGoAnimation->AddState({.name = BoardCell::LetGoState,
                                   .length = 0.25f,
                                   .pose = [](engine::SceneObject& o, float t) {
                                     // A swell up and back: the scale is 1 at t = 0, 1.04 at 0.25,
                                     // 1.08 at 0.5 and 1 again at t = 1, so the face ends at its
                                     // normal size.
                                     float s = 1 + 0.08f * (t < 0.5f ? t * 2 : (1 - t) * 2);
                                     o.SetLocalScale({s, s, 1});
                                   },
                                   .onEnd = {}});
  cell->mLineMark = ImageChild(e, "LineMark", root, "Textures/Board/line_mark", false)->GetSceneObject();
  cell->mHint = ImageChild(e, "Hint", root, "Textures/Board/cell_hint", false)->GetSceneObject();
  cell->mGuide = ImageChild(e, "Guide", root, "Textures/Board/cell_guide", false)->GetSceneObject();
  cell->mPropHint = ImageChild(e, "PropHint", root, "Textures/Board/prop_target", false)->GetSceneObject();
  // Starts inactive; ActiveGrayState switches it on before playing the state, and ResetLook hides
  // it again.
  engine::Image* gray = ImageChild(e, "Gray", root, "Textures/Board/block_grey", false);
  cell->mGrayAnimation = gray->GetSceneObject()->AddComponent<engine::Animator>();
  // The pose raises alpha along with t, fading the grey in over the coloured face. It may hold the
  // raw image pointer because the image and the animator belong to the same object.
  cell->mGrayAnimation->AddState({.name = BoardCell::GrayState,
                                  .length = 0.3f,
                                  .pose = [gray](engine::SceneObject&, float t) { gray->color.a = t; },
                                  .onEnd = {}});

  // A clear: sparks thrown past the neighbouring cells, a flash of the square's colour a little
  // wider than the cell, and its shards tossed out and falling. All in canvas units (a cell is 80).
  using Layout::Scatter;
  cell->mBlockCrash_Star = Layout::ScatterBurst(e, "BlockCrash_Star", root, 6, 0.6f,
                                                Scatter{{220, 420}, {28, 44}, 24, 0.3f, 0}, "Textures/Effects/star");
  cell->mBlockCrash_Flash = Layout::ScatterBurst(e, "BlockCrash_Flash", root, 1, 0.3f,
                                                 Scatter{0, 190, 0, 1.35f, 0}, "Textures/Effects/glow");
  // Uses the same texture as BlockBomb below. PrepareSheet cuts both into 6 by 7 tiles, so a
  // replacement texture must keep that grid.
  cell->mBlockCrash_Falldown = Layout::ScatterBurst(e, "BlockCrash_Falldown", root, 4, 0.8f,
                                                    Scatter{{140, 300}, {34, 50}, 20, 0.7f, 1400},
                                                    "Textures/Effects/block_break");
  cell->mBlockBomb = Layout::ScatterBurst(e, "BlockBomb", root, 4, 0.6f, Scatter{{260, 460}, {38, 54}, 20, 0.6f, 900},
                                          "Textures/Effects/block_break");
  // Placed under BlockBomb, the object that PrepareSheet switches off and on. PrepareBomb itself
  // only tints the smoke and restarts its parent.
  cell->mBlockBomb_Smoke = Layout::ScatterBurst(e, "BlockBomb_Smoke", cell->mBlockBomb->GetSceneObject(), 3, 0.8f,
                                                Scatter{{40, 90}, {90, 130}, 16, 1.4f, 0}, "Textures/Effects/smoke");
  return root;
}

engine::SceneObject* BuildBoard(engine::Engine& e, engine::SceneObject* parent) {
  engine::SceneObject* root = e.GetScene().CreateRectObject("Board", parent);
  root->SetSizeDelta({Board::CELLSTEP * Board::ROWCOLUMN, Board::CELLSTEP * Board::ROWCOLUMN});
  auto* board = root->AddComponent<Board>();
  // Cell (0, 0) sits at the parents' origin; the parents are moved so the grid is centred.
  const float half = Board::CELLSTEP * (Board::ROWCOLUMN - 1) / 2;
  // Both parents get the same shift, left and up by half the distance between the first and last
  // cell centres, so backgrounds and squares line up. With 8 cells a side that is 3.5 steps:
  // column 0 sits 3.5 steps left of the centre and column 7 as far to the right.
  board->mBoardBgParent = e.GetScene().CreateRectObject("BoardBg", root);
  board->mBoardBgParent->SetAnchoredPosition({-half, half});
  board->mBlockParent = e.GetScene().CreateRectObject("Blocks", root);
  board->mBlockParent->SetAnchoredPosition({-half, half});
  return root;
}
}  // namespace

// A name that is already registered keeps its builder, so calling this again changes nothing.
void RegisterBoardTemplates(engine::Engine& engine) {
  engine::Templates& t = engine.GetTemplates();
  if (!t.Has("Board")) t.Register("Board", BuildBoard);
  if (!t.Has("BoardCellBg")) t.Register("BoardCellBg", BuildBoardCellBg);
  if (!t.Has("BoardCell")) t.Register("BoardCell", BuildBoardCell);
}

}  // namespace tess
