#include <gtest/gtest.h>

#include <string>

#include "tests/support/TempFolder.h"
#include "tools/killtest/KillRun.h"

namespace app {
namespace {

// The real driver SIGKILLed at random moments of a seeded bot game (start-up, moves, losses and
// new games alike, each moment counted from the state line before it); after each kill the
// store, opened as the next launch would, must hold the board, tray, score, best score, energy,
// props and quest tallies of one move, and no move older than the last state line the driver
// printed. Six games of fifty kills, side by side under ctest; `tessarine-killtest` runs ten
// thousand.
constexpr int kKillsPerGame = 50;
constexpr int kMoves = 40;

class KillTest : public ::testing::TestWithParam<uint64_t> {};

TEST_P(KillTest, EveryKillLeavesOneWholeMoveAndLosesNoCommittedOne) {
  const std::string driver = std::string(TESS_BINARY_DIR) + "/m/app/headless/tessarine-headless";
  const killtest::BotGame game{.seed = GetParam(), .moves = kMoves};
  test_support::TempFolder work("tess-kill");
  const killtest::Preparation prepared = killtest::Preparation::Make(driver, game, work.Path());
  ASSERT_TRUE(prepared.error.empty()) << prepared.error;

  const killtest::KillTally tally = killtest::KillTally::Run(driver, game, prepared.expected, work.Path(),
                                                             kKillsPerGame, game.seed);
  std::string failures;
  for (const std::string& f : tally.failures) failures += "  " + f + "\n";
  EXPECT_EQ(tally.mixed, 0) << "kills that left records of different moves on disk:\n" << failures;
  EXPECT_EQ(tally.lost, 0) << "kills after which a printed move was gone:\n" << failures;
  // Most kills must land while the game runs, or the test shows nothing.
  EXPECT_GT(tally.midGame, kKillsPerGame / 2) << tally.killed << " killed, " << tally.midGame << " after the first move";
}

INSTANTIATE_TEST_SUITE_P(Seeds, KillTest, ::testing::Values(1, 2, 3, 4, 5, 6));

}  // namespace
}  // namespace app
