/*
 * Pins down how the device helpers behave off Android: queries answer false and actions do
 * nothing, without a log line. Bad input is still reported there.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "sdk/util/DeviceUtils.h"
#include "sdk/util/KVAndroidPlatformUtils.h"
#include "sdk/util/KVAndroidUtils.h"
#include "sdk/util/Utils.h"

namespace KV {
namespace {

TEST(PlatformTest, AndroidCallsAnswerFalseAndStaySilentElsewhere) {
  engine::LogCapture log;
  KVAndroidPlatformUtils platform;
  // Calling through the base class checks that the override is the one reached.
  PlatformUtilsAbstract& abstract = platform;
  EXPECT_FALSE(abstract.IsPackageInstalled("com.example.other"));
  EXPECT_FALSE(KVAndroidUtils::IsTabletDevice());
  EXPECT_FALSE(DeviceUtils::IsTablet());
  EXPECT_FALSE(Utils::IsTabletDevice());
  KVAndroidUtils::OpenGooglePlayAppDetail("com.example.other");
  Utils::SentToBack();
  EXPECT_TRUE(log.Lines().empty());
}

// The empty name is reported even where no store can open, unlike the valid name in the test
// above, which stays silent.
TEST(PlatformTest, StorePageWithoutAPackageIsAnError) {
  engine::LogCapture log;
  KVAndroidUtils::OpenGooglePlayAppDetail("");
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
  EXPECT_TRUE(log.Contains("[KV] OpenGooglePlayAppDetail error! packageName IsNullOrEmpty!"));
}

}  // namespace
}  // namespace KV
