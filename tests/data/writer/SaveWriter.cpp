// Writes save points as fast as it can into the data folder given as its argument, continuing
// from the move it finds stored, until it is killed. The crash test kills it at random moments.
#include <cstdio>

#include "data/player/DataQuest.h"
#include "data/player/DataUser.h"
#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"
#include "tests/data/SavePointCode.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <data folder>\n", argv[0]);
    return 2;
  }
  engine::Log::SetEnabled(false);
  engine::Engine engine(engine::EngineConfig{.dataDir = argv[1]});
  tess::DataUser& user = *tess::DataUser::Instance();
  tess::DataQuest& quests = *tess::DataQuest::Instance();
  // Tells the test that start-up is over and the save loop begins.
  std::fputc('r', stdout);
  std::fflush(stdout);
  for (int n = user.GetDataUser().currentScore + 1;; ++n) {
    // Other records change between save points, as the quest tallies do during a move.
    quests.AddScore(1);
    user.SaveMove(tess::test::NumberedMove(n));
  }
}
