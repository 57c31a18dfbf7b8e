/*
 * Plays game overs across simulated launches and checks when the rate prompt asks, what it stores
 * and which link it opens. One IsShowRate call stands for one game over: it both counts and
 * answers. The count passes from launch to launch through the store in the fixture's folder, so a
 * test that plants or clears a record saves it and then calls Relaunch before asking the
 * controller again.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "sdk/dialogs/RateController.h"
#include "tests/sdk/dialogs/SdkDialogFixture.h"

namespace KV::test {
namespace {

class RateControllerTest : public SdkDialogTest {
 protected:
  // Looked up on each use, so that no test carries a pointer across Relaunch, which destroys the
  // engine.
  RateController* Rate() { return RateController::Instance(); }
  std::string Stored() { return Store().GetString("RateCtrlSaveDate"); }
  // The game overs (1-based) at which the prompt opened, out of `games`, relaunching the app
  // after every `perLaunch` of them.
  std::vector<int> PromptsOver(int games, int perLaunch, int ratePop) {
    std::vector<int> shown;
    for (int game = 1; game <= games; ++game) {
      Configure(true, ratePop);
      // Must be called exactly once per game, since the call itself moves the count on.
      if (Rate()->IsShowRate()) shown.push_back(game);
      if (game % perLaunch == 0) Relaunch();
    }
    return shown;
  }
};

TEST_F(RateControllerTest, ThePromptShowsOnEveryRatePopthGameOverAcrossLaunches) {
  // Launches end after games 4 and 8. The prompt at game 6 is the second game of its launch, so it
  // is due only if the stored count of 4 was carried over.
  EXPECT_EQ(PromptsOver(10, 4, 3), (std::vector<int>{3, 6, 9}));
  EXPECT_EQ(Stored(), R"({"askedRateTime":10,"isRated":false})");
}

TEST_F(RateControllerTest, SwitchedOffOrNotYetConfiguredItNeverShowsButEveryGameOverCounts) {
  struct Case {
    bool ready;
    int ratePop;
  };
  // Zero and negative values switch the prompt off. The last case has rate_pop 1, which would ask
  // every time, so only the missing readiness holds it back.
  for (const Case c : {Case{true, 0}, Case{true, -2}, Case{false, 1}}) {
    Store().DeleteAll();
    Store().Save();
    Relaunch();
    Configure(c.ready, c.ratePop);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Rate()->IsShowRate()) << "ready " << c.ready << ", rate_pop " << c.ratePop;
    EXPECT_EQ(Rate()->saveData.askedRateTime, 4);
  }
  // With no ad layer at all nothing is ready either.
  Store().DeleteAll();
  Store().Save();
  Relaunch();
  // Nothing has called Configure since this launch, yet the game over is still counted.
  EXPECT_FALSE(Rate()->IsShowRate());
  EXPECT_EQ(Rate()->saveData.askedRateTime, 1);
}

TEST_F(RateControllerTest, ANewRecordIsNotStoredUntilSomethingChanges) {
  EXPECT_EQ(Rate()->saveData.askedRateTime, 0);
  EXPECT_FALSE(Rate()->rated());
  // Reading the record creates it in memory only; the key appears with the first change.
  EXPECT_FALSE(Store().HasKey("RateCtrlSaveDate"));
}

TEST_F(RateControllerTest, AnyAnswerEndsThePromptOnlyFiveStarsOpenTheStore) {
  struct Case {
    int star;
    bool store;
  };
  // Zero stars count as an answer too, and 4 and 5 sit on either side of the store threshold. The
  // list of opened links is not cleared between cases, so the five-star case has to come last.
  for (const Case c : {Case{0, false}, Case{1, false}, Case{4, false}, Case{5, true}}) {
    Store().DeleteAll();
    Store().Save();
    Relaunch();
    Configure(true, 1);
    engine::LogCapture log;
    Rate()->Rate(c.star, "");
    EXPECT_TRUE(Rate()->rated()) << c.star;
    EXPECT_EQ(Stored(), R"({"askedRateTime":0,"isRated":true})");
    EXPECT_EQ(opened, c.store ? std::vector<std::string>{"market://details?id=com.tessarine.blocks"}
                              : std::vector<std::string>{})
        << c.star;
    EXPECT_TRUE(log.Contains("RateController Rate star = " + std::to_string(c.star) + " , appId : "));
    // Once answered it never asks again and the count stands still.
    EXPECT_FALSE(Rate()->IsShowRate());
    EXPECT_EQ(Rate()->saveData.askedRateTime, 0);
    EXPECT_TRUE(log.Contains("RateController not allow to rate or already rated!"));
  }
}

TEST_F(RateControllerTest, TheStoreLinkForEachPlatform) {
  struct Case {
    const char* platform;
    const char* package;
    const char* appId;
    const char* link;
  };
  // Linux gets the Android link, which needs a package name. iOS ignores the package and needs the
  // app id. Where the needed part is empty, the link is empty as well.
  const Case cases[] = {
      {"Android", "com.tessarine.blocks", "", "market://details?id=com.tessarine.blocks"},
      {"Linux", "com.tessarine.blocks", "123", "market://details?id=com.tessarine.blocks"},
      {"Web", "x.y", "", "market://details?id=x.y"},
      {"Linux", "", "", ""},
      {"iOS", "com.tessarine.blocks", "", ""},
      {"iOS", "com.tessarine.blocks", "987", "itms-apps://itunes.apple.com/cn/app/id987?mt=8&action=write-review"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RateController::StoreLink(c.platform, c.package, c.appId), c.link) << c.platform << " " << c.appId;
  EXPECT_FALSE(RateController::IsRatePass(4));
  EXPECT_TRUE(RateController::IsRatePass(5));
}

TEST_F(RateControllerTest, ABadRecordIsLoggedAndStartsAgainFromANewOne) {
  // Three kinds of bad record: text cut short, a member of the wrong type, and a number that
  // parses but is out of range.
  for (const char* bad : {"{", R"({"askedRateTime":"three","isRated":false})", R"({"askedRateTime":-5,"isRated":false})"}) {
    Store().SetString("RateCtrlSaveDate", bad);
    Store().Save();
    Relaunch();
    // The capture starts after Relaunch and still sees the error, because the record is loaded
    // when the controller is first used.
    engine::LogCapture log;
    EXPECT_EQ(Rate()->saveData.askedRateTime, 0) << bad;
    EXPECT_FALSE(Rate()->rated()) << bad;
    EXPECT_TRUE(log.Contains("Load name: RateCtrlSaveDate , FromJson error")) << bad;
  }
}

TEST_F(RateControllerTest, TheCountStopsAtItsTopInsteadOfWrapping) {
  const int top = std::numeric_limits<int>::max();
  Store().SetString("RateCtrlSaveDate", R"({"askedRateTime":)" + std::to_string(top) + R"(,"isRated":false})");
  Store().Save();
  Relaunch();
  Configure(true, 1);
  // With rate_pop 1 every count is due, so the prompt still shows at the top value, where adding
  // one would overflow a signed int.
  EXPECT_TRUE(Rate()->IsShowRate());
  EXPECT_EQ(Rate()->saveData.askedRateTime, top);
}

}  // namespace
}  // namespace KV::test
