/*
 * Builds the cross-promotion campaigns from a downloaded document and hands them out for display.
 * Init settles the addresses and asks AssetDownloader for the document; OnContent starts
 * DocumentRoutine, which collects the icons by package, joins them to the apps as campaigns and
 * finally trims the picture cache. TryGetAdCampaign, GetInterstitial and InterstitialReady work on
 * selfAdUnitList, which grows entry by entry while the routine runs, so their answers can change
 * from one step to the next.
 */
#include "sdk/promo/SelfAd.h"

#include <fmt/format.h>

#include <charconv>
#include <filesystem>
#include <set>

#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"
#include "sdk/promo/AssetDownloader.h"
#include "sdk/promo/JsonSelfAd.h"
#include "sdk/promo/KVSelfAdUtils.h"
#include "sdk/promo/PackageInstalledUtils.h"
#include "sdk/util/KVLog.h"
#include "sdk/util/KVSdkSettings.h"
#include "sdk/util/Md5.h"

namespace KV {
namespace {

// The document is asked for up to four times in a row, then not again this run.
constexpr int32_t kContentRetry = 3;
// How much of a document a log line shows: the server's text is not ours to copy whole.
constexpr size_t kLoggedContent = 300;

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

std::string Shortened(const std::string& text) {
  if (text.size() <= kLoggedContent) return text;
  return text.substr(0, kLoggedContent) + fmt::format("... ({} bytes)", text.size());
}

// Strips spaces and tabs only. A line break at the edge of a file name stays and is then refused
// by FileNameError as a control character.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Refuses names that could step out of the folder they are appended to.
std::string FileNameError(std::string_view name) {
  if (name.empty()) return "an empty file name";
  if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos ||
      name.find("..") != std::string_view::npos)
    return "a file name with a path in it";
  // The loop variable is unsigned because, where char is signed, the bytes of a non-ASCII name
  // would be negative and count as below 0x20.
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7F) return "a file name with a control character";
  return {};
}

std::string OwnPackage() {
  engine::Engine* engine = engine::Engine::Current();
  return engine ? engine->Get<engine::Platform>().PackageIdentifier() : std::string();
}

std::string UrlOrDefault(const std::string& given, const std::string& fallback, const char* what) {
  if (given.empty()) return fallback;
  if (AssetDownloader::FetchableUrl(given)) return given;
  KVLog::Warning(KVLog::TAG, fmt::format("SelfAd: the {} URL {} is not http, https or file; using {}", what, given,
                                         fallback));
  return fallback;
}

}  // namespace

// Splits "name,priority,package" at the commas: "a.png, 5, pkg" gives "a.png", 5 and "pkg". Only
// the name is required; "a.png" alone keeps the default priority, while "a.png," has an empty
// priority and is an error. Fields after the third are ignored. A fault is reported in `error` as
// a phrase that fits after "has" in the callers' log lines, and callers must test it before using
// the entry.
SelfAdEntry SelfAdEntry::Parse(std::string_view text) {
  SelfAdEntry entry;
  std::vector<std::string_view> fields;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    fields.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  entry.fileName = std::string(Trimmed(fields[0]));
  entry.error = FileNameError(entry.fileName);
  if (entry.error.empty() && fields.size() >= 2) {
    const std::string_view number = Trimmed(fields[1]);
    const char* end = number.data() + number.size();
    auto [at, ec] = std::from_chars(number.data(), end, entry.priority);
    // from_chars stops at the first character it cannot use, so the test against the end is what
    // refuses "5x".
    if (number.empty() || ec != std::errc() || at != end) entry.error = "a priority that is not a decimal number";
  }
  if (fields.size() >= 3) entry.packageName = std::string(Trimmed(fields[2]));
  return entry;
}

std::string SelfAd::DefaultServerUrl() {
  const KVSdkSettings* settings = KVSdkSettings::Instance();
  if (settings && !settings->selfAdServerUrl.empty()) {
    // Trailing slashes go because Init appends the path constants directly to the result.
    std::string url = settings->selfAdServerUrl;
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
  }
  engine::Engine* engine = engine::Engine::Current();
  std::error_code ignored;
  // A file URL needs an absolute path. Without an engine the working directory stands in for the
  // resource root.
  const std::filesystem::path root =
      std::filesystem::absolute(engine ? engine->GetResources().Root() : std::string("."), ignored);
  return "file://" + (root / kSampleFolder).lexically_normal().string();
}

void SelfAd::Init(const std::string& confUrl, const std::string& iconUrl, const std::string& picUrl) {
  // Only the first call counts, even when it finds no downloader; addresses given later are
  // ignored.
  if (isInit) return;
  isInit = true;
  const std::string server = DefaultServerUrl();
  mConfUrl = UrlOrDefault(confUrl, server + kConfPath, "campaign document");
  // The icon and picture addresses are prefixes to which file names are added as they are, so a
  // given one must bring its own final separator.
  mIconUrl = UrlOrDefault(iconUrl, server + kIconPath, "icon");
  mPicUrl = UrlOrDefault(picUrl, server + kPicPath, "picture");
  // An object set beforehand is kept. This has to happen before the document arrives, because
  // BuildCampaign asks IsInstalled.
  if (!PackageInstalledUtils::platformUtils()) PackageInstalledUtils::platformUtils() = PackageInstalledUtils::MakePlatformUtils();
  AssetDownloader* downloader = AssetDownloader::Instance();
  if (!downloader) return;
  // The answer may come much later, so the handler holds a Ref and tests it before the call.
  engine::Ref<SelfAd> self = this;
  downloader->DownloadContent(mConfUrl, 0, kContentRetry, [self](const std::string& content) {
    if (self) self->OnContent(content);
  });
}

void SelfAd::OnContent(const std::string& content) {
  KVLog::Debug(KVLog::TAG, "AdSdk selfad DownloadContent content: " + Shortened(content));
  StartRoutine(DocumentRoutine(content));
}

// Takes the text by value: the routine goes on after OnContent has returned, and a reference to
// the downloader's string would dangle after the first wait.
engine::Routine SelfAd::DocumentRoutine(std::string content) {
  if (content.empty()) co_return;
  std::string why;
  std::optional<JsonSelfAd> document = JsonSelfAd::FromJson(content, why);
  // Leaving here also skips TrimCache, so an unreadable document does not cost the player the
  // cached pictures.
  if (!document) {
    KVLog::Warning(KVLog::TAG, "SelfAd FromJson ex : " + why + " ,content : " + Shortened(content));
    co_return;
  }
  const std::string own = OwnPackage();
  std::map<std::string, std::vector<SelfAdAssetPtr>> icons;
  // All icons are read before the first app, since each campaign takes its icon list when it is
  // built. The wait after each entry spreads the work: 64 icons and 32 apps at most make 96 waits.
  for (const std::string& entry : document->icon) {
    AddIcon(entry, icons);
    co_await engine::WaitFixedStep();
  }
  for (const JsonSelfAdJsonApp& app : document->app) {
    if (app.id == own) continue;
    if (!KVSelfAdUtils::OpenableStoreUrl(app.url)) {
      KVLog::Warning(KVLog::TAG, fmt::format("SelfAd: app {} has the store link \"{}\", which is not http, https or "
                                             "market; skipped",
                                             app.id, Shortened(app.url)));
      continue;
    }
    auto found = icons.find(app.id);
    // The list is copied, not moved out, because TrimCache still reads the map and a second app
    // with the same id needs the icons too. The assets themselves are shared.
    std::vector<SelfAdAssetPtr> appIcons = found == icons.end() ? std::vector<SelfAdAssetPtr>{} : found->second;
    selfAdUnitList.push_back(BuildCampaign(app, std::move(appIcons)));
    co_await engine::WaitFixedStep();
  }
  // Last on purpose: the pictures of a campaign not yet in the list would be taken for leftovers
  // and deleted.
  TrimCache(icons);
}

// Collects the cache names of the icons read and of the pictures in each campaign, then has the
// rest removed. Icons from the map are kept even if their app was skipped.
void SelfAd::TrimCache(const std::map<std::string, std::vector<SelfAdAssetPtr>>& icons) const {
  std::set<std::string> keep;
  // A loaded asset's assetUrl is the path of its cache file, so the name is its last part; before
  // that it is the web address, whose digest is the name the file has or will get.
  auto name = [](const SelfAdAsset& a) {
    return a.isLoaded ? std::filesystem::path(a.assetUrl).filename().string() : Md5Hex(a.assetUrl);
  };
  for (const auto& [package, list] : icons)
    for (const SelfAdAssetPtr& a : list) keep.insert(name(*a));
  for (const SelfAdCampaignPtr& c : selfAdUnitList)
    for (const auto* list : {&c->assetsIcon, &c->assetsPortrait, &c->assetsLandscape})
      for (const SelfAdAssetPtr& a : *list) keep.insert(name(*a));
  if (const int removed = AssetDownloader::RemoveCachedFilesExcept(keep))
    KVLog::Info(KVLog::TAG, fmt::format("SelfAd: removed {} cached pictures that no campaign names any more", removed));
}

void SelfAd::AddIcon(const std::string& text, std::map<std::string, std::vector<SelfAdAssetPtr>>& icons) {
  const SelfAdEntry entry = SelfAdEntry::Parse(text);
  if (!entry.error.empty()) {
    KVLog::Warning(KVLog::TAG, fmt::format("SelfAd: the icon entry \"{}\" has {}; skipped", Shortened(text), entry.error));
    return;
  }
  if (entry.packageName == OwnPackage()) return;
  if (entry.packageName.empty()) {
    // No campaign could ever show it, so it is not fetched.
    KVLog::Warning(KVLog::TAG, fmt::format("SelfAd: the icon entry \"{}\" names no package; skipped", Shortened(text)));
    return;
  }
  auto asset = std::make_shared<SelfAdAsset>(mIconUrl + entry.fileName, entry.priority, entry.packageName);
  KVLog::Debug(KVLog::TAG, "SelfAd OnFetchConfig " + asset->ToString());
  // The asset joins the map whether or not its picture ever loads; TryGetAdCampaign checks that
  // later.
  asset->FetchPicture();
  icons[entry.packageName].push_back(std::move(asset));
}

SelfAdCampaignPtr SelfAd::BuildCampaign(const JsonSelfAdJsonApp& app, std::vector<SelfAdAssetPtr> icons) {
  auto campaign = std::make_shared<SelfAdCampaign>();
  campaign->id = app.id;
  campaign->url = app.url;
  campaign->priority = app.priority;
  campaign->title = app.title;
  campaign->desc = app.desc;
  campaign->reward = app.reward;
  campaign->packageInstalled = PackageInstalledUtils::IsInstalled(app.id);
  campaign->assetsIcon = std::move(icons);
  // An installed app stays in the list, but its portrait pictures are not fetched. TrimCache then
  // finds no campaign naming them and removes copies left from earlier runs.
  if (campaign->packageInstalled) return campaign;
  for (const std::string& text : app.portrait_pic) {
    const SelfAdEntry entry = SelfAdEntry::Parse(text);
    if (!entry.error.empty()) {
      KVLog::Warning(KVLog::TAG, fmt::format("SelfAd: the picture entry \"{}\" of app {} has {}; skipped",
                                             Shortened(text), app.id, entry.error));
      continue;
    }
    // The package comes from the app, so a third field in a picture entry has no effect.
    auto asset = std::make_shared<SelfAdAsset>(mPicUrl + entry.fileName, entry.priority, app.id);
    asset->FetchPicture();
    campaign->assetsPortrait.push_back(std::move(asset));
  }
  return campaign;
}

bool SelfAd::TryGetAdCampaign(const std::string& id, bool isPortrait, SelfAdCampaignPtr& campaign) {
  // Cleared first so that a caller who ignores the answer does not go on with an old campaign.
  campaign = nullptr;
  // Only the first campaign with this id is considered; if it is not ready, a later one with the
  // same id is not tried.
  auto it = std::find_if(selfAdUnitList.begin(), selfAdUnitList.end(),
                         [&](const SelfAdCampaignPtr& c) { return c && c->id == id; });
  if (it == selfAdUnitList.end() || (*it)->packageInstalled || !(*it)->IsIconLoaded() ||
      !(*it)->IsInterstitialLoaded(isPortrait)) {
    KVLog::Debug(KVLog::TAG, "TryGetAdCampaign id: " + id + " not found!");
    return false;
  }
  campaign = *it;
  KVLog::Debug(KVLog::TAG, fmt::format("TryGetAdCampaign id: {}, IsIconLoaded: {}, IsInterstitialLoaded: {}, "
                                       "isPortrait: {}",
                                       id, TrueFalse(true), TrueFalse(true), TrueFalse(isPortrait)));
  return true;
}

// Picks the first campaign with a loaded picture and moves it to the end, so that campaigns take
// turns: from A, B, C with A not loaded it returns B and leaves A, C, B, and the next call returns
// C. The campaign's priority is not consulted here.
SelfAdCampaignPtr SelfAd::GetInterstitial(bool isPortrait) {
  for (auto it = selfAdUnitList.begin(); it != selfAdUnitList.end(); ++it) {
    KVLog::Debug(KVLog::TAG, "Campaign debug: " + TypeFullName(typeid(SelfAdCampaign)));
    if (!(*it)->IsInterstitialLoaded(isPortrait)) continue;
    // The pointer is copied because the erase ends the iterator's validity, which is also why the
    // loop must not go on after it.
    SelfAdCampaignPtr chosen = *it;
    selfAdUnitList.erase(it);
    selfAdUnitList.push_back(chosen);
    return chosen;
  }
  return nullptr;
}

bool SelfAd::InterstitialReady(bool isPortrait) {
  // Each orientation has its own flag. A yes is remembered and the list is not searched again; a
  // no is not, so pictures that finish loading later are found by the next call.
  bool& ready = isPortrait ? isPortraitReady : isLandscapeReady;
  if (ready) return true;
  for (const SelfAdCampaignPtr& campaign : selfAdUnitList) {
    if (campaign->IsInterstitialLoaded(isPortrait)) {
      ready = true;
      return true;
    }
  }
  return false;
}

}  // namespace KV
