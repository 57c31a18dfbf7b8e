/*
 * Holds the shape, star, colour and quest data as compile-time tables. The shape tables share one
 * key: position k in CONTAINER_SHAPES, CONTAINER_STAR, COLOR and COLOR_INDEX is the shape whose
 * CONTAINER_TYPE value is k. The star and colour-value tables are computed from the hand-written
 * ones, so an edit there carries through at the next build. The lookup helpers answer an
 * out-of-range key with an empty name or -1, but the arrays test nothing, so code that indexes
 * them directly must check IsShape first.
 */
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/config/ShapeMatrix.h"
#include "engine/base/Math.h"

namespace tess {

namespace detail {
// Zero-based, and a plain aggregate so that the star table can write {row, col} pairs.
struct StarCell {
  int row, col;
};
// Copies the size before setting stars, because Set leaves rows and cols alone and At reads 0
// beyond them. Shape 8, "1111" with star {0, 3}, becomes a 1 x 4 matrix reading 0001; an empty
// list gives an all-zero matrix of the shape's size.
constexpr ShapeMatrix StarsOn(const ShapeMatrix& shape, std::initializer_list<StarCell> stars) {
  ShapeMatrix m;
  m.rows = shape.rows;
  m.cols = shape.cols;
  for (StarCell s : stars)
    if (shape.At(s.row, s.col)) m.Set(s.row, s.col, 1);  // a star square is always a square
  return m;
}
}  // namespace detail

// The puzzle's fixed vocabulary: the 37 shapes with their star squares and colours, the quest
// tables and the counter limits. Everything is a compile-time constant, so it is built once and
// nothing can write it; callers index the tables by shape index.
class ConfigConst {
 public:
  // The order is the key of the shape tables, so a new member needs the same position in each of
  // them; T5_1 is 14 and R1_1 is 18. NONE and COUNT are not shapes, and IsShape rejects both.
  enum class CONTAINER_TYPE : int32_t {
    NONE = -1,
    T1_1, T2_1, T2_2, T3_1, T3_2, T3_3, T3_4, T4_1, T4_2, T4_3, T4_4, T4_5, T4_6, T4_7,
    T5_1, T5_2, T5_3, T9_1,
    R1_1, R4_1, R4_2, R4_3, R5_1, R5_2, R5_3, R5_4, R5_5, R5_6, R5_7, R5_8, R5_9, R5_10,
    R5_11, R5_12, R6_1, R6_2, R9_1,
    COUNT
  };
  enum class QUEST_TYPE : int32_t { StarType = 0, RotateType = 1, ScoreType = 2, VideoType = 3 };
  enum class CONTAINER_DIFFICULTY : int32_t { L1 = 0, L2 = 1, L3 = 2, L4 = 3, L5 = 4, COUNT = 5 };

  // Equal to CONTAINER_TYPE::COUNT but written separately, so both must change together. A table
  // given fewer entries than this still compiles, with its last entries left empty.
  static constexpr int SHAPECOUNT = 37;
  // Shapes below this index are the base family the generator always knows; the rest need a quest.
  static constexpr int FIRSTQUESTSHAPE = 18;
  // SHAPECOUNT - FIRSTQUESTSHAPE, 37 - 18: one quest for each shape outside the base family.
  static constexpr int QUESTCOUNT = 19;

  static constexpr int32_t ROTATIONUPPER = 10;
  static constexpr int32_t CROSSBOMBUPPER = 2;
  static constexpr int32_t MAXBOMBUPPER = 2;

  // An outline does not identify a shape: 0 and 18, 11 and 21, and 17 and 36 have equal matrices
  // and differ in their stars, so keep the index alongside a matrix.
  static constexpr std::array<ShapeMatrix, SHAPECOUNT> CONTAINER_SHAPES = {{
      {"1"}, {"1", "1"}, {"11"}, {"1", "1", "1"}, {"111"}, {"01", "11"}, {"10", "11"},
      {"1", "1", "1", "1"}, {"1111"}, {"111", "100"}, {"111", "010"}, {"11", "11"},
      {"110", "011"}, {"01", "11", "10"}, {"1", "1", "1", "1", "1"}, {"11111"},
      {"001", "001", "111"}, {"111", "111", "111"},
      {"1"}, {"011", "110"}, {"111", "001"}, {"11", "11"}, {"111", "101"},
      {"001", "111", "100"}, {"010", "010", "111"}, {"1111", "1000"}, {"110", "011", "001"},
      {"010", "011", "110"}, {"011", "110", "100"}, {"010", "111", "010"},
      {"100", "111", "001"}, {"010", "110", "011"}, {"10", "10", "11", "10"},
      {"1111", "0001"}, {"111", "111"}, {"111", "110", "100"}, {"111", "111", "111"},
  }};

  static constexpr std::array<ShapeMatrix, SHAPECOUNT> CONTAINER_STAR = [] {
    using detail::StarsOn;
    const auto& s = CONTAINER_SHAPES;
    // Entry k must be built from s[k], since StarsOn drops a star that falls on an empty cell of
    // the shape it is given.
    return std::array<ShapeMatrix, SHAPECOUNT>{{
        StarsOn(s[0], {}), StarsOn(s[1], {}), StarsOn(s[2], {}), StarsOn(s[3], {}),
        StarsOn(s[4], {}), StarsOn(s[5], {}), StarsOn(s[6], {}),
        StarsOn(s[7], {{0, 0}}), StarsOn(s[8], {{0, 3}}), StarsOn(s[9], {{0, 0}}),
        StarsOn(s[10], {{0, 1}}), StarsOn(s[11], {{1, 1}}), StarsOn(s[12], {{0, 1}}),
        StarsOn(s[13], {{1, 1}}), StarsOn(s[14], {{2, 0}}), StarsOn(s[15], {{0, 2}}),
        StarsOn(s[16], {{2, 2}}), StarsOn(s[17], {{1, 1}}),
        StarsOn(s[18], {{0, 0}}), StarsOn(s[19], {{0, 2}}), StarsOn(s[20], {{0, 2}}),
        StarsOn(s[21], {{0, 0}, {0, 1}, {1, 0}, {1, 1}}), StarsOn(s[22], {{0, 1}}),
        StarsOn(s[23], {{0, 2}}), StarsOn(s[24], {{0, 1}, {2, 2}}), StarsOn(s[25], {{0, 0}}),
        StarsOn(s[26], {{0, 0}, {1, 1}}), StarsOn(s[27], {{1, 2}, {2, 0}}),
        StarsOn(s[28], {{0, 2}, {1, 1}}), StarsOn(s[29], {{1, 1}}), StarsOn(s[30], {{2, 2}}),
        StarsOn(s[31], {{1, 0}, {2, 2}}), StarsOn(s[32], {{0, 0}, {2, 1}}),
        StarsOn(s[33], {{0, 3}}), StarsOn(s[34], {{0, 0}, {0, 2}, {1, 1}}),
        StarsOn(s[35], {{0, 2}, {1, 1}, {2, 0}}),
        StarsOn(s[36], {{0, 0}, {0, 2}, {1, 1}, {2, 0}, {2, 2}}),
    }};
  }();

  // Each name must be spelled exactly as in COLOR_VALUES; an unmatched one would leave the default
  // colour in COLOR_INDEX and make ParticleRow return -1.
  static constexpr std::array<std::string_view, SHAPECOUNT> COLOR = {
      "mint",   "violet", "violet", "pink",   "pink",   "green",  "blue",   "blue",
      "red",    "red",    "blue",   "green",  "green",  "orange", "orange", "violet",
      "orange", "mint",   "mint",   "red",    "pink",   "mint",   "violet", "green",
      "mint",   "violet", "green",  "orange", "red",    "red",    "orange", "mint",
      "blue",   "blue",   "red",    "pink",   "violet"};

  // The value of a colour name, and the row of the break animation sheet it plays.
  struct ColorValue {
    std::string_view name;
    engine::Color color;
    int particleRow;
  };
  static constexpr std::array<ColorValue, 7> COLOR_VALUES = {{
      {"mint", {0.03137255f, 0.90588236f, 0.6156863f, 1}, 4},
      {"violet", {0.7529412f, 0.050980393f, 0.79607844f, 1}, 5},
      {"pink", {0.8627451f, 0.f, 0.34117648f, 1}, 6},
      {"green", {0.40784314f, 0.85490197f, 0.043137256f, 1}, 1},
      {"blue", {0.03137255f, 0.43529412f, 0.90588236f, 1}, 0},
      {"red", {0.9843137f, 0.08627451f, 0.08627451f, 1}, 2},
      {"orange", {0.90588236f, 0.48235294f, 0.03137255f, 1}, 3},
  }};

  // Resolved by matching names: shape 8 is "red" and so takes the red entry's value.
  static constexpr std::array<engine::Color, SHAPECOUNT> COLOR_INDEX = [] {
    std::array<engine::Color, SHAPECOUNT> out{};
    for (int i = 0; i < SHAPECOUNT; ++i)
      for (const ColorValue& v : COLOR_VALUES)
        if (v.name == COLOR[i]) out[i] = v.color;
    return out;
  }();

  struct QuestInfo {
    QUEST_TYPE type;
    int goal;
  };
  static constexpr std::array<QuestInfo, QUESTCOUNT> QUEST_INFOS = {{
      {QUEST_TYPE::ScoreType, 500},   {QUEST_TYPE::ScoreType, 1000},
      {QUEST_TYPE::ScoreType, 2000},  {QUEST_TYPE::ScoreType, 4000},
      {QUEST_TYPE::ScoreType, 8000},  {QUEST_TYPE::ScoreType, 10000},
      {QUEST_TYPE::ScoreType, 20000}, {QUEST_TYPE::ScoreType, 40000},
      {QUEST_TYPE::StarType, 200},    {QUEST_TYPE::StarType, 400},
      {QUEST_TYPE::StarType, 1000},   {QUEST_TYPE::StarType, 2000},
      {QUEST_TYPE::StarType, 4000},   {QUEST_TYPE::StarType, 10000},
      {QUEST_TYPE::RotateType, 50},   {QUEST_TYPE::RotateType, 100},
      {QUEST_TYPE::RotateType, 200},  {QUEST_TYPE::RotateType, 400},
      {QUEST_TYPE::VideoType, 0},
  }};

  // Names each shape from 18 to 36 exactly once. Its positions line up with QUEST_INFOS: entry 8,
  // R4_2, stands beside the StarType goal of 200.
  static constexpr std::array<CONTAINER_TYPE, QUESTCOUNT> QUEST_CONTAINERTYPES = {
      CONTAINER_TYPE::R1_1,  CONTAINER_TYPE::R4_1,  CONTAINER_TYPE::R5_1,  CONTAINER_TYPE::R5_2,
      CONTAINER_TYPE::R5_3,  CONTAINER_TYPE::R5_4,  CONTAINER_TYPE::R5_5,  CONTAINER_TYPE::R5_6,
      CONTAINER_TYPE::R4_2,  CONTAINER_TYPE::R5_7,  CONTAINER_TYPE::R5_8,  CONTAINER_TYPE::R5_9,
      CONTAINER_TYPE::R5_10, CONTAINER_TYPE::R6_1,  CONTAINER_TYPE::R4_3,  CONTAINER_TYPE::R5_11,
      CONTAINER_TYPE::R5_12, CONTAINER_TYPE::R6_2,  CONTAINER_TYPE::R9_1};

  // --- helpers over the tables; every shape index is range-tested
  static constexpr bool IsShape(int shape) { return shape >= 0 && shape < SHAPECOUNT; }
  // NONE gives -1 and COUNT gives 37, so test the result with IsShape before indexing.
  static constexpr int Index(CONTAINER_TYPE t) { return static_cast<int>(t); }
  // The break animation row of a colour index; -1 outside the table.
  static constexpr int ParticleRow(int shape) {
    if (!IsShape(shape)) return -1;
    for (const ColorValue& v : COLOR_VALUES)
      if (v.name == COLOR[shape]) return v.particleRow;
    return -1;
  }
  // "block_<colour>" and "star_<colour>"; empty outside the table.
  static std::string BlockSpriteName(int shape);
  // A name comes back even for shapes 0 to 6, which have no star squares: index 0 gives
  // "star_mint".
  static std::string StarSpriteName(int shape);
  // Shape name as written in the tables ("T4_2"); empty outside the table.
  static std::string_view ShapeName(int shape);
};

}  // namespace tess
