#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "core/model/BoardModel.h"
#include "core/model/RandomSource.h"

namespace tess {

// The deal's decisions, free of the scene: class weights from the board's fill and the score,
// three classes drawn with a bias against repeats, a shape per class from pools that grow with
// the pieces placed and the quest shapes in use, at most two large squares, and at least one
// piece that fits the board as it is.
class Dealer {
 public:
  static constexpr int mTargetFirst = 500;
  static constexpr int mTargetSecond = 1000;
  static constexpr int CLASSCOUNT = 5;
  using Weights = std::array<int, CLASSCOUNT>;
  using Shapes = std::array<int, 3>;

  // Everything a deal reads from the game of the moment.
  struct Context {
    int occupancy = 0;  // percent, 0..100
    int score = 0;
    int propRow = 0;
    int propBomb = 0;
    int floor = 0;           // pieces placed so far in this game
    uint64_t inUse = 0;      // bit s: quest shape s is in use
  };

  static Weights GetContainerDifficulty(int occupancy, int score);
  // Position in `ratelist` of a weighted draw; 0 when every weight is 0.
  static int Get_ONE_DIFFICULTY(std::span<const int> ratelist, RandomSource& random);
  // Chance in percent that a further pick avoids the classes already picked.
  static int AvoidChance(int score, int propRow, int propBomb);
  static std::array<int, 3> GuiLv(const Weights& weights, int avoidChance, RandomSource& random);
  static int GetRandomBlockType(int difficulty, int floor, uint64_t inUse, RandomSource& random);
  // No two large squares: every shape handled while two 3 x 3 squares have been seen becomes T5_3.
  static Shapes Deal(Shapes types);
  // The whole choice of three shapes, with the fit guarantee ("impasse!!!" and T1_1 in slot 2 when
  // nothing fits).
  static Shapes GetContainerType(const Context& context, const BoardModel& board, RandomSource& random);
  // The same with the class weights already chosen.
  static Shapes GetContainerType(const Weights& weights, const Context& context, const BoardModel& board,
                                 RandomSource& random);
};

}  // namespace tess
