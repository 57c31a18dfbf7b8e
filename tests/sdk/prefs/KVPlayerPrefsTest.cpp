/*
 * Checks the SDK's settings helpers against the engine store beneath them. The helpers are static
 * and work on the current engine, so the fixture keeps one alive on a temporary folder, and Store
 * gives the raw values behind the helpers. Records are kept as JSON text under a string key; one
 * that cannot be read loads as none, and its text is copied to a second key. The last test stands
 * outside the fixture because it needs no engine to exist.
 */
#include "sdk/prefs/KVPlayerPrefs.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "sdk/analytics/GaCustomDimension.h"
#include "sdk/dialogs/GDPRConfirm.h"
#include "sdk/prefs/KVPrefsKeys.h"
#include "sdk/prefs/KVSerialization.h"
#include "tests/support/TempFolder.h"

namespace KV {
namespace {

using Consent = GDPRConfirm;

class KVPlayerPrefsTest : public ::testing::Test {
 protected:
  engine::PlayerPrefs& Store() { return engine.Get<engine::PlayerPrefs>(); }

  // Declared before the engine, whose initialiser reads the path. Members are destroyed in reverse
  // order, so the engine is gone before the folder.
  test_support::TempFolder folder{"kv-prefs"};
  engine::Engine engine{engine::EngineConfig{.dataDir = folder.Path()}};
};

TEST_F(KVPlayerPrefsTest, BoolIsExactlyTheIntOne) {
  struct Case {
    std::optional<int> stored;
    bool defaultValue;
    bool expected;
  };
  // Only 1 reads as true. With 2 or -1 stored and a default of true the answer is still false, so
  // the default applies only when the key is absent.
  const Case cases[] = {
      {1, false, true}, {0, true, false}, {2, true, false}, {-1, true, false},
      {std::nullopt, true, true}, {std::nullopt, false, false},
  };
  for (const Case& c : cases) {
    // Clears the value of the case before, or the cases with nothing stored would read it.
    Store().DeleteKey("flag");
    if (c.stored) Store().SetInt("flag", *c.stored);
    EXPECT_EQ(KVPlayerPrefs::GetBool("flag", c.defaultValue), c.expected)
        << "stored " << (c.stored ? std::to_string(*c.stored) : "nothing") << ", default " << c.defaultValue;
  }
  KVPlayerPrefs::SaveBool("flag", true);
  EXPECT_EQ(Store().GetInt("flag"), 1);
}

TEST_F(KVPlayerPrefsTest, EveryWriteIsFlushedAtOnce) {
  KVPlayerPrefs::SaveInt(KVPrefsKeys::AgeGateAge, 16);
  KVPlayerPrefs::SaveString(KVPrefsKeys::FirstGameLogin, "1700000000");
  KVPlayerPrefs::SaveBool(KVPrefsKeys::IsTablet, true);
  // A second store on the same file sees only what was committed.
  engine::PlayerPrefs outside(folder.Path());
  EXPECT_EQ(outside.GetInt(KVPrefsKeys::AgeGateAge), 16);
  EXPECT_EQ(outside.GetString(KVPrefsKeys::FirstGameLogin), "1700000000");
  // A bool has no form of its own in the store: true is kept as the int 1.
  EXPECT_EQ(outside.GetInt(KVPrefsKeys::IsTablet), 1);
  EXPECT_EQ(KVPlayerPrefs::GetString("missing", "dflt"), "dflt");
  EXPECT_EQ(KVPlayerPrefs::GetInt("missing", 7), 7);
}

TEST_F(KVPlayerPrefsTest, RecordsRoundTripInTheEngineForm) {
  engine::LogCapture log;
  KVPlayerPrefs::SaveJsonData(KVPrefsKeys::GDPRConfirm, Consent{.firstShow = false, .agree = true});
  EXPECT_EQ(Store().GetString(KVPrefsKeys::GDPRConfirm), R"({"firstShow":false,"agree":true})");
  EXPECT_TRUE(log.Contains(R"([KV] Save name: GDPRConfirm , value : {"firstShow":false,"agree":true})"));

  auto back = KVPlayerPrefs::Load<Consent>(KVPrefsKeys::GDPRConfirm);
  ASSERT_TRUE(back);
  EXPECT_FALSE(back->firstShow);
  EXPECT_TRUE(back->agree);

  GaCustomDimension dims;
  dims.customDimension02 = {"level_3", "ads_off"};
  // The first record went through SaveJsonData and Load, this one goes through Save and
  // LoadFromJson, so both pairs have to handle the same JSON form.
  KVPlayerPrefs::Save(KVPrefsKeys::CustomDimension, dims);
  auto dimsBack = KVPlayerPrefs::LoadFromJson<GaCustomDimension>(KVPrefsKeys::CustomDimension);
  ASSERT_TRUE(dimsBack);
  // Only the second list was filled, so the first must come back empty rather than missing or
  // mixed up with it.
  EXPECT_TRUE(dimsBack->customDimension01.empty());
  EXPECT_EQ(dimsBack->customDimension02, dims.customDimension02);
}

TEST_F(KVPlayerPrefsTest, AbsentEmptyOrUnreadableRecordsAreNone) {
  EXPECT_FALSE(KVPlayerPrefs::LoadFromJson<Consent>("RateCtrlSaveDate"));
  // An empty string counts as no record, just like an absent key, and not as an unreadable one.
  Store().SetString("RateCtrlSaveDate", "");
  EXPECT_FALSE(KVPlayerPrefs::LoadFromJson<Consent>("RateCtrlSaveDate"));

  engine::LogCapture log;
  Store().SetString("RateCtrlSaveDate", R"({"agree":"yes"})");
  EXPECT_FALSE(KVPlayerPrefs::LoadFromJson<Consent>("RateCtrlSaveDate"));
  EXPECT_TRUE(log.Contains("RateCtrlSaveDate")) << "an unreadable record is logged";
  EXPECT_EQ(Store().GetString("RateCtrlSaveDate.unreadable"), R"({"agree":"yes"})") << "and kept for support";

  // Nested so deep that reading it used to overflow the stack.
  const std::string deep = R"({"agree":)" + std::string(100000, '[') + std::string(100000, ']') + R"(,"firstShow":true})";
  Store().SetString("RateCtrlSaveDate", deep);
  EXPECT_FALSE(KVPlayerPrefs::LoadFromJson<Consent>("RateCtrlSaveDate"));
  EXPECT_TRUE(log.Contains("RateCtrlSaveDate , FromJson error: nested deeper than 64"));
  // The copy from the earlier failure is overwritten, so the key holds only the latest unreadable
  // text.
  EXPECT_EQ(Store().GetString("RateCtrlSaveDate.unreadable"), deep);
  // Only the two refused texts are counted; the loads of the absent and the empty record added
  // nothing.
  EXPECT_EQ(Store().GetInt("UnreadableRecordCount"), 2);
}

TEST_F(KVPlayerPrefsTest, WrappersCarryAListOrADictionaryInsideARecord) {
  // The wrapper puts the list under a "target" member, because the outermost value of a record has
  // to be an object.
  KVPlayerPrefs::Save("list", KVSerialization<int>({3, 1, 2}));
  EXPECT_EQ(Store().GetString("list"), R"({"target":[3,1,2]})");
  EXPECT_EQ(KVPlayerPrefs::Load<KVSerialization<int>>("list")->ToList(), (std::vector<int>{3, 1, 2}));

  KVPlayerPrefs::Save("dict", KVSerialization<std::string, int>({{"a", 1}, {"b", 2}}));
  // A dictionary becomes two parallel lists matched by index, so "a" at 0 belongs to 1 and "b" at
  // 1 belongs to 2.
  EXPECT_EQ(Store().GetString("dict"), R"({"keys":["a","b"],"values":[1,2]})");
  using Dictionary = KVSerialization<std::string, int>;
  EXPECT_EQ(KVPlayerPrefs::Load<Dictionary>("dict")->ToDictionary(), (std::map<std::string, int>{{"a", 1}, {"b", 2}}));

  // Lists of different lengths pair up as far as both go.
  Store().SetString("dict", R"({"keys":["a","b","c"],"values":[5]})");
  // Three keys and one value make one pair; "b" and "c" have no partner and are dropped.
  EXPECT_EQ(KVPlayerPrefs::Load<Dictionary>("dict")->ToDictionary(), (std::map<std::string, int>{{"a", 5}}));
}

// A plain TEST, since the fixture would construct an engine. Without one a write is logged and
// dropped, so the read of "x" gives the default 4 and not the 1 just passed in.
TEST(KVPlayerPrefsNoEngine, ReadsDefaultsAndDropsWrites) {
  // Engines register as current on construction; keep none alive here.
  ASSERT_EQ(engine::Engine::Current(), nullptr);
  engine::LogCapture log;
  KVPlayerPrefs::SaveInt("x", 1);
  EXPECT_EQ(KVPlayerPrefs::GetInt("x", 4), 4);
  EXPECT_TRUE(log.Contains("no engine"));
}

}  // namespace
}  // namespace KV
