#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>

#include "app/headless/GreedyBot.h"
#include "core/config/ConfigConst.h"

namespace app {
namespace {

using CT = tess::ConfigConst::CONTAINER_TYPE;
constexpr int I(CT t) { return static_cast<int>(t); }

// '#' a settled square, anything else free.
tess::BoardModel BoardOf(std::initializer_list<std::string_view> rows) {
  tess::BoardModel board;
  int r = 0;
  for (std::string_view row : rows) {
    for (int c = 0; c < 8 && c < static_cast<int>(row.size()); ++c)
      if (row[c] == '#') board.SetCell(r, c, true, 0, false);
    ++r;
  }
  return board;
}

TEST(GreedyBotTest, TakesTheMoveThatCompletesALine) {
  tess::BoardModel board = BoardOf({"#####.##", "........", "#.......", "##......"});
  auto move = GreedyBot::Choose(board, {I(CT::T2_2), I(CT::T1_1), -1});
  ASSERT_TRUE(move);
  EXPECT_EQ(move->slot, 1);
  EXPECT_EQ(move->row, 0);
  EXPECT_EQ(move->column, 5);
}

TEST(GreedyBotTest, AimsWithTheFirstSquareAndAvoidsBoxingInAFreeCell) {
  // "01" over "11": the first square is the second column of the top row. Laid in the corner it
  // would box the corner cell in; every other placement scores the same and boxes nothing.
  tess::BoardModel board;
  auto move = GreedyBot::Choose(board, {-1, -1, I(CT::T3_3)});
  ASSERT_TRUE(move);
  EXPECT_EQ(move->slot, 2);
  EXPECT_EQ(move->row * 8 + move->column, move->anchor + 1);
  EXPECT_NE(move->anchor, 0);
  EXPECT_TRUE(board.FitsAt(tess::ShapeMasks::Get(I(CT::T3_3)), move->anchor / 8, move->anchor % 8));
}

TEST(GreedyBotTest, AnswersNoneWhenNothingFits) {
  tess::BoardModel crowded = BoardOf({".#######", "########", "##.#####", "########", "########", "########",
                                      "########", "#######."});
  EXPECT_FALSE(GreedyBot::Choose(crowded, {I(CT::T2_2), I(CT::T2_1), I(CT::T9_1)}));
  EXPECT_FALSE(GreedyBot::Choose(tess::BoardModel{}, {-1, -1, -1}));
  EXPECT_TRUE(GreedyBot::Choose(crowded, {-1, -1, I(CT::T1_1)}));
}

TEST(GreedyBotTest, CountsFreeCellsBoxedInOnAllFourSides) {
  struct Case {
    std::initializer_list<std::string_view> rows;
    int boxed;
  };
  const Case table[] = {
      {{}, 0},
      {{"########", "########", "########", "########", "########", "########", "########", "########"}, 0},
      {{".#", "#"}, 1},                                        // a corner: two sides are the edge
      {{"", "", "...#", "..#.#", "...#"}, 1},                  // (3, 3) inside four squares
      {{"", "", "...#", "..#.#", "...."}, 0},                  // open below
      {{"......#.", ".......#"}, 1},                           // (0, 7): the right is the edge
      {{"#......", ".#", "#"}, 1},                             // (1, 0): row 0's last cell is not its left
  };
  for (const Case& c : table) {
    tess::BoardModel board = BoardOf(c.rows);
    EXPECT_EQ(GreedyBot::BoxedInCells(board.Occupied()), c.boxed) << "case " << (&c - table);
  }
}

}  // namespace
}  // namespace app
