/*
 * Turns a shape index into the names built from it, with an empty result for an index outside the
 * table.
 */
#include "core/config/ConfigConst.h"

namespace tess {

namespace {
// A name is found by position, so the order must follow CONTAINER_TYPE: index 8 gives "T4_2".
constexpr std::array<std::string_view, ConfigConst::SHAPECOUNT> kShapeNames = {
    "T1_1", "T2_1", "T2_2", "T3_1", "T3_2", "T3_3", "T3_4", "T4_1",  "T4_2",  "T4_3",
    "T4_4", "T4_5", "T4_6", "T4_7", "T5_1", "T5_2", "T5_3", "T9_1",  "R1_1",  "R4_1",
    "R4_2", "R4_3", "R5_1", "R5_2", "R5_3", "R5_4", "R5_5", "R5_6",  "R5_7",  "R5_8",
    "R5_9", "R5_10", "R5_11", "R5_12", "R6_1", "R6_2", "R9_1"};
}  // namespace

std::string ConfigConst::BlockSpriteName(int shape) {
  return IsShape(shape) ? "block_" + std::string(COLOR[shape]) : std::string();
}

std::string ConfigConst::StarSpriteName(int shape) {
  return IsShape(shape) ? "star_" + std::string(COLOR[shape]) : std::string();
}

std::string_view ConfigConst::ShapeName(int shape) {
  return IsShape(shape) ? kShapeNames[shape] : std::string_view();
}

}  // namespace tess
