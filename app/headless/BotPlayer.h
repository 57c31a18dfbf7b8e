#pragma once
#include <iosfwd>

namespace engine {
class Engine;
}

namespace app {

class ScriptRunner;

struct BotOptions {
  int moves = 50;
  // Play on past a lost game (or a tray that fits nowhere) through the dialogs' Retry.
  bool retry = false;
};

// Plays the greedy bot's moves through the same drags a script makes, printing a state line
// after each move. Stops at `moves`; at a lost game or when no piece fits it stops too, or with
// `retry` starts a new game through the dialog a player would use and prints a state line once
// it is dealt. Answers the exit code (1 when a drag placed nothing, which means the game did not
// take the move, or when a retry found no dialog to take it).
int PlayGreedyBot(engine::Engine& engine, ScriptRunner& runner, const BotOptions& options, std::ostream& err);

}  // namespace app
