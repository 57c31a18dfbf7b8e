#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/common/GameScene.h"
#include "app/headless/GameState.h"
#include "app/headless/HeadlessApp.h"
#include "core/control/UIControl.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsBackend.h"
#include "engine/runtime/Engine.h"
#include "sdk/dialogs/KVCommonMsgDialog.h"
#include "tests/engine/prefs/FaultyVfs.h"
#include "tests/support/TestDataFolder.h"

namespace app {
namespace {

// The titles of the message dialogs open over the game.
std::vector<std::string> MessageTitles(engine::Engine& e) {
  std::vector<std::string> titles;
  for (KV::KVCommonMsgDialog* box : e.GetScene().FindObjectsOfType<KV::KVCommonMsgDialog>())
    if (box->GetDialogActiveSelf() && box->uiTitle) titles.push_back(box->uiTitle->text);
  return titles;
}

// A player who can no longer save must be told, or they play on believing the game is kept;
// one who can save must never see the notice. Either way the saved game is shown and plays.
TEST(StoreNoticeTest, TheGameSaysProgressCannotBeSavedOnlyWhenSavesDoNotReachTheDisk) {
  const struct Case {
    const char* name;
    std::function<void(test_support::FaultyVfs::Faults&)> fault;  // none: a writable store
    bool notice;
  } cases[] = {
      {"a writable store", nullptr, false},
      {"a read-only data folder",
       [](test_support::FaultyVfs::Faults& f) {
         f.nothingCreated = true;
         f.sharedMemoryFails = true;
       },
       true},
      {"a journal that cannot be made", [](test_support::FaultyVfs::Faults& f) { f.journalCannotOpen = true; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::EngineConfig config;
    config.dataDir = test_support::TestDataFolder("app");
    {
      engine::PlayerPrefs store(config.dataDir);
      store.SetString("DataUserSave", R"({"currentScore":0,"bestScore":4000})");
      store.Save();
    }
    std::unique_ptr<test_support::FaultyVfs> vfs;
    if (c.fault) {
      vfs = std::make_unique<test_support::FaultyVfs>();
      c.fault(vfs->faults);
    }
    {
      engine::Engine e(config);
      LoadGameScene(e);
      ASSERT_TRUE(HeadlessApp::WaitForGameScreen(e));
      e.StepSeconds(1.0);
      EXPECT_EQ(e.Get<engine::PlayerPrefs>().Access() != engine::PrefsAccess::Writable, c.notice);
      const std::vector<std::string> titles = MessageTitles(e);
      if (c.notice)
        EXPECT_EQ(titles, std::vector<std::string>{tess::UIControl::kProgressNotSavedTitle});
      else
        EXPECT_TRUE(titles.empty()) << titles.front();
      EXPECT_EQ(ReadGameState(e).best, 4000) << "the saved game is shown";
    }
    vfs.reset();
  }
}

}  // namespace
}  // namespace app
