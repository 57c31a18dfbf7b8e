/*
 * Holds the tables of entries and keys the ad configuration knows, and two helpers for reading
 * their text. AdConfig::ParseGroups fills its fields by the group rows, and the document check
 * uses the same rows to type values and find unknown keys, so one edit here changes both. Each
 * table is built on first use and stays for the life of the program, so callers may keep
 * references to it.
 */
#include "sdk/ads/AdConfigSchema.h"

#include <algorithm>

#include "sdk/ads/AdConfig.h"
#include "sdk/util/Utils.h"

namespace KV {

using Kind = AdConfigSchema::Kind;

// AdConfig::Parse names these three entries itself and does not walk this table, so a new list
// needs a change in both places. The last value of a row says whether its keys are checked against
// ProviderKeys.
const std::vector<AdConfigSchema::ListEntry>& AdConfigSchema::Lists() {
  static const std::vector<ListEntry> lists = {
      {"ad_provider", &AdConfig::providers, true},
      {"adm_provider", &AdConfig::mediation_providers, true},
      {"ad_break", &AdConfig::adBreaks, false},
  };
  return lists;
}

const std::vector<AdConfigSchema::Group>& AdConfigSchema::Groups() {
  // Kind and the member's type must agree: AdConfig converts by the member's type, while the check
  // reports by Kind. The number has no effect on Text rows, whose default is empty text. A row
  // without a member, such as rate_pop, still makes its key known and has its number checked.
  static const std::vector<Group> groups = {
      {"app_opts",
       {
           {"force_redirect", Kind::Integer, 0, &AdConfig::force_redirect},
           {"redirect_url", Kind::Text, 0, &AdConfig::redirect_url},
           {"switch_menu", Kind::Flag, 0, &AdConfig::adSwitchMenu},
           {"ad_after_rate", Kind::Flag, 0, &AdConfig::adAfterRate},
           {"resume_ad", Kind::Integer, 0, &AdConfig::adResume},
           {"direct_gp", Kind::Flag, 0, &AdConfig::directGPAppDetail},
           // The rating prompt reads its pacing on demand.
           {"rate_pop", Kind::Integer, 0},
       },
       true},
      {"ad_opts",
       {
           {"banner_on", Kind::Flag, 0, &AdConfig::showBanner},
           {"full_on", Kind::Flag, 0, &AdConfig::showInterstitial},
           {"rewardedvideo_on", Kind::Flag, 0, &AdConfig::showRewardedVideo},
           {"rect_on", Kind::Flag, 0, &AdConfig::showRectangle},
           {"skip_version", Kind::Text, 0, &AdConfig::skip_version},
           {"retry_times", Kind::Integer, 0, &AdConfig::retry_times, true},
           {"retry_interval", Kind::Integer, 0, &AdConfig::retry_interval, true},
           {"banner_req", Kind::Integer, 0, &AdConfig::bannerReq},
           {"inti_req", Kind::Integer, 0, &AdConfig::intiReq},
           {"video_req", Kind::Integer, 0, &AdConfig::videoReq},
           {"mediation", Kind::Integer, 0, &AdConfig::mediation},
       },
       true},
      {"full_opts_extra",
       {
           {"video_menu", Kind::Integer, 10, &AdConfig::video_menu},
           {"times", Kind::Integer, 0, &AdConfig::show_interval},
           {"delay", Kind::Integer, 0, &AdConfig::show_delay},
           {"cd", Kind::Integer, 0, &AdConfig::show_cd},
           {"full_mode", Kind::Integer, 0, &AdConfig::full_mode},
       },
       true},
      {"age_opts", {{"forchild", Kind::Integer, 18, &AdConfig::forChildAge}}, true},
      {"recommend_ads", {{"exe", Kind::Integer, 0}, {"ids", Kind::Text, 0}}},
      {"own_opts", {{"conf", Kind::Text, 0}, {"icon_url", Kind::Text, 0}, {"pic_url", Kind::Text, 0}}},
  };
  return groups;
}

// Finds groups with or without `loaded`; the result is null for an unknown name and otherwise
// points into the static table.
const AdConfigSchema::Group* AdConfigSchema::FindGroup(std::string_view entry) {
  const auto& groups = Groups();
  auto it = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return entry == g.entry; });
  return it == groups.end() ? nullptr : &*it;
}

// A key joins a network name and the suffix, as in "admob_b" under banner_opts; the same key holds
// the unit id in that network's ids entry.
const std::vector<AdConfigSchema::PriorityGroup>& AdConfigSchema::Priorities() {
  static const std::vector<PriorityGroup> priorities = {
      {"banner_opts", "_b"}, {"full_opts", "_f"}, {"video_opts", "_v"}, {"rect_opts", "_r"}};
  return priorities;
}

const std::vector<std::string>& AdConfigSchema::ProviderKeys() {
  static const std::vector<std::string> keys = {"admob", "admob2", "admob3", "admobm", "fb",
                                                "fb2",   "fb3",    "pnet",   "own"};
  return keys;
}

const std::vector<std::string>& AdConfigSchema::NetworkNames() {
  static const std::vector<std::string> names = {"admob", "admob2", "admob3", "admobm", "fb",
                                                 "fb2",   "fb3",    "pnet2",  "own"};
  return names;
}

std::optional<int32_t> AdConfigSchema::ParseInt(std::string_view text) {
  // Utils::ParserInt answers its default for text that is no number: two different defaults
  // that give two different answers tell a number from no number.
  const int a = Utils::ParserInt(text, 0);
  // The text "x" gives 0 and then 1, so it is no number; "0" gives 0 twice and "1" gives 1 twice,
  // so a number equal to one of the defaults is still recognised.
  const int b = Utils::ParserInt(text, 1);
  if (a != b) return std::nullopt;
  return a;
}

std::vector<std::string_view> AdConfigSchema::Split(std::string_view text, char separator) {
  // The parts are views into `text` and must not outlive it. There is one part more than there are
  // separators: "a;;b" gives "a", "" and "b", and empty text gives one empty part.
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t at; (at = text.find(separator, start)) != std::string_view::npos; start = at + 1)
    parts.push_back(text.substr(start, at - start));
  parts.push_back(text.substr(start));
  return parts;
}

}  // namespace KV
