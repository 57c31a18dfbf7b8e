#pragma once
#include <vector>

#include "core/config/ROTATION.h"
#include "core/config/ShapeMatrix.h"
#include "engine/base/Callback.h"
#include "engine/scene/Component.h"

namespace tess {

class NewBlock;

// A dealt piece in a tray slot. So far it builds its squares and stars from the shape table and
// answers what the board and the deal read (matrix, turn state, squares, placeable look, rotate
// marker state); dragging, previewing, turning and placing come with the tray pieces' input.
class BlockContainer : public engine::Component {
 public:
  static constexpr float MAXWIDTH = 400;
  static constexpr float STEP = 80;

  // A piece of shape `type` under the tray slot `parent`.
  static BlockContainer* Create(engine::SceneObject* parent, int type, bool hasStar,
                                engine::Callback<BlockContainer*> cb);
  void GenerateBlock(int _type, bool _hasStar, engine::Callback<BlockContainer*> cb);

  void ShowRotateButton();
  void HideRotateButtonTemp();
  void HideRotateButtonConfirm();
  void SetAblePlace();
  void SetUnablePlace();
  // Puts a held piece back at rest; a piece that is not being dragged has nothing to undo.
  void PauseRecoverState();
  const std::vector<NewBlock*>& GetBlockList() const { return blockList; }

  engine::SceneObject* mRotateButton = nullptr;
  engine::SceneObject* mBlockParent = nullptr;
  std::vector<NewBlock*> blockList;
  ShapeMatrix mMatrix;
  int mBlockCount = 0;
  bool mHasStar = false;
  ROTATION mRotationType = ROTATION::A0;
  int containerType = -1;
  bool canRotate = false;
  bool isMatched = false;
  bool isPlaceable = true;  // the last SetAblePlace / SetUnablePlace
  engine::Callback<BlockContainer*> mDeadCallback;
  NewBlock* firstBlock = nullptr;

  // Layout position of square (row, column) of an R x C matrix, centred on the piece's origin.
  static float SquareX(int column, int cols);
  static float SquareY(int row, int rows);
};

}  // namespace tess
