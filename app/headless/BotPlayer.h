#pragma once
#include <iosfwd>

namespace engine {
class Engine;
}

namespace app {

class ScriptRunner;

// Plays the greedy bot's moves through the same drags a script makes, printing a state line
// after each move. Stops at `moves`, at a lost game, or when no piece fits; answers the exit
// code (1 when a drag placed nothing, which means the game did not take the move).
int PlayGreedyBot(engine::Engine& engine, ScriptRunner& runner, int moves, std::ostream& err);

}  // namespace app
