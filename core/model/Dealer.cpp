/*
 * Chooses the three shapes of a deal. Board fill and score become five class weights, GuiLv draws
 * three classes from them, and GetRandomBlockType turns each class into a shape from its pool.
 * Deal then limits the large squares, and the fit check comes last, so it judges the shapes as
 * they stand after that replacement. Nothing is kept between calls: the result depends on the
 * arguments and the random source, so changing the order of draws changes the deal.
 */
#include "core/model/Dealer.h"

#include "core/config/ConfigConst.h"
#include "engine/base/Log.h"

namespace tess {

namespace {
using CT = ConfigConst::CONTAINER_TYPE;
constexpr int I(CT t) { return static_cast<int>(t); }

// A pool entry: the shape, the floor from which it joins, and whether a quest must have put it in use.
struct PoolEntry {
  CT shape;
  int minFloor;
  bool needsQuest;
};

constexpr PoolEntry kL1[] = {{CT::T1_1, 0, false}, {CT::T2_1, 0, false}, {CT::T2_2, 0, false},
                             {CT::R1_1, 1, true}};
constexpr PoolEntry kL2[] = {{CT::T3_1, 0, false}, {CT::T3_2, 0, false}, {CT::T3_3, 0, false},
                             {CT::T3_4, 0, false}, {CT::T4_1, 0, false}, {CT::T4_2, 0, false}};
constexpr PoolEntry kL3[] = {{CT::T5_2, 0, false},  {CT::T4_5, 0, false}, {CT::T4_3, 16, false},
                             {CT::T4_4, 20, false}, {CT::R5_3, 20, true}, {CT::R4_2, 5, true},
                             {CT::R5_11, 12, true}, {CT::R4_3, 3, true}};
constexpr PoolEntry kL4[] = {{CT::T9_1, 0, false},  {CT::T5_3, 3, false},  {CT::R5_1, 16, true},
                             {CT::R5_4, 12, true},  {CT::R5_6, 24, true},  {CT::R5_8, 12, true},
                             {CT::R5_10, 24, true}, {CT::R9_1, 1, true},   {CT::R5_12, 12, true},
                             {CT::R6_1, 5, true},   {CT::R6_2, 20, true}};
constexpr PoolEntry kL5[] = {{CT::T5_1, 0, false}, {CT::T4_6, 16, false}, {CT::T4_7, 20, false},
                             {CT::R4_1, 8, true},  {CT::R5_2, 20, true},  {CT::R5_5, 24, true},
                             {CT::R5_7, 24, true}, {CT::R5_9, 20, true}};

std::span<const PoolEntry> PoolOf(int difficulty) {
  switch (difficulty) {
    case 0: return kL1;
    case 1: return kL2;
    case 2: return kL3;
    case 3: return kL4;
    case 4: return kL5;
    default: return {};
  }
}

// A draw from the classes not in `excluded` (bit per class), mapped back to the class.
int DrawExcluding(const Dealer::Weights& weights, unsigned excluded, RandomSource& random) {
  std::array<int, Dealer::CLASSCOUNT> list{};
  std::array<int, Dealer::CLASSCOUNT> classOf{};
  int n = 0;
  for (int c = 0; c < Dealer::CLASSCOUNT; ++c)
    if (!(excluded & (1u << c))) {
      // Excluded classes are squeezed out of the list, so a drawn position has to go back through
      // classOf: with class 2 excluded, position 2 means class 3.
      list[n] = weights[c];
      classOf[n++] = c;
    }
  if (n == 0) return 0;
  return classOf[Dealer::Get_ONE_DIFFICULTY(std::span<const int>(list.data(), n), random)];
}

bool IsLargeSquare(int shape) { return shape == I(CT::T9_1) || shape == I(CT::R9_1); }
}  // namespace

Dealer::Weights Dealer::GetContainerDifficulty(int occupancy, int score) {
  // In 64 bits: a score past 107 million would overflow the product.
  const auto share = [score](int per500) { return static_cast<int>(static_cast<long long>(score) * per500 / 500); };
  Weights w = occupancy < 50 ? Weights{10, 15, 30, 25, share(20)} : Weights{20, 30, 25, 10, share(15)};
  // The growing share has almost reached this value by now, so the weight does not jump: below 50
  // percent fill, a score of 499 gives 19 and a score of 500 gives 30 - 10 = 20.
  if (score >= mTargetFirst) w[4] = w[2] - 10;
  if (score >= mTargetSecond) {
    w[0] -= 5;
    w[3] += 5;
  }
  // A negative score must not give a negative weight.
  if (w[4] < 0) w[4] = 0;
  return w;
}

int Dealer::Get_ONE_DIFFICULTY(std::span<const int> ratelist, RandomSource& random) {
  int sum = 0;
  for (int w : ratelist) sum += w > 0 ? w : 0;
  // With weights 10, 15 and 30 the sum is 55: r from 0 to 9 picks position 0, 10 to 24 position 1,
  // 25 to 54 position 2. A zero or negative weight leaves the running sum as it was, so it is not
  // picked while another weight is positive.
  int r = random.Range(0, sum);
  int running = 0;
  for (size_t i = 0; i < ratelist.size(); ++i) {
    running += ratelist[i] > 0 ? ratelist[i] : 0;
    if (running > r) return static_cast<int>(i);
  }
  return 0;
}

// The score must be above 1000 here, while the weights already shift at exactly 1000.
int Dealer::AvoidChance(int score, int propRow, int propBomb) {
  return score > mTargetSecond && (propRow >= 2 || propBomb >= 2) ? 80 : 90;
}

// Both branches call random.Range five times. When the first roll misses, c2 may repeat c1, and c3
// then avoids c2 at most, so it can still equal c1.
std::array<int, 3> Dealer::GuiLv(const Weights& weights, int a, RandomSource& random) {
  int c1 = DrawExcluding(weights, 0, random);
  int c2, c3;
  if (random.Range(0, 100) < a) {
    c2 = DrawExcluding(weights, 1u << c1, random);
    if (random.Range(0, 100) < a) c3 = DrawExcluding(weights, (1u << c1) | (1u << c2), random);
    else c3 = DrawExcluding(weights, 1u << c1, random);
  } else {
    c2 = DrawExcluding(weights, 0, random);
    if (random.Range(0, 100) < a) c3 = DrawExcluding(weights, 1u << c2, random);
    else c3 = DrawExcluding(weights, 0, random);
  }
  return {c1, c2, c3};
}

int Dealer::GetRandomBlockType(int difficulty, int floor, uint64_t inUse, RandomSource& random) {
  std::array<int, 16> pool{};
  int n = 0;
  for (const PoolEntry& e : PoolOf(difficulty)) {
    if (floor < e.minFloor) continue;
    // The shape number is a bit position in a 64-bit mask, so quest shapes must be numbered below
    // 64.
    if (e.needsQuest && !(inUse & (uint64_t{1} << I(e.shape)))) continue;
    pool[n++] = I(e.shape);
  }
  if (n == 0) return I(CT::T1_1);  // an unknown class: the smallest piece rather than none
  return pool[random.Range(0, n)];
}

Dealer::Shapes Dealer::Deal(Shapes types) {
  int large = 0;
  // The count is tested for every slot, not just for large shapes, so a small shape after two
  // large ones changes too: {T9_1, R9_1, T1_1} becomes {T9_1, T5_3, T5_3}.
  for (int& shape : types) {
    if (IsLargeSquare(shape)) ++large;
    if (large == 2) shape = I(CT::T5_3);
  }
  return types;
}

Dealer::Shapes Dealer::GetContainerType(const Context& context, const BoardModel& board,
                                        RandomSource& random) {
  return GetContainerType(GetContainerDifficulty(context.occupancy, context.score), context, board, random);
}

Dealer::Shapes Dealer::GetContainerType(const Weights& weights, const Context& context,
                                        const BoardModel& board, RandomSource& random) {
  auto classes = GuiLv(weights, AvoidChance(context.score, context.propRow, context.propBomb), random);
  Shapes shapes{};
  for (int i = 0; i < 3; ++i) shapes[i] = GetRandomBlockType(classes[i], context.floor, context.inUse, random);
  shapes = Deal(shapes);
  // Turning is not considered, so a tray that would fit only after a turn also gets T1_1.
  if (!board.CheckCreatContainerOK(shapes)) {
    engine::Log::Info("impasse!!!");
    shapes[2] = I(CT::T1_1);
  }
  return shapes;
}

}  // namespace tess
