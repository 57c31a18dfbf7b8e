#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/routine/Routine.h"
#include "sdk/ads/AdConfigOpts.h"
#include "sdk/ads/RemoteConfigProvider.h"
#include "sdk/util/Singleton.h"

namespace KV {

// The ad configuration: one operator-controlled document that decides which networks start,
// which ad kinds are on, priorities, unit ids, retries, interstitial pacing, resume ads, the
// forced upgrade, the child age and the cross-promotion switches.
//
// Init picks a source (the first offered one whose mode is AdSdk::REMOTECONFIG_MODE, else the
// shipped "Text/default"), polls it once a second until it is ready (at the tenth poll it tries
// the local resource once in its place), parses the entries the scheduler needs into the fields
// below, sets `ready` and broadcasts MESSAGE_ADCONFIG_READY. The parse happens once; anything
// else is read on demand through GetOpts, which asks the source again on every call.
class AdConfig : public Singleton<AdConfig> {
 public:
  using Remotes = std::vector<std::shared_ptr<RemoteConfigProvider>>;

  static constexpr int32_t REQ_ALL_START = 0;
  static constexpr int32_t REQ_ONE_BYE_ONE = 1;
  static constexpr int32_t MEDIATION_CLOSE = 0;
  static constexpr int32_t MEDIATION_ADMOB = 1;
  static constexpr int32_t FULL_MODE_TIMES = 0;
  static constexpr int32_t FULL_MODE_CD = 1;
  static constexpr const char* MESSAGE_ADCONFIG_READY = "MESSAGE_ADCONFIG_READY";
  // Polls of a source that is not ready before the local resource is tried in its place.
  static constexpr int LocalFallbackPoll = 10;

  // Once per process: remembers the sources and starts loading; a second call does nothing.
  void Init(Remotes remotes);
  // Replaces the offered sources; loading reads them only in its first step, inside Init.
  void SetAvailableRemotes(Remotes remotes);

  // The option group of entry `key`, parsed afresh from the source; empty while there is no
  // source or it is not ready (it answers as soon as the source is ready, before `ready`).
  AdConfigOpts GetOpts(const std::string& key) const;
  // `defaultVal` unless `opts` holds `key` with a decimal 32-bit integer.
  static int32_t GetOptAsInt(const AdConfigOpts& opts, std::string_view key, int32_t defaultVal);
  // The value when `opts` holds `key` (even an empty one), else `defaultVal`.
  static std::string GetOptAsString(const AdConfigOpts& opts, std::string_view key, std::string_view defaultVal);
  // "k1=v1;k2=v2": items split at ";", each at its first "="; items without "=" or with an empty
  // key are skipped; a repeated key replaces the value and keeps its first place; no trimming.
  static AdConfigOpts ParserParams2Dict(std::string_view paramStr);
  // The same pairs in order with repeats kept; an item counts only when it holds exactly one "=".
  static std::vector<std::pair<std::string, std::string>> ParserParams(std::string_view paramStr);

  bool IsBannerReqOneByOne() const { return bannerReq == REQ_ONE_BYE_ONE; }
  bool IsIntiReqOneByOne() const { return intiReq == REQ_ONE_BYE_ONE; }
  bool IsVideoReqOneByOne() const { return videoReq == REQ_ONE_BYE_ONE; }
  bool IsMediationOpen() const { return mediation == MEDIATION_ADMOB; }

  // The source's typed answers; 0, false and empty text until `ready`.
  double DoubleValue(const std::string& key) const;
  bool BoolValue(const std::string& key) const;
  std::string StringValue(const std::string& key) const;

  // The values Init sets before anything is loaded.
  void SetDefaultValue();

  // Parsed from the document (readable and writable by hosts).
  std::vector<std::string> providers;
  std::vector<std::string> mediation_providers;
  std::string redirect_url;
  int32_t force_redirect = 0;
  bool adSwitchMenu = false;
  bool adAfterRate = false;
  int32_t adResume = 0;
  bool directGPAppDetail = false;
  bool showBanner = false;
  bool showInterstitial = false;
  bool showRewardedVideo = false;
  bool showRectangle = false;
  int32_t retry_times = 0;
  int32_t retry_interval = 0;
  std::string skip_version;
  int32_t bannerReq = 0;
  int32_t intiReq = 0;
  int32_t videoReq = 0;
  int32_t mediation = 0;
  int32_t video_menu = 0;
  int32_t show_interval = 0;
  int32_t show_delay = 0;
  int32_t show_cd = 0;
  int32_t full_mode = 0;
  std::vector<std::string> adBreaks;
  int32_t forChildAge = 0;

  bool isInit = false;
  // Set once by the loading routine, right before MESSAGE_ADCONFIG_READY.
  bool ready = false;
  std::shared_ptr<RemoteConfigProvider> remoteConfig;
  Remotes availableRemotes;

 private:
  engine::Routine Loading();
  void ChooseSource();
  void TryLocalInstead();
  void Parse();
  void ParseList(const char* entry, const char* countText, const char* itemText, std::vector<std::string>& out);
  void ParseGroups();
};

}  // namespace KV
