#include "core/game/BlockContainer.h"

#include "core/config/ConfigConst.h"
#include "core/game/NewBlock.h"
#include "engine/runtime/Engine.h"

namespace tess {

BlockContainer* BlockContainer::Create(engine::SceneObject* parent, int type, bool hasStar,
                                       engine::Callback<BlockContainer*> cb) {
  engine::Engine& engine = parent->GetEngine();
  engine::SceneObject* object = nullptr;
  if (engine.GetTemplates().Has("BlockContainer")) {
    object = engine.GetTemplates().Instantiate(engine, "BlockContainer", parent);
  } else {
    object = engine.GetScene().CreateRectObject("BlockContainer", parent);
    auto* piece = object->AddComponent<BlockContainer>();
    piece->mBlockParent = engine.GetScene().CreateRectObject("Blocks", object);
  }
  if (!object) return nullptr;
  object->SetLocalPosition({0, 0, 0});
  object->SetLocalScale(engine::Vec3::One());
  auto* piece = object->GetComponent<BlockContainer>();
  if (!piece) return nullptr;
  object->SetLocalScale({0.4f, 0.4f, 0.4f});
  piece->GenerateBlock(type, hasStar, std::move(cb));
  return piece;
}

void BlockContainer::GenerateBlock(int _type, bool _hasStar, engine::Callback<BlockContainer*> cb) {
  blockList.clear();
  HideRotateButtonConfirm();
  mHasStar = false;
  mBlockCount = 0;
  mDeadCallback = std::move(cb);
  mRotationType = ROTATION::A0;
  containerType = ConfigConst::IsShape(_type) ? _type : 0;
  mMatrix = ConfigConst::CONTAINER_SHAPES[containerType];
  const ShapeMatrix& stars = ConfigConst::CONTAINER_STAR[containerType];
  engine::Random& random = GetEngine().GetRandom();
  engine::SceneObject* parent = mBlockParent ? mBlockParent : GetSceneObject();
  for (int r = 0; r < mMatrix.Rows(); ++r)
    for (int c = 0; c < mMatrix.Cols(); ++c) {
      if (!mMatrix.At(r, c)) continue;
      NewBlock* block = NewBlock::Create(parent);
      if (!block) continue;
      block->Init(r, c, SquareX(c, mMatrix.Cols()), SquareY(r, mMatrix.Rows()), containerType);
      bool star = false;
      if (stars.At(r, c)) {
        // Drawn for every star square, also when the outcome is fixed, so the random stream
        // does not depend on the shape family.
        int draw = random.Range(0, 100);
        star = !(containerType < ConfigConst::FIRSTQUESTSHAPE && !_hasStar && draw >= 50);
      }
      if (star) {
        block->SetStar();
        block->SetSprite(ConfigConst::StarSpriteName(containerType));
        mHasStar = true;
      } else {
        block->SetSprite(ConfigConst::BlockSpriteName(containerType));
      }
      blockList.push_back(block);
      ++mBlockCount;
    }
  firstBlock = blockList.empty() ? nullptr : blockList.front();
}

void BlockContainer::ShowRotateButton() {
  if (mRotateButton) mRotateButton->SetActive(true);
  canRotate = true;
}

void BlockContainer::HideRotateButtonTemp() {
  if (mRotateButton) mRotateButton->SetActive(false);
}

void BlockContainer::HideRotateButtonConfirm() {
  HideRotateButtonTemp();
  canRotate = false;
}

void BlockContainer::SetAblePlace() {
  isPlaceable = true;
  for (NewBlock* b : blockList) b->SetAlpha(1);
}

void BlockContainer::SetUnablePlace() {
  isPlaceable = false;
  for (NewBlock* b : blockList) b->SetAlpha(0.5f);
}

void BlockContainer::PauseRecoverState() { isMatched = false; }

float BlockContainer::SquareX(int column, int cols) {
  return cols % 2 ? (column - (cols - 1) / 2) * STEP : (column - cols / 2) * STEP + STEP / 2;
}

float BlockContainer::SquareY(int row, int rows) {
  return rows % 2 ? ((rows - 1) / 2 - row) * STEP : (rows / 2 - row) * STEP - STEP / 2;
}

}  // namespace tess
