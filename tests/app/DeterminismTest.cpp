#include <gtest/gtest.h>

#include <string>

#include "tests/support/TempFolder.h"
#include "tools/killtest/BotGame.h"
#include "tools/killtest/StoredGame.h"

namespace app {
namespace {

// The rules' fingerprint: a long seeded greedy-bot game through the real game (deals, placement,
// scoring, line breaks, energy and rotations, props, quest tallies, losses and new games), and a
// hash of where it ends: the last state line without its frame count, and every game record on
// disk in its canonical text. Neither depends on the clock, a container's order or an address.
constexpr uint64_t kSeed = 20261225;
constexpr int kMoves = 500;
constexpr const char* kFinalHash = "b1be8c2fea8a1673";

TEST(DeterminismTest, ALongSeededBotGameEndsWhereItAlwaysHas) {
  test_support::TempFolder folder("tess-determinism");
  const killtest::ReferenceGame game =
      killtest::ReferenceGame::Play({.seed = kSeed, .moves = kMoves}, folder.File("data"));
  ASSERT_EQ(game.exitCode, 0) << game.err;
  ASSERT_GT(game.lines.size(), static_cast<size_t>(kMoves)) << "the bot retried no lost game";
  const killtest::StoredGame& stored = game.stored.back();
  ASSERT_TRUE(stored.problems.empty()) << stored.problems.front();

  std::string ending = killtest::RulesPart(game.lines.back()) + "\n";
  for (const std::string& key : killtest::GameKeys()) ending += key + " " + stored.RecordText(key) + "\n";
  const std::string hash = killtest::Hex64(killtest::Fnv1a64(ending));
  EXPECT_EQ(hash, kFinalHash)
      << "the " << kMoves << "-move bot game of seed " << kSeed << " (" << game.lines.size()
      << " state lines) ends elsewhere than it did. If a rule changed on purpose, set kFinalHash to the new "
         "value and say in the commit what changed and why the game now ends here:\n"
      << ending;
}

}  // namespace
}  // namespace app
