/*
 * Turns quest data into what a view can draw: a goal sentence, and a shape's filled grid cells as
 * positioned squares with sprite names. It keeps no state beyond the flag that limits the warning.
 */
#include "core/game/QuestShape.h"

#include <atomic>

#include "engine/base/Log.h"

namespace tess::QuestShape {

std::string GoalText(ConfigConst::QUEST_TYPE type, int price) {
  switch (type) {
    case ConfigConst::QUEST_TYPE::ScoreType: return "Get " + std::to_string(price) + " scores";
    case ConfigConst::QUEST_TYPE::RotateType: return "Rotate " + std::to_string(price) + " times";
    case ConfigConst::QUEST_TYPE::StarType: return "Collect " + std::to_string(price) + " star";
    case ConfigConst::QUEST_TYPE::VideoType: return "Watch";
  }
  return "";
}

// An odd count puts a square on the centre, an even one straddles it: 3 columns give -24, 0, 24
// and 4 give -36, -12, 12, 36.
float SquareX(int k, int columns) {
  return columns % 2 == 1 ? static_cast<float>(k - (columns - 1) / 2) * SPACING
                          : static_cast<float>(k - columns / 2) * SPACING + SPACING / 2;
}

// Rows count downwards while y grows upwards, so the sign is turned: 2 rows give 12, then -12.
float SquareY(int r, int rows) {
  return rows % 2 == 1 ? static_cast<float>((rows - 1) / 2 - r) * SPACING
                       : static_cast<float>(rows / 2 - r) * SPACING - SPACING / 2;
}

std::vector<Square> Squares(ConfigConst::CONTAINER_TYPE shape) {
  const int index = ConfigConst::Index(shape);
  if (!ConfigConst::IsShape(index)) {
    static std::atomic<bool> logged{false};
    // exchange returns the previous value, so just one caller logs, even across threads.
    if (!logged.exchange(true))
      engine::Log::Warning("QuestShape: shape index " + std::to_string(index) + " is not in the table; its holder stays empty");
    return {};
  }
  const ShapeMatrix& grid = ConfigConst::CONTAINER_SHAPES[index];
  const ShapeMatrix& stars = ConfigConst::CONTAINER_STAR[index];
  std::vector<Square> out;
  for (int r = 0; r < grid.Rows(); ++r)
    for (int k = 0; k < grid.Cols(); ++k)
      if (grid.At(r, k))
        out.push_back({r, k, SquareX(k, grid.Cols()), SquareY(r, grid.Rows()),
                       stars.At(r, k) ? ConfigConst::StarSpriteName(index) : ConfigConst::BlockSpriteName(index)});
  return out;
}

}  // namespace tess::QuestShape
