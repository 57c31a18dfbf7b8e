// The three surfaces of cross-promotion over a running ad scheduler whose only unit is "own",
// with its campaigns from a real HTTP server: the interstitial, the gift icon and the quit dialog.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "sdk/ads/AdConfig.h"
#include "sdk/ads/AdItemFactory.h"
#include "sdk/ads/AdLogicManager.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/dialogs/KVDialogTemplates.h"
#include "sdk/dialogs/KVQuitWindow.h"
#include "sdk/promo/SelfAdInterstitial.h"
#include "sdk/promo/SelfAdQuitDialog.h"
#include "sdk/promo/SelfAdTemplates.h"
#include "sdk/promo/SelfAdWrapper.h"
#include "sdk/promo/UIGiftIcon.h"
#include "sdk/util/Md5.h"
#include "sdk/util/Messenger.h"
#include "tests/sdk/ads/AdSimFixture.h"
#include "tests/sdk/promo/PromoFixture.h"

namespace KV::test {
namespace {

// The icon entries are tied to their apps by package id. One app has an https link and the other a
// market link, so the tap test goes through both kinds.
constexpr const char* kDocument = R"({
  "icon": ["gems.png,1,com.maker.gems", "words.png,1,com.maker.words"],
  "app": [
    {"portrait_pic": ["gems_1.png"], "url": "https://store.example/gems", "id": "com.maker.gems",
     "title": "Gem Rush", "desc": "Match the gems"},
    {"portrait_pic": ["words_1.png"], "url": "market://details?id=com.maker.words", "id": "com.maker.words",
     "title": "Word Nest", "desc": "Find the words"}
  ]})";

// What analytics hears of cross-promotion: "event value" per report.
class RecommendRecorder : public AnalyticsAbstract {
 public:
  // The vector belongs to the fixture and is held by reference, so it must exist for as long as
  // the analytics manager may report through this recorder.
  explicit RecommendRecorder(std::vector<std::string>& heard) : heard_(heard) {}
  void OnRecommendEvent(const std::string& eventName, const std::string& value) override {
    heard_.push_back(eventName + " " + value);
  }

 private:
  std::vector<std::string>& heard_;
};

// The base constructor has already launched an engine and made it current, so the singletons can
// be used here. On the way out the order is reversed: the members below are destroyed before the
// base destructor resets the engine, and the lambdas that hold this must not be called after that
// point.
class SelfAdSurfaceTest : public PromoTest {
 protected:
  // Routes and config entries are set up before AdSdk::Init, because the scheduler begins its
  // requests at start-up and needs the document's address and an answer waiting there.
  SelfAdSurfaceTest() {
    AnalyticsManager::Instance()->Init({std::make_shared<RecommendRecorder>(reports)});
    auto* camera = e->GetScene().CreateObject("Main Camera")->AddComponent<engine::Camera>();
    camera->isMain = true;
    canvas = e->GetScene().CreateRectObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    RegisterKVDialogTemplates(e->GetTemplates());
    // The hook counts clicks; the gift icon test expects it to stay at 0 when a button's Press()
    // is called directly.
    RegisterSelfAd(*e, [this] { ++clicks; });
    // Keeps the argument vector and reports success, so a tap can be checked without starting a
    // program.
    e->Get<engine::Platform>().SetLauncher([this](const std::vector<std::string>& argv) {
      opened.push_back(argv);
      return true;
    });
    // The message carries events of ad units in general, so the name filter keeps other units'
    // events out of ownEvents.
    Messenger::AddListener<AdUnit*, AdEvent>(AdSdk::MESSAGE_ADSDK_EVENT, [this](AdUnit* unit, AdEvent event) {
      if (unit->ToString() == "own") ownEvents.push_back(event);
    });
    Serve(kConf, kDocument);
    for (const char* name : {"gems.png", "words.png"}) Serve(std::string(kIcon) + name, SolidPng(6, 6));
    for (const char* name : {"gems_1.png", "words_1.png"}) Serve(std::string(kPic) + name, SolidPng(9, 16));
    // recommend_ads names words before gems, the reverse of the document. A surface that starts
    // with words therefore follows this list, and one that starts with gems follows the document.
    config->entries = {
        {"ad_provider", "own=1"},
        {"ad_opts", "banner_on=1;full_on=1;rewardedvideo_on=1"},
        {"full_opts", "own_f=1"},
        {"recommend_ads", "exe=1;ids=com.maker.words/com.maker.gems"},
        {"own_opts", "conf=" + Url(kConf) + ";icon_url=" + Url(kIcon) + ";pic_url=" + Url(kPic)},
    };
    AdConfig::Instance()->Init({config});
    AdSdk::Init(canvas, CreateNetworkAdItem);
  }
  // This is a static, so the value left by the banner test would otherwise carry over into the
  // next test of the process.
  ~SelfAdSurfaceTest() override { AdSdk::BANNER_POSITION = AdBannerPosition::Bottom; }

  // Call this after Ready() has returned true: neither the scheduler nor the result of the cast is
  // checked here.
  SelfAdWrapper& Unit() { return *dynamic_cast<SelfAdWrapper*>(AdScheduler::Find()->selfAdWrapper); }
  // The size check at the end matters before the document has arrived: the loop finds nothing to
  // object to in an empty list, and the function would otherwise report ready with no campaigns.
  bool Ready() {
    if (!AdScheduler::Find() || !AdScheduler::Find()->selfAdWrapper) return false;
    for (const auto& c : Promo().selfAdUnitList)
      if (!c->IsIconLoaded() || !c->IsPortraitLoaded()) return false;
    return Promo().selfAdUnitList.size() == 2;
  }
  void StartReady() { ASSERT_TRUE(StepUntil([this] { return Ready(); })); }
  // Returns the last live T below the canvas, or null. A closed dialog can still be in the tree
  // while its destruction is pending, so such objects are skipped; otherwise the checks that a
  // dialog is gone would find the old one.
  template <class T>
  T* Open() const {
    T* found = nullptr;
    for (T* d : canvas->GetComponentsInChildren<T>())
      if (!d->GetSceneObject()->DestroyPending()) found = d;
    return found;
  }
  // Builds the path the downloader uses for a picture: the data folder plus the digest of the full
  // URL, not of the short path passed in.
  std::string Cached(const std::string& path) { return folder.File(Md5Hex(Url(path))); }
  void Frames(int n) { e->StepFrames(n); }

  engine::LogCapture log;  // from the scheduler's start on
  std::shared_ptr<MemoryConfig> config = std::make_shared<MemoryConfig>();
  engine::SceneObject* canvas = nullptr;
  std::vector<std::vector<std::string>> opened;
  std::vector<AdEvent> ownEvents;
  std::vector<std::string> reports;
  int clicks = 0;
};

TEST_F(SelfAdSurfaceTest, TheOwnUnitShowsEachReadyCampaignInTurnAndReportsTheClose) {
  StartReady();
  EXPECT_TRUE(log.Contains("AdSdk selfad wrapper Init confUrl: " + Url(kConf)));
  EXPECT_TRUE(Unit().IsInterstitalLoaded());
  // ad_opts has banner_on=1, yet the own unit offers no banner: the setting alone does not make
  // one available.
  EXPECT_FALSE(Unit().IsBannerLoaded());
  EXPECT_TRUE(AdSdk::IsShowSelfAd());
  // These frames let the start-up events arrive before the list is emptied, so the comparison
  // after the close sees just what the dialog caused.
  Frames(2);
  ownEvents.clear();  // the scheduler's request at start-up

  Unit().ShowInterstitial();
  SelfAdInterstitial* dialog = Open<SelfAdInterstitial>();
  ASSERT_NE(dialog, nullptr);
  // Gems is the first app of the document. The second ShowInterstitial at the end of the test must
  // give words, which shows that a campaign is used up by being shown and not by being tapped.
  EXPECT_EQ(dialog->adUnit->id, "com.maker.gems");
  EXPECT_EQ(dialog->tracking, "Interstitial");
  EXPECT_FALSE(dialog->uiAdImage->GetSceneObject()->ActiveSelf()) << "the picture shows once it is read";
  Frames(2);
  EXPECT_TRUE(dialog->uiAdImage->GetSceneObject()->ActiveSelf());
  EXPECT_EQ(dialog->uiAdImage->texturePath, Cached(std::string(kPic) + "gems_1.png"));
  EXPECT_EQ(dialog->uiTitle->text, "Gem Rush");

  dialog->uiCloseBtn->Press();
  Frames(3);
  EXPECT_EQ(Open<SelfAdInterstitial>(), nullptr);
  EXPECT_EQ(ownEvents, std::vector<AdEvent>{AdEvent::interstitial_closed}) << "the close is its only event";
  EXPECT_TRUE(opened.empty());

  Unit().ShowInterstitial();
  ASSERT_NE(Open<SelfAdInterstitial>(), nullptr) << "a closed interstitial is made anew";
  EXPECT_EQ(Open<SelfAdInterstitial>()->adUnit->id, "com.maker.words");
}

TEST_F(SelfAdSurfaceTest, NothingIsShownInLandscapeOrWhileCrossPromotionIsOff) {
  StartReady();
  Frames(2);
  ownEvents.clear();
  // Swapping the sizes makes the screen landscape, and the document has portrait pictures only, so
  // there is nothing to open.
  e->Screen().width = 1920;
  e->Screen().height = 1080;
  EXPECT_TRUE(Unit().IsInterstitalLoaded()) << "ready counts portrait pictures in any orientation";
  Unit().ShowInterstitial();
  Frames(2);
  EXPECT_EQ(Open<SelfAdInterstitial>(), nullptr);

  // Back to portrait, so that the switch below is the one thing left that can hold a dialog back.
  e->Screen().width = 1080;
  e->Screen().height = 1920;
  log.Clear();
  AdSdk::SetCheckShowSelfAd([] { return false; });
  Unit().ShowInterstitial();
  // This overload is given its campaign and tracking name instead of taking the next in turn. It
  // has to consult the switch as well, hence the two log lines expected below.
  Unit().ShowInterstitial(Promo().selfAdUnitList[0], "IconInterstitial");
  Frames(2);
  EXPECT_EQ(Open<SelfAdInterstitial>(), nullptr);
  EXPECT_EQ(log.Count("AdSdk.Instance.IsShowSelfAd() : False"), 2);
  EXPECT_TRUE(ownEvents.empty());
}

TEST_F(SelfAdSurfaceTest, ATapOnThePictureOpensTheStoreLinkAndIsReported) {
  StartReady();
  // The links stand in document order because successive calls hand out gems and then words; the
  // loop depends on no campaign having been shown before it.
  for (const char* expected : {"https://store.example/gems", "market://details?id=com.maker.words"}) {
    log.Clear();
    Unit().ShowInterstitial();
    Frames(2);
    SelfAdInterstitial* dialog = Open<SelfAdInterstitial>();
    ASSERT_NE(dialog, nullptr);
    const std::string id = dialog->adUnit->id;
    dialog->uiAdImageBtn->Press();
    Frames(3);
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back(), (std::vector<std::string>{"xdg-open", expected})) << "an argument vector, no shell";
    EXPECT_EQ(Open<SelfAdInterstitial>(), nullptr);
    std::string value = id;
    // Analytics receives the id with its dots removed: com.maker.gems becomes commakergems.
    std::erase(value, '.');
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), "AD_RECOMMEND_INTERSTITIAL " + value) << "the package without its dots";
    EXPECT_TRUE(log.Contains(std::string("OnAdClick : ") + expected));
  }
  EXPECT_EQ(opened.size(), 2u);
}

TEST_F(SelfAdSurfaceTest, TheDialogsKeepTheirContentOffTheBanner) {
  StartReady();
  const struct {
    AdBannerPosition position;
    float bottom, top;  // the box's edges from the screen's, canvas units
  } cases[] = {
      {AdBannerPosition::Bottom, 100, 0},
      {AdBannerPosition::Top, 0, 100},
      {AdBannerPosition::Custom, 0, 0},
  };
  for (const auto& c : cases) {
    // The position is set before the dialogs are created, and both are closed at the end of the
    // pass, so each pass measures dialogs laid out for its own banner.
    AdSdk::BANNER_POSITION = c.position;
    Unit().ShowInterstitial();
    auto* quit = KVFloatDialog::Create<SelfAdQuitDialog>(canvas, SelfAdQuitDialog::TemplateName);
    ASSERT_NE(quit, nullptr);
    quit->ShowQuitDialog();
    Frames(1);
    for (engine::SceneObject* box : {Open<SelfAdInterstitial>()->boxRectTrans.Get(), quit->boxRectTrans.Get()}) {
      const engine::Rect r = box->LocalRect();
      const engine::Vec2 at = box->AnchoredPosition();
      const float screenHalf = 960;
      // The sums are edges measured from the canvas centre, half of 1920 being 960. With the
      // banner at the bottom the box runs from -960 + 100 = -860 up to 960; with it at the top,
      // from -960 up to 960 - 100 = 860; a custom position takes nothing off.
      EXPECT_FLOAT_EQ(at.y + r.yMin(), -screenHalf + c.bottom) << static_cast<int>(c.position);
      EXPECT_FLOAT_EQ(at.y + r.yMax(), screenHalf - c.top) << static_cast<int>(c.position);
      EXPECT_FLOAT_EQ(r.width, 1080);
    }
    Open<SelfAdInterstitial>()->Close(false);
    quit->Close(false);
    Frames(2);
  }
}

TEST_F(SelfAdSurfaceTest, TheGiftIconShowsTheRecommendedCampaignsInTurnAndOpensTheirInterstitial) {
  UIGiftIcon* icon = AddGiftIcon(*e, canvas, {0, 0});
  EXPECT_FALSE(icon->uiGiftGo->ActiveSelf());
  // No frame has run since the fixture was built, so no campaign can have arrived. The icon has to
  // stay hidden and without a campaign rather than show an empty gift.
  icon->ShowAdIcon();
  EXPECT_FALSE(icon->uiGiftGo->ActiveSelf()) << "no campaign is ready yet";
  EXPECT_EQ(icon->currentCampaign, nullptr);
  StartReady();

  icon->ShowAdIcon();
  Frames(2);
  ASSERT_TRUE(icon->uiGiftGo->ActiveSelf());
  EXPECT_EQ(icon->currentCampaign->id, "com.maker.words") << "the recommendation list comes first";
  EXPECT_EQ(icon->uiGift->texturePath, Cached(std::string(kIcon) + "words.png"));

  log.Clear();
  // The tap opens the campaign the icon is showing and then moves the icon on, so the dialog has
  // words while the icon already shows gems.
  icon->uiGiftBtn->Press();
  Frames(2);
  EXPECT_EQ(clicks, 0) << "Press runs the listeners only";
  SelfAdInterstitial* dialog = Open<SelfAdInterstitial>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->adUnit->id, "com.maker.words");
  EXPECT_EQ(dialog->tracking, "IconInterstitial");
  EXPECT_EQ(reports, std::vector<std::string>{"AD_RECOMMEND_ICON commakerwords"});
  EXPECT_EQ(icon->currentCampaign->id, "com.maker.gems") << "the icon moves on";
  EXPECT_EQ(icon->uiGift->texturePath, Cached(std::string(kIcon) + "gems.png"));
  dialog->Close(false);

  // Set after the first tap, which left the icon visible, so the difference in the second tap
  // comes from this flag.
  icon->oneTime = true;
  icon->uiGiftBtn->Press();
  Frames(2);
  EXPECT_FALSE(icon->uiGiftGo->ActiveSelf()) << "a one-time icon goes after its tap";

  // The icon is already hidden by now; the call checks that ShowAdIcon does not bring it back
  // while the switch is off.
  AdSdk::SetCheckShowSelfAd([] { return false; });
  icon->ShowAdIcon();
  EXPECT_FALSE(icon->uiGiftGo->ActiveSelf());
}

TEST_F(SelfAdSurfaceTest, TheQuitDialogShowsTheNextCampaignAndItsButtonsStayLeaveOrOpenTheStore) {
  StartReady();
  std::shared_ptr<SelfAdCampaign> asked;
  int quitRequests = 0;
  // ShowQuit picks the campaign and passes it to this handler, which opens nothing itself; the
  // loop below builds the dialogs from the campaign kept in asked.
  AdSdk::SetOnShowQuitDialog([&](std::shared_ptr<SelfAdCampaign> campaign) {
    ++quitRequests;
    asked = std::move(campaign);
  });
  AdSdk::ShowQuit();
  ASSERT_EQ(quitRequests, 1);
  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(asked->id, "com.maker.gems");

  for (const char* button : {"more", "close", "exit", "picture"}) {
    SCOPED_TRACE(button);
    log.Clear();
    opened.clear();
    auto* quit = KVFloatDialog::Create<SelfAdQuitDialog>(canvas, SelfAdQuitDialog::TemplateName);
    ASSERT_NE(quit, nullptr);
    // The same campaign is used in all four passes, so the title and picture stay those of gems
    // instead of moving on with the rotation. It is set before ShowQuitDialog, which needs it to
    // know what picture to read.
    quit->SetAd(asked);
    quit->ShowQuitDialog();
    EXPECT_FALSE(quit->uiChild->ActiveSelf()) << "hidden until the picture is read";
    Frames(2);
    EXPECT_TRUE(quit->uiChild->ActiveSelf());
    EXPECT_EQ(quit->uiAdImage->texturePath, Cached(std::string(kPic) + "gems_1.png"));
    EXPECT_EQ(quit->uiTitle->text, "Gem Rush");
    const std::string which = button;
    engine::Button* b = which == "more"    ? quit->uiMoreBtn.Get()
                        : which == "close" ? quit->uiCloseBtn.Get()
                        : which == "exit"  ? quit->uiExitBtn.Get()
                                           : quit->uiAdImg.Get();
    b->Press();
    Frames(3);
    EXPECT_EQ(Open<SelfAdQuitDialog>(), nullptr) << "every button closes it";
    // Just the picture leads to the store and is reported; "more" closes the dialog like the other
    // two buttons. The lists are emptied once per pass, opened at the start and reports at the
    // end, so the sizes are those of one press.
    EXPECT_EQ(opened.size(), which == "picture" ? 1u : 0u);
    EXPECT_EQ(reports.size(), which == "picture" ? 1u : 0u);
    if (which == "picture") {
      EXPECT_EQ(reports[0], "AD_RECOMMEND_QUIT commakergems");
    }
    reports.clear();
  }
}

// The ad glue's quit path, as its start-up wires it into the scheduler: a request with a campaign
// opens the promoted app's dialog, one while cross-promotion may not show opens the plain window.
TEST_F(SelfAdSurfaceTest, TheGluesQuitPathOpensThePromotedAppsDialogOrThePlainWindow) {
  StartReady();
  AdLogicManager* glue = AdLogicManager::Instance();
  // The glue puts its dialogs on this canvas, so it is set before a quit request can reach the
  // handler. Open() searches the same canvas.
  glue->canvasGo = canvas;
  AdSdk::SetOnShowQuitDialog([glue](std::shared_ptr<SelfAdCampaign> campaign) { glue->OnShowQuitDialog(campaign); });
  AdSdk::SetIsQuitDialogActive([glue] { return glue->IsQuitDialogActive(); });

  AdSdk::ShowQuit();
  Frames(2);
  SelfAdQuitDialog* promoted = Open<SelfAdQuitDialog>();
  ASSERT_NE(promoted, nullptr);
  ASSERT_NE(promoted->adUnit, nullptr);
  EXPECT_EQ(promoted->adUnit->id, "com.maker.gems");
  EXPECT_TRUE(AdSdk::IsShowingQuitDialog());
  EXPECT_EQ(Open<KVQuitWindow>(), nullptr);
  // The promoted dialog has to be gone before the second request, or the last check of this test
  // would still find it.
  promoted->OnCancelBtn();
  Frames(30);
  EXPECT_FALSE(AdSdk::IsShowingQuitDialog());

  AdSdk::SetCheckShowSelfAd([] { return false; });
  AdSdk::ShowQuit();
  Frames(2);
  EXPECT_NE(Open<KVQuitWindow>(), nullptr) << "no cross-promotion: the plain window";
  EXPECT_EQ(Open<SelfAdQuitDialog>(), nullptr);
}

TEST_F(SelfAdSurfaceTest, APictureThatCannotBeReadStillShowsTheDialog) {
  StartReady();
  // The file is overwritten after the campaign was loaded, so the campaign still counts as ready
  // and hands the dialog a path whose content is no picture.
  std::ofstream(Cached(std::string(kPic) + "gems_1.png"), std::ios::binary | std::ios::trunc) << "scrambled";
  auto* quit = KVFloatDialog::Create<SelfAdQuitDialog>(canvas, SelfAdQuitDialog::TemplateName);
  quit->SetAd(Promo().selfAdUnitList[0]);
  quit->ShowQuitDialog();
  Frames(2);
  // The dialog waits for the read to end, not to succeed: its content appears without a texture,
  // so the user still gets the buttons.
  EXPECT_TRUE(quit->uiChild->ActiveSelf());
  EXPECT_FALSE(quit->uiAdImage->HasTexture());

  // The next start throws the damaged copy away and fetches it again.
  AdSdk::BANNER_POSITION = AdBannerPosition::Bottom;
  // The count already includes the fetch made during StartReady, so the new one is measured as a
  // difference.
  const int before = Hits(std::string(kPic) + "gems_1.png");
  // A new asset takes the place of a restart: the campaign's own asset is already marked loaded,
  // while this one has to examine the file on disk first.
  auto asset = std::make_shared<SelfAdAsset>(Url(std::string(kPic) + "gems_1.png"), 1, "com.maker.gems");
  asset->FetchPicture();
  ASSERT_TRUE(StepUntil([&] { return asset->isLoaded; }));
  EXPECT_EQ(Hits(std::string(kPic) + "gems_1.png"), before + 1);
}

}  // namespace
}  // namespace KV::test
