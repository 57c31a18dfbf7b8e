#pragma once
#include <string>
#include <vector>

#include "core/config/ConfigConst.h"

namespace tess {

class BlockQuest;

// What the quest rows and the quest banner share: the goal in words and the unlocked shape laid
// out as small squares, centred on their holder and 24 units apart.
namespace QuestShape {

constexpr float SPACING = 24;

struct Square {
  int row = 0;
  int column = 0;
  float x = 0;
  float y = 0;
  std::string sprite;  // "block_<colour>" or, on a star square, "star_<colour>"
};

// "Get 500 scores", "Rotate 50 times", "Collect 200 star"; the video quest reads "Watch".
std::string GoalText(ConfigConst::QUEST_TYPE type, int price);
// The squares of a shape, row by row. A shape outside the table gives none, and is logged once
// per run, so a damaged quest shows an empty holder instead of a wrong piece.
std::vector<Square> Squares(ConfigConst::CONTAINER_TYPE shape);
// One square's place in the holder for cell (r, k) of an R x C grid.
float SquareX(int k, int columns);
float SquareY(int r, int rows);

}  // namespace QuestShape
}  // namespace tess
