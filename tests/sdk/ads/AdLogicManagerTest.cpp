/*
 * Runs the SDK start-up from a settings record on disk and checks what AdLogicManager does with
 * it: it waits for the app-analytics check, hands over the analytics back-ends, sets up AdConfig
 * and starts the scheduler one frame later. Other tests cover the adapter factory, the Init
 * overloads and the upgrade and quit dialogs. The start-up tests build an engine of their own for
 * each run, because the first Init call wins and a manager already initialised would ignore the
 * next. Time passes only when a test steps frames, so a check can be pinned to one exact frame.
 */
#include "sdk/ads/AdLogicManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"
#include "sdk/ads/AdConfig.h"
#include "sdk/ads/AdScheduler.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/ads/AppAnalyticsDependencies.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/dialogs/KVCommonMsgDialog.h"
#include "sdk/dialogs/KVQuitWindow.h"
#include "sdk/util/KVLog.h"
#include "tests/sdk/ads/MemoryConfig.h"
#include "tests/sdk/dialogs/SdkDialogFixture.h"
#include "tests/support/TempFolder.h"

namespace KV::test {
namespace {

// An adapter that keeps the test device it was given.
class DeviceSpy : public AdBase {
 public:
  // Needed only to make the adapter complete; the tests read the devices list.
  std::string ToString() const override { return "spy"; }
  void AddTestDevice(const std::string& deviceId) override { devices.push_back(deviceId); }
  std::vector<std::string> devices;
};

// The start-up over an asset folder that holds only the SDK settings record the test writes
// (status of the app-analytics check, test device), on a canvas of its own.
class AdLogicStartUp {
 public:
  explicit AdLogicStartUp(const std::string& settingsJson, uint64_t seed = 0x7e55a21e5eedULL) {
    // The record is written before the engine is built on the folder, so start-up finds it from
    // its first read on.
    std::filesystem::create_directories(assets.Path() + "/KVSdk");
    std::ofstream(assets.File("KVSdk/Settings.json")) << settingsJson;
    e = std::make_unique<engine::Engine>(
        engine::EngineConfig{.assetRoot = assets.Path(), .dataDir = data.Path(), .seed = seed});
    // Instance() takes no engine, so this one is made current before the manager is looked up.
    e->MakeCurrent();
    canvas = e->GetScene().CreateRectObject("Canvas");
    manager = AdLogicManager::Instance();
  }

  // The back-ends the analytics manager was given, by kind; empty until it was.
  std::vector<AnalyticsAbstract::Mode> Backends() const {
    std::vector<AnalyticsAbstract::Mode> modes;
    for (const auto& backend : AnalyticsManager::Instance()->analyticsList) modes.push_back(backend->GetMode());
    return modes;
  }

  // Members are destroyed in reverse order, so the engine goes before the two folders it works in.
  // Moving the folders below it would delete them under a living engine.
  test_support::TempFolder assets{"kv-adlogic-assets"};
  test_support::TempFolder data{"kv-adlogic-data"};
  std::unique_ptr<engine::Engine> e;
  engine::SceneObject* canvas = nullptr;
  AdLogicManager* manager = nullptr;
};

// The values are pasted into the JSON without escaping, so neither may contain a quote or a
// backslash.
std::string Settings(const std::string& status, const std::string& testDevice = "") {
  return R"({"isLogEnable": true, "remoteConfigMode": "EngineSettings", "appAnalyticsStatus": ")" + status +
         R"(", "adTestDevice": ")" + testDevice + R"("})";
}

bool SchedulerStarted() {
  // Find() may give null, which counts as not started.
  const AdScheduler* scheduler = AdScheduler::Find();
  return scheduler && scheduler->isInited;
}

// Gives the index of the first line that contains the fragment, or npos. As npos is the largest
// size_t, a missing line sorts after every line that was found.
size_t LineIndex(const engine::LogCapture& log, const std::string& fragment) {
  for (size_t i = 0; i < log.Lines().size(); ++i)
    if (log.Lines()[i].text.find(fragment) != std::string::npos) return i;
  return std::string::npos;
}

TEST(AdLogicManagerStartUpTest, SettingsAnalyticsConfigurationThenTheSchedulerAFrameAfterTheSeededCheck) {
  AdLogicStartUp run(Settings("Available"));
  engine::LogCapture log;
  // Set to something other than the value expected at the end, so that the later check proves
  // start-up changed it.
  AdSdk::REMOTECONFIG_MODE = RemoteMode::Firebase;
  // The delay depends on the seed alone, so the test can work out beforehand when the service will
  // answer.
  const float delay = AppAnalyticsDependencies::StandInDelay(run.e->Config().seed);
  ASSERT_GE(delay, AppAnalyticsDependencies::kMinDelay);
  ASSERT_LT(delay, AppAnalyticsDependencies::kMaxDelay);

  run.manager->Init(run.canvas);
  run.manager->Init(run.e->GetScene().CreateRectObject("Other"));  // a second call changes nothing
  EXPECT_EQ(run.manager->canvasGo, run.canvas);

  // Nothing starts before the service has answered.
  while (run.e->GetClock().Time() + 1.0 / 60.0 < delay) {
    // The loop condition looks one frame ahead, so each frame stepped here still ends before the
    // delay and the checks cannot land on the frame of the answer.
    run.e->Frame(1.0 / 60.0);
    ASSERT_TRUE(run.Backends().empty()) << "at " << run.e->GetClock().Time();
    ASSERT_FALSE(AdConfig::Instance()->isInit);
  }
  // Up to three frames absorb rounding at the boundary. The loop stops on the very frame in which
  // the back-ends appear, which the check that the scheduler has not started yet relies on.
  for (int i = 0; i < 3 && run.Backends().empty(); ++i) run.e->Frame(1.0 / 60.0);
  ASSERT_EQ(run.Backends(), (std::vector{AnalyticsAbstract::Mode::GA, AnalyticsAbstract::Mode::Firebase}));
  EXPECT_GE(run.e->GetClock().Time() + 1e-6, delay);
  EXPECT_TRUE(run.manager->FirebaseReady());
  EXPECT_TRUE(AnalyticsManager::Instance()->isReady);
  EXPECT_TRUE(AdConfig::Instance()->isInit);
  // The settings name the remote service, which has no address: the shipped document at once.
  EXPECT_EQ(AdSdk::REMOTECONFIG_MODE, RemoteMode::Local);
  const size_t ready = LineIndex(log, "FirebaseReady: True");
  const size_t analytics = LineIndex(log, "Init InitAnalytics");
  const size_t config = LineIndex(log, "Init AdConfig");
  // Finding this last line is enough: with the indices rising towards it, neither of the other two
  // can be npos.
  ASSERT_NE(config, std::string::npos);
  EXPECT_LT(ready, analytics);
  EXPECT_LT(analytics, config);

  // The scheduler starts in the next frame, not in the frame of the answer.
  EXPECT_FALSE(SchedulerStarted());
  run.e->Frame(1.0 / 60.0);
  EXPECT_TRUE(SchedulerStarted());
  // One line although Init was called twice and many frames have run since.
  EXPECT_EQ(log.Count("Init AdConfig"), 1);
}

TEST(AdLogicManagerStartUpTest, AServiceThatIsNotAvailableLeavesOutItsBackEndAndStartUpGoesOn) {
  // Only the exact text "Available" counts. A different case or an empty status is handled like a
  // missing service: the Firebase back-end is left out, GA stays and the scheduler still starts.
  struct Case {
    const char* status;
    bool ready;
  } cases[] = {{"Available", true}, {"UnavailableMissing", false}, {"available", false}, {"", false}};
  for (const Case& c : cases) {
    AdLogicStartUp run(Settings(c.status));
    engine::LogCapture log;
    run.manager->Init(run.canvas);
    // The upper bound of the delay is used, so the wait is long enough whatever the seed gives.
    run.e->StepSeconds(AppAnalyticsDependencies::kMaxDelay + 0.1);
    std::vector<AnalyticsAbstract::Mode> expected{AnalyticsAbstract::Mode::GA};
    if (c.ready) expected.push_back(AnalyticsAbstract::Mode::Firebase);
    EXPECT_EQ(run.Backends(), expected) << c.status;
    EXPECT_EQ(run.manager->FirebaseReady(), c.ready) << c.status;
    EXPECT_TRUE(SchedulerStarted()) << c.status;
    // With the empty status the fragment is just the fixed part of the message, so the error line
    // is still demanded.
    const bool errorLogged = log.Contains(std::string("Could not resolve all app-analytics dependencies: ") + c.status);
    EXPECT_EQ(errorLogged, !c.ready) << c.status;
  }
}

TEST(AdLogicManagerStartUpTest, TheFactoryMakesTheTableOfKeysAndHandsEachTheSettingsTestDevice) {
  AdLogicStartUp run(Settings("Available", "DEV-42"));
  engine::LogCapture log;
  // Maps the configuration key to the name the adapter reports. They differ in one case, "pnet",
  // whose adapter calls itself "pnet2"; that is why "pnet2" turns up among the unknown keys below.
  const std::map<std::string, std::string> made = {
      {"admob", "admob"}, {"admob2", "admob2"}, {"admob3", "admob3"}, {"admobm", "admobm"},
      {"fb", "fb"},       {"fb2", "fb2"},       {"fb3", "fb3"},       {"pnet", "pnet2"},
  };
  for (const auto& [key, name] : made) {
    std::unique_ptr<AdBase> item = run.manager->OnCreateAdItem(key);
    ASSERT_NE(item, nullptr) << key;
    EXPECT_EQ(item->ToString(), name);
    EXPECT_TRUE(log.Contains("adBase: " + name + ",AddTestDevice: DEV-42")) << key;
  }
  // Keys are matched exactly, including case and trailing spaces. "own" gives null here because no
  // maker has been set yet.
  for (const char* unknown : {"pnet2", "Admob", "own", "", "admob "})
    EXPECT_EQ(run.manager->OnCreateAdItem(unknown), nullptr) << unknown;

  // The cross-promotion unit comes from the library that hands its maker in.
  DeviceSpy* spy = nullptr;
  // The raw pointer lets the test see that the factory returns the very object the maker built. It
  // is valid only as long as the returned unique_ptr lives.
  run.manager->ownAdItem = [&spy] {
    auto item = std::make_unique<DeviceSpy>();
    spy = item.get();
    return item;
  };
  std::unique_ptr<AdBase> own = run.manager->OnCreateAdItem("own");
  ASSERT_EQ(own.get(), spy);
  EXPECT_EQ(spy->devices, std::vector<std::string>{"DEV-42"});
}

TEST(AdLogicManagerStartUpTest, WithoutATestDeviceNoAdapterIsGivenOne) {
  AdLogicStartUp run(Settings("Available"));
  run.manager->ownAdItem = [] { return std::make_unique<DeviceSpy>(); };
  std::unique_ptr<AdBase> own = run.manager->OnCreateAdItem("own");
  // The cast holds because the maker set above builds a DeviceSpy and the factory hands that
  // object on.
  EXPECT_TRUE(static_cast<DeviceSpy*>(own.get())->devices.empty());
}

// Each case calls one overload of Init and then a second one with another canvas and the skip flag
// set. If the later call won, the canvas would differ in every case and the flag in all but the
// last.
TEST(AdLogicManagerStartUpTest, EveryInitFormKeepsWhatItIsGivenAndTheFirstCallWins) {
  int notified = 0;
  struct Case {
    const char* form;
    std::function<void(AdLogicManager&, engine::SceneObject*)> init;
    bool skipNtf;
    bool hasCallback;
  } cases[] = {
      {"canvas", [](AdLogicManager& m, engine::SceneObject* c) { m.Init(c); }, false, false},
      {"delay", [](AdLogicManager& m, engine::SceneObject* c) { m.Init(c, 2.5f); }, false, false},
      {"callback", [&](AdLogicManager& m, engine::SceneObject* c) { m.Init(c, [&] { ++notified; }); }, false, true},
      {"skip", [](AdLogicManager& m, engine::SceneObject* c) { m.Init(c, true); }, true, false},
  };
  for (const Case& c : cases) {
    AdLogicStartUp run(Settings("Available"));
    c.init(*run.manager, run.canvas);
    run.manager->Init(run.e->GetScene().CreateRectObject("Later"), true);
    EXPECT_EQ(run.manager->canvasGo, run.canvas) << c.form;
    EXPECT_EQ(run.manager->initSkipNtf(), c.skipNtf) << c.form;
    // A std::function converts to true when it holds a target, so this tells whether a callback
    // was kept without calling it.
    EXPECT_EQ(static_cast<bool>(run.manager->notificationSettingCallback), c.hasCallback) << c.form;
    // The delay names the first wait only: the scheduler starts a frame after the check.
    run.e->StepSeconds(AppAnalyticsDependencies::kMaxDelay + 0.1);
    EXPECT_TRUE(SchedulerStarted()) << c.form;
  }
  // InitNotification replaces the callback only when it is given one.
  AdLogicStartUp run(Settings("Available"));
  run.manager->Init(run.canvas, [&] { ++notified; });
  run.manager->InitNotification(nullptr);
  ASSERT_TRUE(run.manager->notificationSettingCallback);
  // Adding 10 tells the outcomes apart: 10 means only the new callback ran, 1 that the old one
  // stayed, 11 that both ran. The count is shared with the loop above, so it also shows that
  // start-up did not run the callback there.
  run.manager->InitNotification([&] { notified += 10; });
  run.manager->notificationSettingCallback();
  EXPECT_EQ(notified, 10);
}

class AdLogicDialogTest : public SdkDialogTest {
 protected:
  // Runs before each test body, so the manager already has a canvas to fall back on when a dialog
  // is asked for without a parent.
  AdLogicDialogTest() { AdLogicManager::Instance()->Init(canvas); }

  // Feeds app_opts to AdConfig from memory and steps up to ten frames until it is ready. A failed
  // ASSERT leaves only this helper, not the test that called it.
  void Configure(const std::string& appOpts) {
    AdConfig::Instance()->Init({std::make_shared<MemoryConfig>(std::map<std::string, std::string>{{"app_opts", appOpts}})});
    for (int i = 0; i < 10 && !AdConfig::Instance()->ready; ++i) Frame();
    ASSERT_TRUE(AdConfig::Instance()->ready);
  }
  KVCommonMsgDialog* OpenBox() {
    KVCommonMsgDialog* box = canvas->GetComponentInChildren<KVCommonMsgDialog>();
    // A box that exists but is inactive counts as closed, so null means that none is on screen.
    return box && box->GetSceneObject()->ActiveInHierarchy() ? box : nullptr;
  }
};

TEST_F(AdLogicDialogTest, TheUpgradeBoxFollowsForceRedirectAndOkOpensTheUnescapedAddress) {
  // The value 3 gives a box with OK alone. Escaping keeps the address's own "=" out of the
  // key=value list: "%3Fid%3Dtess" comes out as "?id=tess".
  Configure("force_redirect=3;redirect_url=https%3A%2F%2Fstore.example.com%2Fapp%3Fid%3Dtess");
  AdLogicManager::Instance()->ShowUpgradeDialog(nullptr);  // none: the UI root Init kept
  Frames(2);
  KVCommonMsgDialog* box = OpenBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->uiTitle->text, "Upgrade");
  EXPECT_EQ(box->uiContent->text, "There is a New Version Available. \n Get new Version now!");
  ASSERT_EQ(box->buttons.size(), 1u);
  EXPECT_TRUE(box->buttons[0]->Press());
  Frames(30);
  EXPECT_EQ(opened, std::vector<std::string>{"https://store.example.com/app?id=tess"});
  EXPECT_EQ(OpenBox(), nullptr);
}

TEST_F(AdLogicDialogTest, WithCancelAndOkCancelOnlyClosesTheBox) {
  // The value 2 gives two buttons, Cancel first and OK second.
  Configure("force_redirect=2;redirect_url=https://store.example.com/tess");
  AdLogicManager::Instance()->ShowUpgradeDialog(canvas);
  Frames(2);
  KVCommonMsgDialog* box = OpenBox();
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->buttons.size(), 2u);
  EXPECT_TRUE(box->buttons[0]->Press());  // Cancel
  Frames(30);
  EXPECT_EQ(OpenBox(), nullptr);
  EXPECT_TRUE(opened.empty());
}

// Only 2 and 3 open the box. The tests below cover the values around them, a missing key and a
// text that is no number, each of which must leave the screen empty.
TEST_F(AdLogicDialogTest, NoUpgradeBoxForOtherValuesOrBeforeTheConfigurationIsReady) {
  AdLogicManager::Instance()->ShowUpgradeDialog(canvas);  // no source yet
  Frames(2);
  EXPECT_EQ(OpenBox(), nullptr);
  for (const char* opts : {"force_redirect=0;redirect_url=x", "force_redirect=1;redirect_url=x", "redirect_url=x",
                           "force_redirect=4", "force_redirect=three"}) {
    Relaunch();
    // The constructor's Init belongs to the run before the relaunch, so it is repeated before each
    // configuration.
    AdLogicManager::Instance()->Init(canvas);
    Configure(opts);
    AdLogicManager::Instance()->ShowUpgradeDialog(canvas);
    Frames(2);
    EXPECT_EQ(OpenBox(), nullptr) << opts;
  }
}

TEST_F(AdLogicDialogTest, AQuitRequestOpensThePlainWindowClosesItWhenAskedAgainAndWaitsBehindOtherDialogs) {
  AdLogicManager* manager = AdLogicManager::Instance();
  EXPECT_TRUE(manager->CanShowQuit());
  manager->OnShowQuitDialog(nullptr);
  Frames(2);
  ASSERT_TRUE(manager->IsQuitDialogActive());
  EXPECT_FALSE(manager->CanShowQuit());  // the quit window itself is a floating dialog

  // With any floating dialog up, the request does nothing, even to the quit window.
  manager->OnShowQuitDialog(nullptr);
  // Long enough for a closing window to be gone, so finding it still active means that the second
  // request did not close it.
  Frames(30);
  EXPECT_TRUE(manager->IsQuitDialogActive());
  // Closes the quit window and tells whether there was one: true here, false when called again
  // below.
  EXPECT_TRUE(manager->CloseSelfAdDialog());
  Frames(30);
  EXPECT_FALSE(manager->IsQuitDialogActive());
  EXPECT_TRUE(manager->CanShowQuit());
  EXPECT_FALSE(manager->CloseSelfAdDialog());

  // This box is left open on purpose, so that the quit request after it meets a floating dialog
  // that is not its own.
  KVCommonMsgDialog::Show("Note", "text", [] {}, canvas);
  Frames(2);
  EXPECT_FALSE(manager->CanShowQuit());
  manager->OnShowQuitDialog(nullptr);
  Frames(2);
  EXPECT_FALSE(manager->IsQuitDialogActive());
}

}  // namespace
}  // namespace KV::test
