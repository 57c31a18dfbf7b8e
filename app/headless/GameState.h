#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

// What the driver's `state` command reports, read from the running game. A field whose source
// is not in the game yet keeps its default here (docs/headless.md lists which).
struct GameState {
  int score = 0;
  int shownScore = 0;
  int best = 0;
  int energy = 0;
  int charges = 0;
  int propRow = 0;
  int propBomb = 0;
  bool rotateMode = false;
  std::string aimed = "none";  // the prop being aimed: "none", "row" or "bomb"
  // Rows top to bottom; '.' empty, else the square's colour as a letter ('a' mint, 'b' violet,
  // 'c' pink, 'd' green, 'e' blue, 'f' red, 'g' orange; '?' a colour outside the table), upper
  // case when the square carries a star.
  std::array<std::string, 8> board{"........", "........", "........", "........",
                                   "........", "........", "........", "........"};
  std::array<int, 3> tray{-1, -1, -1};
  int floor = 0;
  bool gameOver = false;
  bool isTutorial = false;
  std::vector<std::string> dialogs;  // open floating dialogs, top last
  std::vector<std::string> effects;  // the live flying effects (stars, prop gains, rocket, bomb, points)
  int64_t frame = 0;
};

GameState ReadGameState(engine::Engine& engine);
// One JSON line (no newline) with the members in a fixed order.
std::string EncodeGameState(const GameState& state);
// The board letter of a settled square.
char BoardLetter(int colorIndex, bool hasStar);

}  // namespace app
