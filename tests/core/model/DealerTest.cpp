#include "core/model/Dealer.h"

#include <gtest/gtest.h>

#include <map>

#include "core/config/ConfigConst.h"
#include "engine/base/Log.h"
#include "tests/core/model/BoardText.h"
#include "tests/core/model/ScriptedRandom.h"

namespace tess {
namespace {

using CT = ConfigConst::CONTAINER_TYPE;
using testing::BoardFrom;
using testing::ScriptedRandom;
constexpr int I(CT t) { return static_cast<int>(t); }

TEST(DealerTest, ClassWeightsByFillAndScore) {
  struct Case {
    int occupancy, score;
    Dealer::Weights expected;
  };
  const Case cases[] = {
      {0, 0, {10, 15, 30, 25, 0}},    {49, 499, {10, 15, 30, 25, 19}}, {10, 500, {10, 15, 30, 25, 20}},
      {10, 1000, {5, 15, 30, 30, 20}}, {50, 499, {20, 30, 25, 10, 14}}, {50, 999, {20, 30, 25, 10, 15}},
      {50, 1000, {15, 30, 25, 15, 15}}, {100, 250, {20, 30, 25, 10, 7}},
      // The score's share is computed without overflowing (UBSan traps the overflow).
      {10, 2147483647, {5, 15, 30, 30, 20}}, {60, 2147483647, {15, 30, 25, 15, 15}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Dealer::GetContainerDifficulty(c.occupancy, c.score), c.expected)
        << "occupancy " << c.occupancy << ", score " << c.score;
}

TEST(DealerTest, WeightedDrawReturnsTheFirstPositionPastTheDraw) {
  const int weights[] = {10, 0, 30};
  struct Case {
    int r, position;
  };
  for (Case c : {Case{0, 0}, Case{9, 0}, Case{10, 2}, Case{39, 2}}) {
    ScriptedRandom random{c.r};
    EXPECT_EQ(Dealer::Get_ONE_DIFFICULTY(weights, random), c.position) << "r = " << c.r;
  }
  const int zeros[] = {0, 0, 0};
  ScriptedRandom random{0};
  EXPECT_EQ(Dealer::Get_ONE_DIFFICULTY(zeros, random), 0);
}

TEST(DealerTest, AvoidChanceDropsOnlyAboveOneThousandWithTwoOfAProp) {
  struct Case {
    int score, row, bomb, a;
  };
  const Case cases[] = {{1000, 2, 2, 90}, {1001, 0, 2, 80}, {1001, 2, 0, 80}, {1001, 1, 1, 90}, {5000, 0, 0, 90}};
  for (const Case& c : cases)
    EXPECT_EQ(Dealer::AvoidChance(c.score, c.row, c.bomb), c.a)
        << "score " << c.score << ", row " << c.row << ", bomb " << c.bomb;
}

TEST(DealerTest, ThreeClassesAvoidEarlierPicksAndMapReducedListsBack) {
  const Dealer::Weights w{10, 15, 30, 25, 0};
  struct Case {
    const char* name;
    std::initializer_list<int> draws;
    std::array<int, 3> classes;
  };
  const Case cases[] = {
      // c1: r 30 -> L3. Avoid: list (L1,L2,L4,L5)=(10,15,25,0), r 26 -> L4. Avoid: (L1,L2,L5), r 12 -> L2.
      {"avoid twice", {30, 0, 26, 0, 12}, {2, 3, 1}},
      // Second avoidance fails: c3 from the four other than c1, may repeat c2.
      {"avoid then repeat allowed", {30, 0, 26, 95, 26}, {2, 3, 3}},
      // First avoidance fails: c2 from all five (may equal c1), then c3 avoids c2.
      {"repeat then avoid", {30, 95, 30, 0, 0}, {2, 2, 0}},
      {"no avoidance", {0, 95, 0, 90, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    ScriptedRandom random(c.draws);
    EXPECT_EQ(Dealer::GuiLv(w, 90, random), c.classes) << c.name;
    EXPECT_TRUE(random.Spent()) << c.name;
  }
}

TEST(DealerTest, ShapePoolsGrowWithTheFloorAndTheQuestShapesInUse) {
  // The pool size is the range of the one draw made from it.
  auto sizeOf = [](int difficulty, int floor, uint64_t inUse) {
    struct Counter final : RandomSource {
      int size = 0;
      int Range(int min, int max) override { size = max; return min; }
    } counter;
    Dealer::GetRandomBlockType(difficulty, floor, inUse, counter);
    return counter.size;
  };
  const uint64_t all = ~uint64_t{0};
  struct Case {
    int difficulty, floor;
    uint64_t inUse;
    int size;
  };
  const Case cases[] = {
      {0, 0, all, 3},  {0, 1, 0, 3},   {0, 1, all, 4},  {1, 0, all, 6},  {2, 0, all, 2},
      {2, 3, all, 3},  {2, 16, 0, 3},  {2, 20, all, 8}, {3, 0, all, 1},  {3, 3, 0, 2},
      {3, 24, all, 11}, {4, 0, all, 1}, {4, 20, 0, 3},  {4, 24, all, 8},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sizeOf(c.difficulty, c.floor, c.inUse), c.size)
        << "class " << c.difficulty << ", floor " << c.floor << ", quests " << (c.inUse ? "all" : "none");

  // The pool keeps the table's order: the last L4 entry at floor 24 is R6_2.
  ScriptedRandom last{10};
  EXPECT_EQ(Dealer::GetRandomBlockType(3, 24, all, last), I(CT::R6_2));
  ScriptedRandom only{0};
  EXPECT_EQ(Dealer::GetRandomBlockType(3, 0, all, only), I(CT::T9_1));
  // Only the quest in use joins: R4_3 alone at floor 3.
  ScriptedRandom third{2};
  EXPECT_EQ(Dealer::GetRandomBlockType(2, 3, uint64_t{1} << I(CT::R4_3), third), I(CT::R4_3));
}

TEST(DealerTest, NoTwoLargeSquaresInOneDeal) {
  using S = Dealer::Shapes;
  struct Case {
    S in, out;
  };
  const Case cases[] = {
      {{I(CT::T9_1), I(CT::T9_1), I(CT::T3_3)}, {I(CT::T9_1), I(CT::T5_3), I(CT::T5_3)}},
      {{I(CT::T9_1), I(CT::T3_3), I(CT::R9_1)}, {I(CT::T9_1), I(CT::T3_3), I(CT::T5_3)}},
      {{I(CT::T9_1), I(CT::T9_1), I(CT::T9_1)}, {I(CT::T9_1), I(CT::T5_3), I(CT::T9_1)}},
      {{I(CT::T3_3), I(CT::T9_1), I(CT::T2_2)}, {I(CT::T3_3), I(CT::T9_1), I(CT::T2_2)}},
  };
  for (const Case& c : cases) EXPECT_EQ(Dealer::Deal(c.in), c.out);
}

TEST(DealerTest, TwoL4DrawsAtTheStartGiveTheLargeSquareAndT53) {
  // Weights (10,15,30,25,0): r 55 -> L4. Avoidance fails (95), c2 from all five: r 55 -> L4 again.
  // Avoid c2: (L1,L2,L3,L5), r 0 -> L1. Shapes: T9_1, T9_1, T1_1; slot 1 is the second large
  // square, and slot 2 is handled while the count stands at two, so both become T5_3.
  ScriptedRandom random{55, 95, 55, 0, 0, 0, 0, 0};
  BoardModel empty;
  auto shapes = Dealer::GetContainerType({}, empty, random);
  EXPECT_EQ(shapes, (Dealer::Shapes{I(CT::T9_1), I(CT::T5_3), I(CT::T5_3)}));
}

TEST(DealerTest, ImpasseGivesASingleSquareInSlotTwo) {
  // Every free cell stands alone: no piece of two squares or more fits.
  BoardModel b = BoardFrom({".#.#.#.#", "#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#",
                            "#.#.#.#.", ".#.#.#.#", "#.#.#.#."});
  // The board is half full, so the weights are (20, 30, 25, 10, 0): classes L3 (r 50), L4
  // (avoiding: list 20,30,10,0, r 50), L2 (list 20,30,0, r 20); shapes T5_2, T9_1, T3_1.
  ScriptedRandom random{50, 0, 50, 0, 20, 0, 0, 0};
  engine::LogCapture log;
  auto shapes = Dealer::GetContainerType({.occupancy = b.Occupancy()}, b, random);
  EXPECT_EQ(shapes, (Dealer::Shapes{I(CT::T5_2), I(CT::T9_1), I(CT::T1_1)}));
  EXPECT_EQ(log.Count("impasse!!!"), 1);

  engine::LogCapture quiet;
  ScriptedRandom again{30, 0, 26, 0, 12, 0, 0, 0};
  Dealer::GetContainerType({}, BoardModel(), again);
  EXPECT_FALSE(quiet.Contains("impasse!!!"));
}

TEST(DealerTest, SeededDealsFollowTheWeightsAtTheStart) {
  // Slot 0's class is a plain weighted draw; the later slots lean away from repeats, so only
  // slot 0 follows the weights (10, 15, 30, 25, 0) / 80 directly. L5 never appears anywhere.
  engine::Random seeded(12345);
  EngineRandomSource random(seeded);
  const Dealer::Weights w = Dealer::GetContainerDifficulty(0, 0);
  constexpr int kDeals = 40000;
  std::array<int, 5> first{};
  int l5 = 0;
  for (int i = 0; i < kDeals; ++i) {
    auto classes = Dealer::GuiLv(w, Dealer::AvoidChance(0, 0, 0), random);
    ++first[classes[0]];
    for (int c : classes) l5 += c == 4;
  }
  // Binomial standard deviation is at most 0.0025 here; 0.01 is four of them.
  const double kTolerance = 0.01;
  const double expected[] = {10 / 80.0, 15 / 80.0, 30 / 80.0, 25 / 80.0, 0};
  for (int c = 0; c < 5; ++c)
    EXPECT_NEAR(first[c] / double(kDeals), expected[c], kTolerance) << "class L" << c + 1;
  EXPECT_EQ(l5, 0);
}

TEST(DealerTest, SameSeedSameDeal) {
  BoardModel empty;
  auto deal = [&](uint64_t seed) {
    engine::Random r(seed);
    EngineRandomSource random(r);
    std::vector<int> shapes;
    for (int i = 0; i < 20; ++i)
      for (int s : Dealer::GetContainerType({.score = i * 100, .floor = i * 2, .inUse = ~uint64_t{0}}, empty, random))
        shapes.push_back(s);
    return shapes;
  };
  EXPECT_EQ(deal(7), deal(7));
  EXPECT_NE(deal(7), deal(8));
}

}  // namespace
}  // namespace tess
