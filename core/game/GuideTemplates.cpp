#include "core/game/GuideTemplates.h"

#include "core/game/MaskManager.h"
#include "core/game/UIGame.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/layout/Layout.h"

namespace tess {

namespace {
using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// The places of the screen's template (GameTemplates.cpp), canvas units from the screen's centre.
constexpr float kBoardY = 170;
constexpr float kBoardHalf = 340;
constexpr float kTrayY = -430;
constexpr float kTrayHalf = 140;
constexpr float kBottomRowY = -730;
constexpr float kPropX = 340;
constexpr float kCellStep = 80;
// Wide enough for any screen shape: the masks reach past every edge.
constexpr float kFar = 3000;
constexpr Color kDim = Color::FromBytes(6, 9, 26, 190);

engine::Image* Dim(engine::Engine& e, const char* name, SceneObject* parent, Vec2 size, Vec2 at) {
  engine::Image* mask = Layout::Picture(e, name, parent, nullptr, size, at);
  mask->color = kDim;
  return mask;
}

// The finger sprite with its tip at the object's origin, so the object's place is where it points.
SceneObject* Finger(engine::Engine& e, const char* name, SceneObject* parent, Vec2 at) {
  SceneObject* o = Layout::Rect(e, name, parent, {140, 180}, at);
  Layout::Picture(e, "Finger", o, "Textures/Game/guide_pointer", {140, 180}, {22, -86});
  return o;
}

engine::TweenAnimation* Loop(SceneObject* o, engine::TweenAnimationType type, Vec3 from, Vec3 to, float seconds,
                             engine::LoopType loop) {
  auto* tween = o->AddComponent<engine::TweenAnimation>();
  tween->animationType = type;
  tween->useFromValue = true;
  tween->fromValueV3 = from;
  tween->endValueV3 = to;
  tween->duration = seconds;
  tween->easeType = engine::Ease::InOutSine;
  tween->loops = -1;
  tween->loopType = loop;
  return tween;
}

// A glow around a bottom-row button, which shows the prop being aimed.
SceneObject* Highlight(engine::Engine& e, const char* name, SceneObject* parent, Vec2 at) {
  engine::Image* glow = Layout::Picture(e, name, parent, "Textures/Effects/glow", {300, 300}, at);
  glow->color = Color::FromBytes(255, 214, 90, 230);
  SceneObject* o = glow->GetSceneObject();
  Loop(o, engine::TweenAnimationType::Scale, {0.9f, 0.9f, 1}, {1.1f, 1.1f, 1}, 0.6f, engine::LoopType::Yoyo);
  return o;
}

// The cell's centre on the screen, as the board lays its cells out.
Vec2 CellAt(float row, float column) { return {(column - 3.5f) * kCellStep, kBoardY + (3.5f - row) * kCellStep}; }
}  // namespace

void BuildGuides(engine::Engine& e, SceneObject* screen, UIGame* game) {
  SceneObject* root = Layout::Rect(e, "Guides", screen, {1080, 1920});
  auto* masks = root->AddComponent<MaskManager>();
  game->mMaskManager = masks;

  masks->mBoardMask = Layout::Picture(e, "BoardMask", root, nullptr, {kBoardHalf * 2, kBoardHalf * 2}, {0, kBoardY});
  masks->mBoardMask->color = Color::Clear();

  const float boardTop = kBoardY + kBoardHalf, boardBottom = kBoardY - kBoardHalf;
  const float trayTop = kTrayY + kTrayHalf, trayBottom = kTrayY - kTrayHalf;
  masks->mTopMask = Dim(e, "TopMask", root, {kFar, kFar}, {0, boardTop + kFar / 2})->GetSceneObject();
  // Beside the board and between the board and the tray.
  SceneObject* centre = Layout::Rect(e, "CentreMask", root, {1080, 1920});
  Dim(e, "Left", centre, {kFar, boardTop - boardBottom}, {-kBoardHalf - kFar / 2, kBoardY});
  Dim(e, "Right", centre, {kFar, boardTop - boardBottom}, {kBoardHalf + kFar / 2, kBoardY});
  Dim(e, "Between", centre, {kFar, boardBottom - trayTop}, {0, (boardBottom + trayTop) / 2});
  masks->mCentermask = centre;
  masks->mMaskPlayer = Dim(e, "TrayMask", root, {kFar, trayTop - trayBottom}, {0, kTrayY})->GetSceneObject();
  masks->mBottomMask = Dim(e, "BottomMask", root, {kFar, kFar}, {0, trayBottom - kFar / 2})->GetSceneObject();
  masks->mRotationMask = Highlight(e, "RotationMask", root, {0, kBottomRowY});
  masks->mRowPropMask = Highlight(e, "RowPropMask", root, {-kPropX, kBottomRowY});
  masks->mBombPropMask = Highlight(e, "BombPropMask", root, {kPropX, kBottomRowY});

  // The row clearer: a finger sweeping across a row. The bomb, and the board in play in the
  // tutorial: a golden frame breathing around the board.
  masks->mRowPropGuide = Finger(e, "RowPropGuide", root, CellAt(3.5f, 0));
  Loop(masks->mRowPropGuide, engine::TweenAnimationType::AnchorPos, {CellAt(4, 0.5f).x, CellAt(4, 0).y, 0},
       {CellAt(4, 6.5f).x, CellAt(4, 0).y, 0}, 1.2f, engine::LoopType::Yoyo);
  masks->mBombPropGuide =
      Layout::Picture(e, "BombPropGuide", root, "Textures/Board/board_glow", {kBoardHalf * 2 + 24, kBoardHalf * 2 + 24},
                      {0, kBoardY})
          ->GetSceneObject();
  Loop(masks->mBombPropGuide, engine::TweenAnimationType::Scale, {1, 1, 1}, {1.03f, 1.03f, 1}, 0.7f,
       engine::LoopType::Yoyo);
  // What to do, over the dimmed band between the top bar and the board.
  engine::Text* tip = Layout::Label(e, "Tip", root, "", 50, {1000, 130}, {0, boardTop + 85});
  tip->fontName = "Quicksand-Bold";
  tip->color = Color::FromBytes(255, 214, 90);
  masks->mTip = tip;
  masks->ResetState();

  // The tutorial's pointers sit on top of the masks: the drag from the middle slot to the
  // target (every board's target begins at column 3), and the tap on the rotate button.
  if (SceneObject* point = game->mGuidePointAnimation) {
    point->SetParent(root, false);
    Layout::Picture(e, "Finger", point, "Textures/Game/guide_pointer", {140, 180}, {22, -86});
    Loop(point, engine::TweenAnimationType::AnchorPos, {0, kTrayY - 20, 0}, {CellAt(4, 3).x, CellAt(4, 3).y, 0}, 1.4f,
         engine::LoopType::Restart);
  }
  if (SceneObject* rotate = game->mGuideRotateAnimation) {
    rotate->SetParent(root, false);
    // From below on the left, clear of the charge badge on the right.
    SceneObject* finger = Finger(e, "Tap", rotate, {-40, -40});
    Loop(finger, engine::TweenAnimationType::AnchorPos, {-70, -100, 0}, {-40, -40, 0}, 0.5f, engine::LoopType::Yoyo);
  }
}

}  // namespace tess
