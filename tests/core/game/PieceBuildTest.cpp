// How a tray piece builds its squares and shadows, and how it comes into its slot.
#include <gtest/gtest.h>

#include <string>

#include "core/game/NewShadow.h"
#include "engine/physics/BoxCollider2D.h"
#include "tests/core/game/ScreenRig.h"

namespace tess {
namespace {

using testing::ScreenTest;
using PieceBuildTest = ScreenTest;
using CT = ConfigConst::CONTAINER_TYPE;

struct LayoutCase {
  ConfigConst::CONTAINER_TYPE shape;
  // Counts filled squares only, row by row. For T4_4, index 3 is Block-1-1, because row 0 holds
  // three squares and row 1 has nothing in column 0.
  int square;  // index in matrix order
  std::string name;
  float x, y;
};

// Squares are 80 apart and centred on the matrix, so x is (column - (columns - 1) / 2) * 80 and y
// falls by 80 a row. T5_2 is five wide and starts at -2 * 80 = -160; R5_4 is four wide and two
// high, so Block-1-0 lies at (-120, -40).
TEST_F(PieceBuildTest, SquaresAreCentredOnThePieceAndNamedByTheirPlaceInTheMatrix) {
  const LayoutCase cases[] = {
      {CT::T1_1, 0, "Block-0-0", 0, 0},        {CT::T2_2, 0, "Block-0-0", -40, 0},
      {CT::T2_2, 1, "Block-0-1", 40, 0},       {CT::T2_1, 0, "Block-0-0", 0, 40},
      {CT::T4_4, 3, "Block-1-1", 0, -40},      {CT::T9_1, 8, "Block-2-2", 80, -80},
      {CT::T5_2, 0, "Block-0-0", -160, 0},     {CT::R5_4, 4, "Block-1-0", -120, -40},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(std::string(ConfigConst::ShapeName(I(c.shape))) + " " + c.name);
    rig->SetTray({I(c.shape)});
    BlockContainer* piece = rig->Piece(0);
    ASSERT_LT(c.square, static_cast<int>(piece->GetBlockList().size()));
    const engine::SceneObject* square = piece->GetBlockList()[c.square]->GetSceneObject();
    EXPECT_EQ(square->Name(), c.name);
    EXPECT_FLOAT_EQ(square->AnchoredPosition().x, c.x);
    EXPECT_FLOAT_EQ(square->AnchoredPosition().y, c.y);
    const NewShadow* shadow = piece->shadowList[c.square];
    // Cutting the five letters of "Block" leaves the place: "Block-0-1" pairs with
    // "BlockShadow-0-1". The shadow list must therefore keep the order of the block list.
    EXPECT_EQ(shadow->GetSceneObject()->Name(), "BlockShadow" + c.name.substr(5));
    EXPECT_LT(shadow->GetSceneObject()->SiblingIndex(), square->SiblingIndex()) << "shadows draw behind";
    EXPECT_FALSE(shadow->mShadow->ActiveSelf());
    EXPECT_EQ(piece->mBlockCount, ConfigConst::CONTAINER_SHAPES[I(c.shape)].Count());
  }
}

TEST_F(PieceBuildTest, TheTurnMarkerCoversNoSquareOfAnyShape) {
  // In rotation mode every piece shows its marker; over a square it hid a single square whole
  // and a bar's middle.
  auto rectOf = [](const engine::SceneObject* o) {
    // Takes the anchored position as the centre and moves half a size to the lower corner that
    // Rect starts from. Two such rects compare only within the same parent space.
    const engine::Vec2 at = o->AnchoredPosition(), half = o->SizeDelta() * 0.5f;
    return engine::Rect{at.x - half.x, at.y - half.y, 2 * half.x, 2 * half.y};
  };
  auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  };
  // Walks every shape index, quest shapes included, so a newly added shape is tested without a
  // change here.
  for (int shape = 0; shape < ConfigConst::SHAPECOUNT; ++shape) {
    SCOPED_TRACE(ConfigConst::ShapeName(shape));
    rig->SetTray({shape});
    BlockContainer* piece = rig->Piece(0);
    ASSERT_TRUE(piece && piece->mRotateButton);
    const engine::Rect marker = rectOf(piece->mRotateButton);
    for (const NewBlock* square : piece->GetBlockList())
      EXPECT_FALSE(overlap(marker, rectOf(square->GetSceneObject()))) << square->GetSceneObject()->Name();
  }
}

TEST_F(PieceBuildTest, ANewPieceSlidesInFromTheRightAndRestsAtFourTenths) {
  rig->player->DestoryBlockContainer();
  rig->player->StartNewGameFromData({I(CT::T4_5)}, {false}, 0);
  BlockContainer* piece = rig->Piece(0);
  engine::SceneObject* o = piece->GetSceneObject();
  // No frame has run since the deal, so the piece still stands at the start of its slide.
  EXPECT_FLOAT_EQ(o->AnchoredPosition().x, BlockContainer::SLIDEX);
  EXPECT_FLOAT_EQ(o->LocalScale().x, BlockContainer::RESTSCALE);
  // Two squares of 80 make 160: the collider is sized in the piece's own units, not shrunk by the
  // resting scale.
  EXPECT_FLOAT_EQ(piece->mBoxCollider->size.x, 160);
  // At 0.15 s the piece must still be on its way, and by 0.35 s it must rest at x = 0, so the
  // slide has to last somewhere between the two.
  rig->e.StepSeconds(0.15);
  EXPECT_GT(o->AnchoredPosition().x, 1);
  EXPECT_LT(o->AnchoredPosition().x, BlockContainer::SLIDEX);
  rig->e.StepSeconds(0.2);
  EXPECT_NEAR(o->AnchoredPosition().x, 0, 1e-3);
  EXPECT_FALSE(piece->mRotateButton->ActiveSelf());
}

}  // namespace
}  // namespace tess
