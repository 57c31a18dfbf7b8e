#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/Routine.h"
#include "sdk/promo/SelfAdCampaign.h"
#include "sdk/util/Singleton.h"

namespace KV {

struct JsonSelfAdJsonApp;

// The cross-promotion campaigns of this run. Init fetches the campaign document once; its
// entries then become campaigns one per fixed step, each fetching its pictures in the background,
// and a campaign is offered as soon as the pictures it needs are on disk.
//
// A document entry that cannot be used safely is skipped with a log line: a file name holding
// "/", "\" or ".." (a document never chooses a path), a priority that is not a decimal number,
// a store link that is not http, https or market, an icon that names no package.
class SelfAd : public Singleton<SelfAd> {
 public:
  // Under the asset server's base URL.
  static constexpr const char* kConfPath = "/remote_config/conf/normal.conf";
  static constexpr const char* kIconPath = "/remote_config/icon/";
  static constexpr const char* kPicPath = "/remote_config/pic/";
  // The shipped sample campaign, below the app's resources, stands in for an asset server
  // when the settings record names none.
  static constexpr const char* kSampleFolder = "Promo";

  // Once per run; an empty argument takes its default.
  void Init(const std::string& confUrl, const std::string& iconUrl, const std::string& picUrl);
  // The campaign of package `id` when it may be shown now (not installed, an icon and a picture
  // of that orientation on disk); the list keeps its order.
  bool TryGetAdCampaign(const std::string& id, bool isPortrait, SelfAdCampaignPtr& campaign);
  // The next campaign, round robin, with a full-screen picture of that orientation on disk.
  SelfAdCampaignPtr GetInterstitial(bool isPortrait);
  bool InterstitialReady(bool isPortrait);
  std::vector<SelfAdCampaignPtr> GetAllAds() const { return selfAdUnitList; }

  // The asset server's base URL: the settings record's, else the sample campaign's file URL.
  static std::string DefaultServerUrl();

  std::vector<SelfAdCampaignPtr> selfAdUnitList;
  bool isInit = false;
  bool isPortraitReady = false;
  bool isLandscapeReady = false;
  std::string mConfUrl;
  std::string mIconUrl;
  std::string mPicUrl;

 private:
  engine::Routine DocumentRoutine(std::string content);
  void OnContent(const std::string& content);
  void AddIcon(const std::string& entry, std::map<std::string, std::vector<SelfAdAssetPtr>>& icons);
  SelfAdCampaignPtr BuildCampaign(const JsonSelfAdJsonApp& app, std::vector<SelfAdAssetPtr> icons);
  // Once the document has been read to its end, the cache keeps only the pictures it names.
  void TrimCache(const std::map<std::string, std::vector<SelfAdAssetPtr>>& icons) const;
};

// One "file name,priority[,package]" entry of the document.
struct SelfAdEntry {
  std::string fileName;
  int32_t priority = 1;
  std::string packageName;
  std::string error;  // why the entry is refused; empty when it may be used

  static SelfAdEntry Parse(std::string_view text);
};

}  // namespace KV
