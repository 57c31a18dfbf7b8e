/*
 * Checks how ad simulation profiles are read, first from JSON text through Parse and then by name
 * from the asset folder through Load. Bad single values fall back quietly, while unusable text or
 * names fail and, for Load, fill the error string.
 */
#include <gtest/gtest.h>

#include "engine/adnet/sim/SimProfile.h"
#include "engine/resources/Resources.h"

namespace {

using engine::adnet::SimProfile;

// The default block applies to all three networks, then each network's own block overrides single
// values. Network b replaces its fill rate and latency but keeps the inherited 0.25 for double
// callbacks. A latency given as one number sets both ends of the range.
TEST(SimProfileTest, NetworksStartFromTheDefaultAndTakeTheirOwnValues) {
  SimProfile p;
  std::string error;
  ASSERT_TRUE(SimProfile::Parse(R"({"default": {"fill_rate": 0.5, "load_latency": [1, 3],
      "faults": {"double_callback": 0.25}}, "b": {"fill_rate": 0.1, "load_latency": 2},
      "c": {"supported": false}})", p, error));
  EXPECT_DOUBLE_EQ(p.a.fillRate, 0.5);
  EXPECT_DOUBLE_EQ(p.a.latencyMin, 1);
  EXPECT_DOUBLE_EQ(p.a.latencyMax, 3);
  EXPECT_DOUBLE_EQ(p.b.fillRate, 0.1);
  EXPECT_DOUBLE_EQ(p.b.latencyMin, 2);
  EXPECT_DOUBLE_EQ(p.b.latencyMax, 2);
  EXPECT_DOUBLE_EQ(p.b.faults.doubleCallback, 0.25);
  EXPECT_FALSE(p.c.supported);
  EXPECT_TRUE(p.a.supported);
}

// Parse still succeeds here, because each bad value is dropped alone. The latency pair [3, 1] is
// reversed, so both ends keep their defaults.
TEST(SimProfileTest, ValuesOfTheWrongTypeOrOutOfRangeKeepTheirDefaults) {
  SimProfile p;
  std::string error;
  ASSERT_TRUE(SimProfile::Parse(R"({"default": {"fill_rate": 1.5, "watch_to_end": "all",
      "load_latency": [3, 1], "video_seconds": -2, "faults": {"load_hang": -0.1, "other_thread": 2}}})", p, error));
  const engine::adnet::SimNetworkProfile defaults;
  EXPECT_DOUBLE_EQ(p.a.fillRate, defaults.fillRate);
  EXPECT_DOUBLE_EQ(p.a.watchToEnd, defaults.watchToEnd);
  EXPECT_DOUBLE_EQ(p.a.latencyMin, defaults.latencyMin);
  EXPECT_DOUBLE_EQ(p.a.latencyMax, defaults.latencyMax);
  EXPECT_DOUBLE_EQ(p.a.videoSeconds, defaults.videoSeconds);
  EXPECT_DOUBLE_EQ(p.a.faults.loadHang, 0);
  EXPECT_DOUBLE_EQ(p.a.faults.otherThread, 0);
  // Text that is valid JSON but not an object fails, as does text that is not JSON.
  EXPECT_FALSE(SimProfile::Parse("[1, 2]", p, error));
  EXPECT_FALSE(SimProfile::Parse("{not json", p, error));
}

TEST(SimProfileTest, ANameOnlyPicksAProfileOfTheFolder) {
  const engine::Resources resources(TESS_ASSET_DIR);
  for (const char* bad : {"../KVSdk/Settings", "/etc/passwd", "good.json", "", "a b"}) {
    std::string error;
    EXPECT_FALSE(SimProfile::Load(resources, bad, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
  std::string error;
  // A well-formed name without a file fails too, and its error names the path that was looked up.
  EXPECT_FALSE(SimProfile::Load(resources, "no-such-profile", error));
  EXPECT_NE(error.find("AdSim/no-such-profile"), std::string::npos);
}

TEST(SimProfileTest, EveryShippedProfileLoads) {
  const engine::Resources resources(TESS_ASSET_DIR);
  for (const char* name : {"good", "typical", "nofill", "slow", "storm"}) {
    std::string error;
    auto p = SimProfile::Load(resources, name, error);
    ASSERT_TRUE(p) << name << ": " << error;
    EXPECT_EQ(p->name, name);
    EXPECT_FALSE(p->description.empty()) << name;
  }
  std::string error;
  auto storm = SimProfile::Load(resources, "storm", error);
  EXPECT_GT(storm->c.faults.otherThread, 0);
  EXPECT_DOUBLE_EQ(SimProfile::Load(resources, "nofill", error)->b.fillRate, 0);
}

}  // namespace
