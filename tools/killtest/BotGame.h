#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/killtest/StoredGame.h"

namespace killtest {

// A seeded greedy-bot game through the real driver, played on past every lost game, for a
// player past the first play (so a first-play tutorial never takes the game's place).
struct BotGame {
  uint64_t seed = 1;
  int moves = 40;

  // The driver's command line (without the program) for a run in `dataFolder`; the prefs file
  // that makes the player a veteran is written beside it.
  std::vector<std::string> DriverArgs(const std::string& dataFolder) const;
};

// The game played in this process, the store read after every state line: what a run of the
// same game must have on disk at each point.
struct ReferenceGame {
  int exitCode = -1;
  std::string err;
  std::vector<std::string> lines;   // state lines: one per move, one per new game after a loss
  std::vector<StoredGame> stored;   // stored[i]: on disk once lines[i] was printed

  static ReferenceGame Play(const BotGame& game, const std::string& dataFolder);
};

// The driver's state line without the members that follow the animation's timing rather than
// the rules (the frame count, the live effects, the prop being aimed).
std::string RulesPart(const std::string& stateLine);

}  // namespace killtest
