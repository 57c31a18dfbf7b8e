/*
 * Runs the promotion list through the real downloader and checks how a campaign document turns
 * into offers. Init fetches the document, its entries become campaigns, and their pictures land in
 * the data folder under the digests of their URLs; interstitials are then taken in rotation, while
 * a lookup by package leaves the order alone. Routes are served before Init, which takes effect
 * once per launch, and frames are stepped before the list is read. A relaunch replaces the engine
 * but keeps the folder, which is how cached pictures are told from fetched ones. Entry parsing is
 * tested without an engine.
 */
#include "sdk/promo/SelfAd.h"

#include <gtest/gtest.h>

#include "sdk/promo/PackageInstalledUtils.h"
#include "sdk/util/Md5.h"
#include "tests/sdk/promo/PromoFixture.h"

namespace KV::test {
namespace {

// Three apps of the maker, each with an icon and two portrait pictures, in a document whose
// entries name their packages.
constexpr const char* kDocument = R"({
  "icon": ["gems.png,2,com.maker.gems", "words.png,1,com.maker.words", "drift.png,5,com.maker.drift"],
  "app": [
    {"portrait_pic": ["gems_1.png,3", "gems_2.png,1"], "url": "https://store.example/gems", "priority": 1,
     "id": "com.maker.gems", "title": "Gem Rush", "desc": "Match gems", "reward": 5},
    {"portrait_pic": ["words_1.png,1", "words_2.png,1"], "url": "market://details?id=com.maker.words",
     "priority": 2, "id": "com.maker.words", "title": "Word Nest", "desc": "Find words", "reward": 0},
    {"portrait_pic": ["drift_1.png,1", "drift_2.png,2"], "url": "https://store.example/drift", "priority": 3,
     "id": "com.maker.drift", "title": "Drift Lines", "desc": "Race", "reward": 1}
  ]})";

// These names must match kDocument: the tests walk the two arrays to serve, count and compare
// files, so a picture added to the document alone would have no route and would never load.
const char* const kPictures[] = {"gems_1.png", "gems_2.png", "words_1.png", "words_2.png", "drift_1.png", "drift_2.png"};
const char* const kIcons[] = {"gems.png", "words.png", "drift.png"};

class SelfAdTest : public PromoTest {
 protected:
  // Icons and portrait pictures differ in size and colour, so comparing a cached file's bytes
  // would reveal one stored in place of the other.
  void ServeCampaigns(const std::string& document = kDocument) {
    Serve(kConf, document);
    for (const char* name : kIcons) Serve(std::string(kIcon) + name, SolidPng(4, 4, 10, 200, 90));
    for (const char* name : kPictures) Serve(std::string(kPic) + name, SolidPng(9, 16, 40, 60, 200));
  }
  std::vector<std::string> Ids(const std::vector<SelfAdCampaignPtr>& list) {
    std::vector<std::string> ids;
    for (const auto& c : list) ids.push_back(c ? c->id : "none");
    return ids;
  }
  // Taking an interstitial moves the rotation on, so every successful call changes what the next
  // one returns and the order GetAllAds gives.
  std::string Next(bool portrait = true) {
    SelfAdCampaignPtr c = Promo().GetInterstitial(portrait);
    return c ? c->id : "none";
  }
  // The size check covers the frames before the document has arrived, when the loop would accept
  // an empty list. Tests in which some campaign lacks an icon or picture cannot wait on this, and
  // wait for the list's size and Settle() instead.
  bool AllLoaded() {
    if (Promo().selfAdUnitList.size() < 3) return false;
    for (const auto& c : Promo().selfAdUnitList)
      if (!c->IsIconLoaded() || !c->IsPortraitLoaded()) return false;
    return true;
  }
};

// The document's order, which holds until the first interstitial is taken.
const std::vector<std::string> kAll{"com.maker.gems", "com.maker.words", "com.maker.drift"};

TEST_F(SelfAdTest, TheCampaignsArriveAreCachedAndASecondStartAsksOnlyForTheDocument) {
  ServeCampaigns();
  InitPromo();
  EXPECT_TRUE(Promo().isInit);
  ASSERT_TRUE(StepUntil([&] { return AllLoaded(); }));
  ASSERT_TRUE(Settle());

  EXPECT_EQ(Ids(Promo().GetAllAds()), kAll);
  const SelfAdCampaign& gems = *Promo().selfAdUnitList[0];
  EXPECT_EQ(gems.url, "https://store.example/gems");
  EXPECT_EQ(gems.title, "Gem Rush");
  EXPECT_EQ(gems.desc, "Match gems");
  EXPECT_EQ(gems.reward, 5);
  ASSERT_EQ(gems.assetsPortrait.size(), 2u);
  // The number behind the comma is the priority: "gems_1.png,3" gives 3, and the icon entry
  // "gems.png,2,com.maker.gems" gives 2.
  EXPECT_EQ(gems.assetsPortrait[0]->priority, 3);
  EXPECT_EQ(gems.assetsIcon[0]->priority, 2);
  EXPECT_EQ(Hits(kConf), 1);
  for (const char* name : kPictures) {
    const std::string url = Url(std::string(kPic) + name);
    EXPECT_EQ(Hits(std::string(kPic) + name), 1) << name;
    EXPECT_EQ(ReadAll(folder.File(Md5Hex(url))), SolidPng(9, 16, 40, 60, 200)) << name;
  }
  for (const char* name : kIcons) EXPECT_EQ(Hits(std::string(kIcon) + name), 1) << name;
  // Three icons and six portrait pictures make nine; a document stored under a digest name would
  // make it ten.
  EXPECT_EQ(FilesInData().size(), 9u) << "nine pictures and nothing else";

  // The routes and the data folder survive this, but the counts restart at zero, so the hits below
  // belong to the second start alone.
  Relaunch();
  InitPromo();
  // Waits for the list alone. StepUntil tests its condition before each frame, so the loop below
  // sees the campaigns as they were right after the frame that built them.
  ASSERT_TRUE(StepUntil([&] { return Promo().selfAdUnitList.size() == 3; }));
  for (const auto& c : Promo().selfAdUnitList) {
    EXPECT_TRUE(c->IsPortraitLoaded()) << c->id << " is loaded as soon as it is built";
    EXPECT_TRUE(c->IsIconLoaded()) << c->id;
    // With position 0, rfind can match at the very start only, so this is a prefix test: the
    // result is a file in the data folder, not a URL.
    EXPECT_EQ(c->GetInterstitial(true).rfind(folder.Path(), 0), 0u) << c->id;
  }
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Hits(kConf), 1);
  for (const char* name : kPictures) EXPECT_EQ(Hits(std::string(kPic) + name), 0) << name;
  for (const char* name : kIcons) EXPECT_EQ(Hits(std::string(kIcon) + name), 0) << name;
}

TEST_F(SelfAdTest, PicturesThatNoCampaignNamesAnyMoreLeaveTheCache) {
  // A proper digest name whose URL the document does not mention, which is exactly what the
  // cleanup should remove.
  const std::string retired = folder.File(Md5Hex(Url(std::string(kPic) + "retired.png")));
  const std::string store = folder.File("prefs.sqlite");
  // It has the right length of 32, but the last character is an upper-case F, so a cleanup that
  // ignored case would delete a file that is not the cache's.
  const std::string notes = folder.File("0123456789abcdef0123456789abcdeF");  // not a digest name
  for (const std::string& path : {retired, store, notes}) std::ofstream(path) << "kept by someone";
  ServeCampaigns();
  InitPromo();
  ASSERT_TRUE(StepUntil([&] { return AllLoaded(); }));
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(std::filesystem::exists(retired));
  EXPECT_TRUE(std::filesystem::exists(store));
  EXPECT_TRUE(std::filesystem::exists(notes));
  EXPECT_EQ(FilesInData().size(), 9u);

  // A start whose document does not come keeps the cache as it is.
  Relaunch();
  // Serving the path again puts the failure in place of the document; the path's counter stays the
  // same one, since emplace does not replace an existing entry.
  Serve(kConf, "", 500);
  // The document is what tells used pictures from retired ones. If the cleanup ran without one,
  // all nine would look retired and be lost.
  InitPromo();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(FilesInData().size(), 9u) << "without a document nothing is removed";
}

TEST_F(SelfAdTest, InterstitialsAreHandedOutRoundRobinAndOnlyInPortrait) {
  ServeCampaigns();
  InitPromo();
  ASSERT_TRUE(StepUntil([&] { return AllLoaded(); }));

  EXPECT_FALSE(Promo().InterstitialReady(false));
  // A request that finds nothing must not move the rotation: the first portrait call below still
  // gets gems.
  EXPECT_EQ(Next(false), "none") << "no campaign has landscape pictures";
  EXPECT_TRUE(Promo().InterstitialReady(true));
  // The elements of a braced list are evaluated from left to right, so the four calls run in the
  // order written; ordinary function arguments would give no such guarantee.
  EXPECT_EQ((std::vector<std::string>{Next(), Next(), Next(), Next()}),
            (std::vector<std::string>{"com.maker.gems", "com.maker.words", "com.maker.drift", "com.maker.gems"}));
  // A campaign goes to the back of the list when taken. From gems, words, drift the four calls
  // lead to words, drift, gems; then drift, gems, words; then gems, words, drift; and finally
  // words, drift, gems.
  EXPECT_EQ(Ids(Promo().GetAllAds()), (std::vector<std::string>{"com.maker.words", "com.maker.drift", "com.maker.gems"}));

  SelfAdCampaignPtr found;
  EXPECT_TRUE(Promo().TryGetAdCampaign("com.maker.drift", true, found));
  EXPECT_EQ(found->id, "com.maker.drift");
  EXPECT_EQ(Ids(Promo().GetAllAds()), (std::vector<std::string>{"com.maker.words", "com.maker.drift", "com.maker.gems"}))
      << "a recommendation leaves the order alone";
  // found still holds drift at this point, so the null check below shows that a failed lookup
  // clears the output instead of leaving the earlier campaign in it.
  EXPECT_FALSE(Promo().TryGetAdCampaign("com.maker.drift", false, found));
  EXPECT_FALSE(Promo().TryGetAdCampaign("com.other.app", true, found));
  EXPECT_EQ(found, nullptr);

  // Icons rotate too.
  SelfAdCampaign& gems = *Promo().selfAdUnitList[2];
  // Gems stands at index 2 because of the rotation above. The second icon is added by hand and
  // marked as loaded, so GetIconUnit returns its string as it is and no download is involved.
  gems.assetsIcon.push_back(std::make_shared<SelfAdAsset>("second icon", 1, gems.id));
  gems.assetsIcon.back()->isLoaded = true;
  const std::string firstIcon = gems.GetIconUnit();
  EXPECT_EQ(gems.GetIconUnit(), "second icon");
  EXPECT_EQ(gems.GetIconUnit(), firstIcon);
}

TEST_F(SelfAdTest, ACampaignIsOfferedOnlyOnceItsIconAndPictureAreOnDisk) {
  // Drift's pictures never come; gems has no icon entry; words has no pictures at all.
  Serve(kConf, R"({"icon": ["words.png,1,com.maker.words", "drift.png,1,com.maker.drift"],
    "app": [{"id": "com.maker.gems", "url": "https://s/g", "portrait_pic": ["gems_1.png"]},
            {"id": "com.maker.words", "url": "https://s/w"},
            {"id": "com.maker.drift", "url": "https://s/d", "portrait_pic": ["drift_1.png"]}]})");
  Serve(std::string(kIcon) + "words.png", SolidPng(2, 2));
  Serve(std::string(kIcon) + "drift.png", SolidPng(2, 2));
  Serve(std::string(kPic) + "gems_1.png", SolidPng(2, 2));
  Serve(std::string(kPic) + "drift_1.png", "", 404);
  InitPromo();
  // AllLoaded() would never become true with these gaps, so the wait is for the list, and Settle()
  // then lets the failing download use up its attempts.
  ASSERT_TRUE(StepUntil([&] { return Promo().selfAdUnitList.size() == 3; }));
  ASSERT_TRUE(Settle());

  SelfAdCampaignPtr found;
  for (const char* id : {"com.maker.gems", "com.maker.words", "com.maker.drift"})
    EXPECT_FALSE(Promo().TryGetAdCampaign(id, true, found)) << id;
  EXPECT_TRUE(Promo().selfAdUnitList[0]->assetsIcon.empty());
  EXPECT_EQ(Next(), "com.maker.gems") << "an interstitial needs no icon";
  // The same campaign comes twice in a row: the rotation passes over words, which has no picture,
  // and drift, whose picture failed, and returns to the one that can be shown.
  EXPECT_EQ(Next(), "com.maker.gems");
  // A picture gets two attempts, and a 404 is retried like other failures.
  EXPECT_EQ(Hits(std::string(kPic) + "drift_1.png"), 2);
}

TEST_F(SelfAdTest, InstalledAppsAndThisAppAreLeftOutOfTheOffer) {
  // The list is in place before InitPromo, because an app has to be recognised as installed before
  // its portrait pictures are requested.
  PackageInstalledUtils::platformUtils() = std::make_shared<ListedPlatformUtils>(std::vector<std::string>{"com.maker.words"});
  std::string document = kDocument;
  // Nine is the length of the text "icon": [ with its quotes, colon, space and bracket. The
  // replacement writes it back with this app's icon entry in front of the others.
  document.replace(document.find("\"icon\": ["), 9,
                   "\"icon\": [\"mine.png,1,com.tessarine.blocks\", ");
  // The last closing bracket in the document ends the app list, so replacing it appends one more
  // app entry and closes the list again.
  document.replace(document.rfind(']'), 1,
                   R"(, {"id": "com.tessarine.blocks", "url": "https://s/me", "portrait_pic": ["mine_1.png"]}])");
  ServeCampaigns(document);
  InitPromo();
  ASSERT_TRUE(StepUntil([&] { return Promo().selfAdUnitList.size() == 3; }));
  ASSERT_TRUE(Settle());

  EXPECT_EQ(Ids(Promo().GetAllAds()), kAll) << "this app's own entries are skipped";
  // An installed app keeps its place in the list, at index 1 here, and is passed over when offers
  // are made; this app's own entry never gets into the list.
  const SelfAdCampaign& words = *Promo().selfAdUnitList[1];
  EXPECT_TRUE(words.packageInstalled);
  EXPECT_TRUE(words.assetsPortrait.empty());
  EXPECT_EQ(Hits(std::string(kPic) + "words_1.png"), 0) << "no picture is fetched for an installed app";
  EXPECT_EQ(Hits(std::string(kIcon) + "words.png"), 1) << "its icon was asked for before the app was seen";
  SelfAdCampaignPtr found;
  EXPECT_FALSE(Promo().TryGetAdCampaign("com.maker.words", true, found));
  EXPECT_EQ((std::vector<std::string>{Next(), Next(), Next()}),
            (std::vector<std::string>{"com.maker.gems", "com.maker.drift", "com.maker.gems"}));
  // This app's own package counts as installed although the list set above does not name it, and
  // it does not appear in allInstalledPackages() either.
  EXPECT_TRUE(PackageInstalledUtils::IsInstalled("com.tessarine.blocks"));
  EXPECT_FALSE(PackageInstalledUtils::IsInstalled("com.maker.gems"));
  EXPECT_EQ(PackageInstalledUtils::allInstalledPackages(), std::vector<std::string>{"com.maker.words"});
}

TEST_F(SelfAdTest, OnTheDesktopOnlyTheSettingsListCountsAsInstalled) {
  EXPECT_FALSE(PackageInstalledUtils::MakePlatformUtils()->IsPackageInstalled("com.maker.gems"));
  // Answers come from the names given to the constructor, so a package counts as installed exactly
  // when it is among them.
  ListedPlatformUtils listed({"com.maker.gems"});
  EXPECT_TRUE(listed.IsPackageInstalled("com.maker.gems"));
  EXPECT_FALSE(listed.IsPackageInstalled("com.maker.words"));
}

// A document the asset server should never send: each fault is written to the log and its entry
// skipped; what is sound in the document still becomes a campaign; nothing a document names is
// fetched from outside the picture folders, and nothing crashes.
TEST_F(SelfAdTest, BadDocumentsAreLoggedAndSkipped) {
  // Builds 5001 icon entries and 201 apps, the last of each written separately because JSON allows
  // no comma after the final element. Of the apps, 32 are to be kept.
  std::string manyIcons = R"({"icon": [)";
  for (int i = 0; i < 5000; ++i) manyIcons += R"("c.png,1,com.c",)";
  manyIcons += R"("c.png,1,com.c"], "app": [)";
  for (int i = 0; i < 200; ++i) manyIcons += R"({"id": "com.c", "url": "https://s/c", "portrait_pic": ["c_1.png"]},)";
  manyIcons += R"({"id": "com.c", "url": "https://s/c"}]})";
  // A sound app entry placed next to the faulty ones. When com.c still becomes a campaign, the
  // fault has cost no more than its own entry.
  const std::string valid = R"({"id": "com.c", "url": "https://s/c", "portrait_pic": ["c_1.png,2"]})";

  // campaigns holds the ids expected afterwards, and logged is a fragment the log must contain.
  // The list is empty where the document is refused as a whole: nesting beyond the limit does that
  // even when a sound app follows, while a fault inside an entry leaves the rest usable.
  const struct {
    const char* name;
    std::string document;
    std::vector<std::string> campaigns;
    const char* logged;
  } cases[] = {
      {"not JSON", "this is { not json", {}, "SelfAd FromJson ex : the document is not JSON"},
      {"a list, not an object", "[1, 2, 3]", {}, "SelfAd FromJson ex : the document is not a JSON object"},
      {"nested without end", std::string(5000, '[') + std::string(5000, ']'), {}, "is nested deeper than 8 levels"},
      {"a deep member before a sound one",
       R"({"icon": )" + std::string(100000, '[') + std::string(100000, ']') + R"(, "app": [)" + valid + "]}", {},
       "SelfAd FromJson ex : the document is nested deeper than 8 levels; it begins {\"icon\": [[[[[[[[[[[[[[[..."},
      {"an icon list that is an object", R"({"icon": {"a": 1}, "app": [)" + valid + "]}", {"com.c"},
       "\"icon\" is not a list"},
      {"an icon that is a number", R"({"icon": [7, "c.png,1,com.c"], "app": [)" + valid + "]}", {"com.c"},
       "an icon entry is not a text: 7"},
      {"an app that is a text", R"({"app": ["com.b", )" + valid + "]}", {"com.c"}, "app entry 0 is not an object"},
      {"an id that is a number", R"({"app": [{"id": 5, "url": "https://s/b"}, )" + valid + "]}", {"com.c"},
       "app entry 0 has no package id"},
      {"a priority that is a text", R"({"app": [{"id": "com.b", "url": "https://s/b", "priority": "high"}, )" + valid +
                                        "]}",
       {"com.c"}, "app com.b has a \"priority\" of the wrong type"},
      {"pictures that are not a list", R"({"app": [{"id": "com.b", "url": "https://s/b", "portrait_pic": "b.png"}, )" +
                                           valid + "]}",
       {"com.c"}, "app com.b has a \"portrait_pic\" of the wrong type"},
      {"huge lists", manyIcons, std::vector<std::string>(32, "com.c"), "the document lists more than 32 apps"},
      {"an icon without commas", R"({"icon": ["c.png"], "app": [)" + valid + "]}", {"com.c"},
       "the icon entry \"c.png\" names no package"},
      {"an icon priority that is no number", R"({"icon": ["c.png,two,com.c"], "app": [)" + valid + "]}", {"com.c"},
       "has a priority that is not a decimal number"},
      {"a picture priority that is no number",
       R"({"app": [{"id": "com.c", "url": "https://s/c", "portrait_pic": ["c_1.png,1x", "c_1.png,3"]}]})", {"com.c"},
       "the picture entry \"c_1.png,1x\" of app com.c has a priority that is not a decimal number"},
      {"a script link", R"x({"app": [{"id": "com.b", "url": "javascript:alert(1)"}, )x" + valid + "]}", {"com.c"},
       "app com.b has the store link \"javascript:alert(1)\""},
      {"a file link", R"({"app": [{"id": "com.b", "url": "file:///etc/passwd"}, )" + valid + "]}", {"com.c"},
       "which is not http, https or market; skipped"},
      {"a file name that climbs", R"({"icon": ["../../escape.png,1,com.c"], "app": [)" + valid + "]}", {"com.c"},
       "has a file name with a path in it"},
      {"a file name with a folder", R"({"app": [{"id": "com.c", "url": "https://s/c", "portrait_pic": ["sub/c_1.png,1", "c_1.png"]}]})",
       {"com.c"}, "the picture entry \"sub/c_1.png,1\" of app com.c has a file name with a path in it"},
  };
  Serve(std::string(kIcon) + "c.png", SolidPng(2, 2));
  Serve(std::string(kPic) + "c_1.png", SolidPng(2, 2));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Init takes effect once per launch, so each case needs a new engine. The two picture routes
    // above stay registered, and only the document's answer is exchanged.
    Relaunch();
    Serve(kConf, c.document);
    engine::LogCapture log;
    // Relaunch clears the counts per path but not the server's total, so the total is compared as
    // a difference. A request for a path such as sub/c_1.png would raise the total alone and break
    // the equality below.
    const int before = server.Hits();
    InitPromo();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Ids(Promo().GetAllAds()), c.campaigns);
    EXPECT_TRUE(log.Contains(c.logged));
    EXPECT_EQ(server.Hits() - before, Hits(kConf) + Hits(std::string(kIcon) + "c.png") + Hits(std::string(kPic) + "c_1.png"))
        << "nothing but the document and the sound pictures was asked for";
    // A refused picture entry must not remain in a campaign as an asset that never loads, so
    // whatever is still listed has to be on disk.
    for (const auto& campaign : Promo().selfAdUnitList)
      for (const auto& pic : campaign->assetsPortrait) EXPECT_TRUE(pic->isLoaded);
  }
}

TEST_F(SelfAdTest, BaseUrlsOfOtherSchemesFallBackToTheDefaults) {
  engine::LogCapture log;
  // Two schemes that are not accepted and one empty string: each of the three falls back to its
  // default separately.
  Promo().Init("ftp://127.0.0.1/conf", "gopher://x/", "");
  // Inside this test the local string hides the fixture's HTTP server of the same name; Url()
  // further down still uses the member.
  const std::string server = SelfAd::DefaultServerUrl();
  EXPECT_EQ(server.rfind("file:///", 0), 0u);
  EXPECT_EQ(Promo().mConfUrl, server + "/remote_config/conf/normal.conf");
  EXPECT_EQ(Promo().mIconUrl, server + "/remote_config/icon/");
  EXPECT_EQ(Promo().mPicUrl, server + "/remote_config/pic/");
  EXPECT_TRUE(log.Contains("SelfAd: the campaign document URL ftp://127.0.0.1/conf is not http, https or file"));
  Promo().Init(Url(kConf), "", "");
  EXPECT_EQ(Promo().mConfUrl, server + "/remote_config/conf/normal.conf") << "Init runs once";
}

TEST(SelfAdEntry, SplitsFileNamePriorityAndPackage) {
  // A missing priority means 1, but an empty one, as in "a.png,,com.x", is an error. In "a.png, -2
  // ,com.x,extra" the spaces are dropped and the fourth field is ignored. 99999999999 is beyond a
  // 32-bit int and is refused, not cut down, and "a..png" is refused for its two dots although it
  // holds no separator.
  const struct {
    const char* text;
    const char* file;
    int priority;
    const char* package;
    bool ok;
  } cases[] = {
      {"a.png,3,com.x", "a.png", 3, "com.x", true},
      {"a.png", "a.png", 1, "", true},
      {"a.png,7", "a.png", 7, "", true},
      {"a.png, -2 ,com.x,extra", "a.png", -2, "com.x", true},
      {"a.png,,com.x", "a.png", 1, "com.x", false},
      {"a.png,3.5", "a.png", 1, "", false},
      {"a.png,99999999999", "a.png", 1, "", false},
      {"", "", 1, "", false},
      {"..\\a.png,1", "..\\a.png", 1, "", false},
      {"a..png,1", "a..png", 1, "", false},
  };
  for (const auto& c : cases) {
    const SelfAdEntry entry = SelfAdEntry::Parse(c.text);
    EXPECT_EQ(entry.fileName, c.file) << c.text;
    // For a faulty entry the priority is left unchecked, but file name and package are compared
    // even then: "a.png,,com.x" still yields com.x together with its error.
    if (c.ok) {
      EXPECT_EQ(entry.priority, c.priority) << c.text;
    }
    EXPECT_EQ(entry.packageName, c.package) << c.text;
    EXPECT_EQ(entry.error.empty(), c.ok) << c.text << ": " << entry.error;
  }
}

}  // namespace
}  // namespace KV::test
