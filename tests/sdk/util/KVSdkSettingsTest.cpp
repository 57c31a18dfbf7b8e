/*
 * Follows the settings record from the engine's asset root to the object that Instance returns.
 * Each loading test first builds an engine, either with its default assets or with a root holding
 * a prepared record, and then asks for the instance. A record that cannot be read gives null and
 * one error line, while a single bad field only falls back to its default. Parse and LogInfo are
 * also tested directly, without an engine.
 */
#include "sdk/util/KVSdkSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"
#include "sdk/util/KVLog.h"
#include "tests/support/TempFolder.h"

namespace KV {
namespace {

engine::EngineConfig AssetsAt(const std::string& root) {
  engine::EngineConfig config;
  config.assetRoot = root;
  return config;
}

TEST(KVSdkSettingsTest, ShippedRecordTurnsLoggingOnWithTheDefaultSource) {
  engine::Engine e;
  const KVSdkSettings* s = KVSdkSettings::Instance();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->isLogEnable);
  EXPECT_EQ(s->remoteConfigMode, RemoteMode::EngineSettings);
  // The same pointer comes back, so a record that was read successfully is kept.
  EXPECT_EQ(KVSdkSettings::Instance(), s);
}

TEST(KVSdkSettingsTest, MissingOrUnreadableRecordIsLoggedAndAnswersNone) {
  struct Case {
    const char* folder;
    const char* reason;
  } cases[] = {
      {"absent", "was not found"},
      {"garbage", "parse error"},
      {"array", "not a JSON object"},
      // The library throws another kind of error for a number beyond a double: it once ended the game.
      {"overflow", "number overflow"},
  };
  for (const auto& c : cases) {
    // The engine lives for one pass of the loop, so each folder is read by a new engine and
    // nothing carries over from the case before.
    engine::Engine e(AssetsAt(std::string(TESS_TEST_DATA) + "/" + c.folder));
    engine::LogCapture log;
    EXPECT_EQ(KVSdkSettings::Instance(), nullptr) << c.folder;
    ASSERT_EQ(log.Lines().size(), 1u) << c.folder;
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    // rfind with position 0 can only match at the very start, which makes this a test for the
    // prefix.
    EXPECT_EQ(log.Lines()[0].text.rfind("Error getting Settings: ", 0), 0u) << log.Lines()[0].text;
    EXPECT_NE(log.Lines()[0].text.find(c.reason), std::string::npos) << log.Lines()[0].text;
    // Not held: the next access reads the resource again.
    EXPECT_EQ(KVSdkSettings::Instance(), nullptr);
    // Two accesses give two lines: a failure is reported each time, not just once.
    EXPECT_EQ(log.Count("Error getting Settings: "), 2);
  }
}

// A record with a member nested 100,000 deep and a second member after it (about 200 KB): refused
// before the JSON library builds anything, named in one short line, and no settings this run.
TEST(KVSdkSettingsTest, ADeeplyNestedRecordIsRefusedWithAShortLine) {
  // Declared before the engine, so the folder outlives it.
  test_support::TempFolder assets("tess-settings");
  std::filesystem::create_directories(assets.File("KVSdk"));
  // The stream is a temporary that closes at the end of this statement, so the whole record is on
  // disk before the engine looks for it.
  std::ofstream(assets.File("KVSdk/Settings.json"))
      << R"({"installedPackages": )" << std::string(100000, '[') << std::string(100000, ']')
      << R"(, "isLogEnable": true})";
  engine::Engine e(AssetsAt(assets.Path()));
  engine::LogCapture log;
  EXPECT_EQ(KVSdkSettings::Instance(), nullptr);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
  EXPECT_EQ(log.Lines()[0].text,
            "Error getting Settings: nested deeper than 64 levels; it begins {\"installedPackages\": [[... "
            "(KVSdk/Settings)");
}

// A field of the wrong type costs only that field: the test device and the channel from the same
// record are still read, and each rejected field is named in the log.
TEST(KVSdkSettingsTest, WrongTypedFieldsKeepTheirDefaults) {
  engine::Engine e(AssetsAt(std::string(TESS_TEST_DATA) + "/mixed"));
  engine::LogCapture log;
  const KVSdkSettings* s = KVSdkSettings::Instance();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->adTestDevice, "TEST-DEVICE-1");
  EXPECT_FALSE(s->isLogEnable);  // "yes" is not a bool
  EXPECT_EQ(s->remoteConfigMode, RemoteMode::Local);
  EXPECT_TRUE(s->isAdmobOpenbidding);
  EXPECT_EQ(s->umengAppKey, "");
  EXPECT_EQ(s->umengChannel, "beta");
  EXPECT_TRUE(log.Contains("isLogEnable is not a bool"));
  EXPECT_TRUE(log.Contains("umengAppKey is not a text"));
}

// Names are case-sensitive, so "firebase" is unknown and gives the default, EngineSettings, as do
// the number 9 and a missing member. 0 is a real mode and is kept as Undefine. Parse succeeds in
// all of these cases.
TEST(KVSdkSettingsTest, RemoteModeByNameOrNumber) {
  struct Case {
    const char* json;
    RemoteMode mode;
  } cases[] = {
      {R"({"remoteConfigMode": "Firebase"})", RemoteMode::Firebase},
      {R"({"remoteConfigMode": 0})", RemoteMode::Undefine},
      {R"({"remoteConfigMode": 9})", RemoteMode::EngineSettings},
      {R"({"remoteConfigMode": "firebase"})", RemoteMode::EngineSettings},
      {R"({})", RemoteMode::EngineSettings},
  };
  for (const auto& c : cases) {
    // A new object per case, so the mode can come only from this text or from the default.
    KVSdkSettings s;
    std::string error;
    ASSERT_TRUE(KVSdkSettings::Parse(c.json, s, error)) << c.json;
    EXPECT_EQ(s.remoteConfigMode, c.mode) << c.json;
  }
}

// Flags are printed as True or False and the mode by its name. The last two values are the
// defaults, as the test does not set them.
TEST(KVSdkSettingsTest, LogInfoLine) {
  KVSdkSettings s;
  s.adTestDevice = "dev";
  s.umengAppKey = "key";
  s.umengChannel = "ch";
  s.isLogEnable = true;
  engine::LogCapture log;
  s.LogInfo();
  EXPECT_TRUE(log.Contains("[KV] adTestDevice : dev , umengAppKey : key , umengChannel : ch , isLogEnable : True , "
                           "remoteConfigMode : EngineSettings , isAdmobOpenbidding : False"));
}

}  // namespace
}  // namespace KV
