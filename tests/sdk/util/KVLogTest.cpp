/*
 * Covers the log front end from line format to delivery: the flag decides which levels pass,
 * SetLogType sets that flag together with the engine logger's switch, and allowed lines arrive in
 * the engine log. The fixture captures engine lines during each test and afterwards restores both
 * pieces of shared state, so the tests can run in any order.
 */
#include "sdk/util/KVLog.h"

#include <gtest/gtest.h>

#include <cctype>

#include "engine/base/Log.h"

namespace KV {
namespace {

// KVLog and the engine logger are process-wide: every test leaves them as it found them.
class KVLogTest : public ::testing::Test {
 protected:
  // 15 is 1 + 2 + 4 + 8, all four level bits. Without this reset, a test that ends with
  // Enable_None would silence the tests that run after it.
  void TearDown() override {
    KVLog::flag = 15;
    engine::Log::SetEnabled(true);
  }
  engine::LogCapture capture;
};

// "yyyy-MM-dd HH:mm:ss " with digits where the pattern has 9.
bool HasTimeStampPrefix(const std::string& line) {
  const std::string pattern = "9999-99-99 99:99:99 ";
  if (line.size() < pattern.size()) return false;
  for (size_t i = 0; i < pattern.size(); ++i) {
    // The cast is needed because isdigit is undefined for a negative char.
    const bool digit = std::isdigit(static_cast<unsigned char>(line[i])) != 0;
    // A 9 in the pattern asks for a digit; any other character must match exactly. Only the shape
    // is checked, so a month of 99 would pass.
    if (pattern[i] == '9' ? !digit : line[i] != pattern[i]) return false;
  }
  return true;
}

TEST_F(KVLogTest, LineIsLocalTimeTagBlankText) {
  const std::string line = KVLog::Format("[KV.AdSdk]", "[2094] ready");
  EXPECT_TRUE(HasTimeStampPrefix(line)) << line;
  // The time stamp takes 20 characters: 10 for the date, 8 for the time and a blank after each.
  EXPECT_EQ(line.substr(20), "[KV.AdSdk] [2094] ready");
}

TEST_F(KVLogTest, IsAllowNeedsEveryBitOfThePermission) {
  struct Case {
    int32_t flag, permission;
    bool allowed;
  } cases[] = {
      {0, KVLog::Enable_None, true},  // 0 has no bit to miss
      {0, KVLog::Enable_Debug, false},
      {15, KVLog::Enable_Error, true},
      {15, KVLog::Enable_ALL, false},  // 16 is not one of the four level bits
      {KVLog::Enable_Info | KVLog::Enable_Error, KVLog::Enable_Info | KVLog::Enable_Error, true},
      {KVLog::Enable_Info, KVLog::Enable_Info | KVLog::Enable_Error, false},
  };
  for (const auto& c : cases) {
    KVLog::flag = c.flag;
    EXPECT_EQ(KVLog::IsAllow(c.permission), c.allowed) << "flag " << c.flag << " permission " << c.permission;
  }
}

TEST_F(KVLogTest, SetLogTypeSetsFlagAndEngineLogger) {
  struct Case {
    int32_t logType, flag;
    bool engineOn;
  } cases[] = {
      {KVLog::Enable_ALL, 15, true},
      {KVLog::Enable_None, 0, false},
      {KVLog::Enable_Error, 8, true},
      {KVLog::Enable_Warning | KVLog::Enable_Error, 12, true},
  };
  for (const auto& c : cases) {
    // Starting from the opposite state means a case passes only if SetLogType really switches the
    // engine logger.
    engine::Log::SetEnabled(!c.engineOn);
    KVLog::SetLogType(c.logType);
    EXPECT_EQ(KVLog::flag, c.flag) << "logType " << c.logType;
    EXPECT_EQ(engine::Log::Enabled(), c.engineOn) << "logType " << c.logType;
  }
  // Enable_ALL is stored as 15, not as its own value, which is why a single level such as Debug is
  // then allowed.
  KVLog::SetLogType(KVLog::Enable_ALL);
  EXPECT_TRUE(KVLog::IsAllow(KVLog::Enable_Debug));
}

TEST_F(KVLogTest, LevelsGoToTheirEngineChannelsWhenAllowed) {
  KVLog::Debug("d");
  KVLog::Info("[KV.ANALYTICS]", "i");
  KVLog::Warning("w");
  KVLog::Error("e");
  ASSERT_EQ(capture.Lines().size(), 4u);
  // Debug and Info share the engine's Info channel, so the level alone does not tell them apart.
  EXPECT_EQ(capture.Lines()[0].level, engine::LogLevel::Info);
  EXPECT_EQ(capture.Lines()[1].level, engine::LogLevel::Info);
  EXPECT_NE(capture.Lines()[1].text.find(" [KV.ANALYTICS] i"), std::string::npos);
  EXPECT_EQ(capture.Lines()[2].level, engine::LogLevel::Warning);
  EXPECT_EQ(capture.Lines()[3].level, engine::LogLevel::Error);
  // A call without a tag gets [KV].
  EXPECT_NE(capture.Lines()[3].text.find(" [KV] e"), std::string::npos);
}

TEST_F(KVLogTest, DisallowedLevelsAreDropped) {
  KVLog::SetLogType(KVLog::Enable_Warning | KVLog::Enable_Error);
  KVLog::Debug("quiet debug");
  KVLog::Info("quiet info");
  KVLog::Warning("loud warning");
  EXPECT_FALSE(capture.Contains("quiet"));
  EXPECT_TRUE(capture.Contains("loud warning"));
}

// The game's own line vanishes as well, because Enable_None turns off the engine logger itself and
// not just the SDK's levels.
TEST_F(KVLogTest, NoneSilencesTheWholeEngineLog) {
  KVLog::SetLogType(KVLog::Enable_None);
  engine::Log::Info("game line");
  KVLog::Error("sdk line");
  EXPECT_TRUE(capture.Lines().empty());
}

}  // namespace
}  // namespace KV
