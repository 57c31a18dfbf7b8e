#pragma once
#include <vector>

#include "core/config/ROTATION.h"
#include "core/config/ShapeMatrix.h"
#include "engine/base/Callback.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class BoxCollider2D;
class Camera;
}  // namespace engine

namespace tess {

class BoardCell;
class NewBlock;
class NewShadow;
class Player;
class UIGame;

// A dealt piece in a tray slot. It rests at scale 0.4; a press makes it the held piece; dragged,
// it floats 2.1 world units above the finger at scale 1 with its squares apart, asks the board
// every frame whether it fits under its first square and previews it there; on release it
// settles, turns (a tap while rotation is active) or slides back to its slot.
//
// The tray drag, frame by frame (LateUpdate, after every other per-frame step; the press itself
// is taken in Update, so the step of the same frame already sees it):
//
//   frame                    rotation off                      rotation on (canRotate)
//   ---------------------    -------------------------------   -------------------------------
//   press on the piece       held piece; click sound; scale    held piece; click sound; the
//                            1 in 0.1 s, shadows, loose        tray's markers hide for now;
//                            squares; follows the finger       the piece stays where it is
//   move < 80 px (x and y)   follows, fit + preview            nothing (still a tap)
//   move >= 80 px (x or y)   follows, fit + preview            drag mode as on the left; from
//                                                              now on follows, fit + preview
//   release, tap             -                                 turn a quarter clockwise, rest
//   release over a fit       settle (Dead)                     settle (Dead)
//   release, no fit          back to the slot in 0.2 s, rest   back to the slot in 0.2 s, rest
//   release, screen paused   back at rest at once (PauseRecoverState), never placed
//     or game over           (also for a press that came while paused: it is ignored)
//
// A press is ignored while another piece is held, the screen is paused, the game is over or a
// prop is being aimed.
class BlockContainer : public engine::Component {
 public:
  static constexpr float MAXWIDTH = 400;
  static constexpr float STEP = 80;
  static constexpr float RESTSCALE = 0.4f;
  static constexpr float SLIDEX = 850;             // where a new piece slides in from
  static constexpr float SLIDESECONDS = 0.3f;
  static constexpr float DRAGSCALESECONDS = 0.1f;
  static constexpr float BACKSECONDS = 0.2f;
  static constexpr float TURNSECONDS = 0.2f;
  static constexpr float TAPDISTANCE = 80;         // screen units a tap may move
  static constexpr float LIFT = 2.1f;              // world units above the finger
  static constexpr float DRAGZ = 90;

  // A piece of shape `type` under the tray slot `parent` (template "BlockContainer").
  static BlockContainer* Create(engine::SceneObject* parent, int type, bool hasStar,
                                engine::Callback<BlockContainer*> cb);
  void Init();
  void GenerateBlock(int _type, bool _hasStar, engine::Callback<BlockContainer*> cb);

  void ShowRotateButton();
  void HideRotateButtonTemp();
  void HideRotateButtonConfirm();
  void SetAblePlace();
  void SetUnablePlace();
  void PauseRecoverState();
  void Dead();
  const std::vector<NewBlock*>& GetBlockList() const { return blockList; }

  // --- the drag, each step as the frame table above uses it
  void OnPress();
  void UpdateClickState(bool canrotate);
  void ClickScaleAndMove(engine::Vec2 clickposition);
  void CheckMatchByFirstBlock();
  void GoBackOriginalPosition(engine::Callback<> finishCallback);
  void RecoverClickState();
  void Rotate(engine::Callback<> finishCallback);
  // A clockwise quarter turn as seen on screen: new[i][k] = old[R-1-k][i].
  static ShapeMatrix RotateMatrixCounterClockwise(const ShapeMatrix& oldMatrix);
  void ReDealBlock();
  void RotateBlocks();

  // Layout position of square (row, column) of an R x C matrix, centred on the piece's origin.
  static float SquareX(int column, int cols);
  static float SquareY(int row, int rows);
  // The angle a turn from `from` ends on.
  static float TurnTarget(ROTATION from);

  // --- scene fields
  engine::SceneObject* mRotateButton = nullptr;
  engine::SceneObject* mBlockParent = nullptr;
  engine::BoxCollider2D* mBoxCollider = nullptr;

  // --- state
  std::vector<NewBlock*> blockList;
  std::vector<NewShadow*> shadowList;
  std::vector<BoardCell*> matchBoardCellList;
  ShapeMatrix mMatrix;
  int mBlockCount = 0;
  bool mHasStar = false;
  ROTATION mRotationType = ROTATION::A0;
  int containerType = -1;
  bool isClickToPoint = false;
  bool canMove = false;
  bool IsRotating = false;
  bool canRotate = false;
  bool isMatched = false;
  bool isPlaceable = true;  // the last SetAblePlace / SetUnablePlace
  engine::Vec2 beginDragPosition{};
  engine::Vec2 endDragPosition{};
  engine::Vec3 originalScale{RESTSCALE, RESTSCALE, RESTSCALE};
  engine::Callback<BlockContainer*> mDeadCallback;
  NewBlock* firstBlock = nullptr;

 protected:
  void Update() override;
  void LateUpdate() override;

 private:
  Player* Tray() const;
  // The main camera, found once: a scene walk every frame of a drag costs more than the drag.
  engine::Camera* MainCamera();
  UIGame* Game() const;
  bool PressBlocked() const;
  bool ScreenHalted() const;
  void SetTouchSize(float side);
  void SetTouchArea(bool on);
  void ClearPreview();
  void SitOnLandingCells();
  void ShowShadows(bool show);
  void SetSquaresLoose(bool loose);
  void SetSquareColliders(bool on);
  void Release();

  engine::Ref<engine::Camera> camera_;
};

}  // namespace tess
