/*
 * Holds the constant tables of shapes, stars, colours and quests to one another, and checks the
 * rotation helpers. The tables are parallel and linked only by a shape or quest index, so an entry
 * added or moved in one of them shifts its meaning in the rest. Loops over all shapes catch such a
 * mismatch, while literal expectations pin chosen entries that agreement between tables alone
 * would not prove right.
 */
#include "core/config/ConfigConst.h"

#include <gtest/gtest.h>

#include "core/config/Define.h"
#include "core/config/LayerManager.h"
#include "core/config/ROTATION.h"

namespace tess {
namespace {

using CT = ConfigConst::CONTAINER_TYPE;

TEST(ConfigConstTest, EverySquareCountMatchesTheDigitInItsName) {
  for (int i = 0; i < ConfigConst::SHAPECOUNT; ++i) {
    std::string_view name = ConfigConst::ShapeName(i);
    // The digits lie between the leading letter and the underscore: for "R5_11" the underscore is
    // at 2, so one character from position 1 gives 5, the number of filled squares expected.
    int digits = std::stoi(std::string(name.substr(1, name.find('_') - 1)));
    EXPECT_EQ(ConfigConst::CONTAINER_SHAPES[i].Count(), digits) << name;
  }
}

TEST(ConfigConstTest, ShapesMatchTheirWrittenPatterns) {
  struct Case {
    CT type;
    int rows, cols;
    std::initializer_list<std::string_view> pattern;
  };
  // Asymmetric shapes are chosen here, because a mirrored or transposed table entry would still
  // have the right square count and pass the test above.
  const Case cases[] = {
      {CT::T2_2, 1, 2, {"11"}},
      {CT::T4_3, 2, 3, {"111", "100"}},
      {CT::T5_3, 3, 3, {"001", "001", "111"}},
      {CT::R5_11, 4, 2, {"10", "10", "11", "10"}},
      {CT::R5_12, 2, 4, {"1111", "0001"}},
      {CT::R6_2, 3, 3, {"111", "110", "100"}},
  };
  for (const Case& c : cases) {
    const ShapeMatrix& m = ConfigConst::CONTAINER_SHAPES[ConfigConst::Index(c.type)];
    EXPECT_EQ(m.Rows(), c.rows) << ConfigConst::ShapeName(ConfigConst::Index(c.type));
    EXPECT_EQ(m.Cols(), c.cols) << ConfigConst::ShapeName(ConfigConst::Index(c.type));
    EXPECT_EQ(m, ShapeMatrix(c.pattern)) << ConfigConst::ShapeName(ConfigConst::Index(c.type));
  }
}

TEST(ConfigConstTest, StarSquaresLieOnSquares) {
  for (int i = 0; i < ConfigConst::SHAPECOUNT; ++i) {
    const ShapeMatrix& shape = ConfigConst::CONTAINER_SHAPES[i];
    const ShapeMatrix& star = ConfigConst::CONTAINER_STAR[i];
    // Equal sizes are asserted before the loop, which uses the shape's bounds to index the star
    // matrix as well.
    ASSERT_EQ(star.Rows(), shape.Rows());
    ASSERT_EQ(star.Cols(), shape.Cols());
    for (int r = 0; r < shape.Rows(); ++r)
      for (int c = 0; c < shape.Cols(); ++c)
        if (star.At(r, c)) {
          EXPECT_TRUE(shape.At(r, c)) << ConfigConst::ShapeName(i);
        }
    // R1_1's single square is its star square too, so it is all stars as well as R4_3.
    bool allStars = star.Count() == shape.Count();
    EXPECT_EQ(allStars, i == ConfigConst::Index(CT::R4_3) || i == ConfigConst::Index(CT::R1_1))
        << ConfigConst::ShapeName(i);
    // The order of the shapes matters: those up to and including T3_4 carry no star, and each one
    // after it carries at least one.
    if (i <= ConfigConst::Index(CT::T3_4)) EXPECT_EQ(star.Count(), 0) << ConfigConst::ShapeName(i);
    else EXPECT_GT(star.Count(), 0) << ConfigConst::ShapeName(i);
  }
  EXPECT_EQ(ConfigConst::CONTAINER_STAR[ConfigConst::Index(CT::R9_1)].Count(), 5);
  EXPECT_TRUE(ConfigConst::CONTAINER_STAR[ConfigConst::Index(CT::R5_6)].At(2, 0));
}

TEST(ConfigConstTest, ColourValueFollowsTheColourName) {
  for (int i = 0; i < ConfigConst::SHAPECOUNT; ++i) {
    // Without this flag a colour name missing from COLOR_VALUES would match nothing, check nothing
    // and pass.
    bool found = false;
    for (const auto& v : ConfigConst::COLOR_VALUES)
      if (v.name == ConfigConst::COLOR[i]) {
        EXPECT_EQ(ConfigConst::COLOR_INDEX[i], v.color) << i;
        EXPECT_EQ(ConfigConst::ParticleRow(i), v.particleRow) << i;
        found = true;
      }
    EXPECT_TRUE(found) << "colour of shape " << i << " has no value";
  }
  // The loop only shows that the tables agree; these two lines fix what shape 7 really looks like.
  EXPECT_EQ(ConfigConst::COLOR[7], "blue");
  EXPECT_EQ(ConfigConst::COLOR_INDEX[7], engine::Color::FromBytes(8, 111, 231));
  // An index without a shape answers -1 as its row, so a caller has to test for that before using
  // the result.
  EXPECT_EQ(ConfigConst::ParticleRow(-1), -1);
  EXPECT_EQ(ConfigConst::ParticleRow(37), -1);
}

TEST(ConfigConstTest, SpriteNames) {
  EXPECT_EQ(ConfigConst::StarSpriteName(36), "star_violet");
  EXPECT_EQ(ConfigConst::BlockSpriteName(0), "block_mint");
  EXPECT_EQ(ConfigConst::BlockSpriteName(13), "block_orange");
  EXPECT_EQ(ConfigConst::BlockSpriteName(-1), "");
}

TEST(ConfigConstTest, QuestTablesPairGoalsWithShapes) {
  EXPECT_EQ(ConfigConst::QUEST_INFOS[0].goal, 500);
  EXPECT_EQ(ConfigConst::QUEST_INFOS[7].goal, 40000);
  EXPECT_EQ(ConfigConst::QUEST_INFOS[8].type, ConfigConst::QUEST_TYPE::StarType);
  EXPECT_EQ(ConfigConst::QUEST_INFOS[14].type, ConfigConst::QUEST_TYPE::RotateType);
  EXPECT_EQ(ConfigConst::QUEST_INFOS[18].type, ConfigConst::QUEST_TYPE::VideoType);
  // Every special shape is unlocked by exactly one quest.
  for (int s = ConfigConst::FIRSTQUESTSHAPE; s < ConfigConst::SHAPECOUNT; ++s) {
    int n = 0;
    // A count of 0 would leave the shape without a quest to unlock it, and 2 would have two quests
    // unlock the same one.
    for (CT t : ConfigConst::QUEST_CONTAINERTYPES) n += ConfigConst::Index(t) == s;
    EXPECT_EQ(n, 1) << ConfigConst::ShapeName(s);
  }
  EXPECT_EQ(ConfigConst::QUEST_CONTAINERTYPES[18], CT::R9_1);
}

TEST(RotationTest, DisplayAnglesAndWrap) {
  EXPECT_EQ(RotationAngle(ROTATION::A0), 0.f);
  // Display angles run opposite to the names and stay within half a turn: A90 shows at -90, and
  // A270 at 90, which is -270 plus a full turn. NONE shows like A0.
  EXPECT_EQ(RotationAngle(ROTATION::A90), -90.f);
  EXPECT_EQ(RotationAngle(ROTATION::A180), 180.f);
  EXPECT_EQ(RotationAngle(ROTATION::A270), 90.f);
  EXPECT_EQ(RotationAngle(ROTATION::NONE), 0.f);
  EXPECT_EQ(NextRotation(ROTATION::A270), ROTATION::A0);
}

TEST(ShapeMatrixTest, ClockwiseTurnOfTheLPiece) {
  // 111/100 turned clockwise on screen stands as 11/01/01.
  ShapeMatrix turned = RotateMatrixClockwise(ShapeMatrix{"111", "100"});
  // Each new row is an old column read from the bottom up: column 0 gives 1,1 and columns 1 and 2
  // give 0,1 each, so two rows of three become three rows of two.
  EXPECT_EQ(turned, (ShapeMatrix{"11", "01", "01"}));
  ShapeMatrix m{"111", "100"};
  // Four quarter turns must restore both the squares and the row and column counts, which swap on
  // every turn.
  for (int i = 0; i < 4; ++i) m = RotateMatrixClockwise(m);
  EXPECT_EQ(m, (ShapeMatrix{"111", "100"}));
}

}  // namespace
}  // namespace tess
