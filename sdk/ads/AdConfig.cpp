/*
 * Loads the ad settings once and turns their text into typed fields. Init starts the Loading
 * routine, which picks a source, waits for it, has Parse fill the fields, then sets ready and
 * broadcasts. Parse gets its entries through GetOpts: lists go to ParseList, and the option groups
 * follow the rows of AdConfigSchema. remoteConfig is shared by all of this; the fallback may swap
 * it during the wait, and later reads go to the source that is left there.
 */
#include "sdk/ads/AdConfig.h"

#include <fmt/format.h>

#include <algorithm>

#include "sdk/ads/AdConfigSchema.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/ads/DefaultConfig.h"
#include "sdk/util/KVLog.h"
#include "sdk/util/Messenger.h"
#include "sdk/util/Utils.h"

namespace KV {
namespace {

constexpr auto SplitAll = &AdConfigSchema::Split;
constexpr auto ParseInt = &AdConfigSchema::ParseInt;

}  // namespace

void AdConfig::Init(Remotes remotes) {
  if (isInit) return;
  // Defaults and sources must be in place before the routine starts: its first step runs inside
  // this call, and a source that is ready at once takes it as far as Parse and the broadcast.
  SetDefaultValue();
  availableRemotes = std::move(remotes);
  isInit = true;
  StartRoutine(Loading());
}

void AdConfig::SetAvailableRemotes(Remotes remotes) { availableRemotes = std::move(remotes); }

// These numbers stand until ParseGroups runs, which gives a missing item the schema's default
// instead: without "times", show_interval goes from 3 to 0.
void AdConfig::SetDefaultValue() {
  showBanner = showInterstitial = showRewardedVideo = showRectangle = false;
  video_menu = 10;
  show_interval = 3;
  show_delay = 2;
}

engine::Routine AdConfig::Loading() {
  ChooseSource();
  int polls = 0;
  // remoteConfig is read again on each pass, so a swap by TryLocalInstead ends the wait. The
  // counter equals LocalFallbackPoll just once, after about ten seconds; if the local resource is
  // not ready either, polling goes on with the first source, without a limit.
  while (!remoteConfig->Ready()) {
    KVLog::Debug("AdConfig OnInit not ready.");
    co_await engine::WaitSeconds(1);
    if (++polls == LocalFallbackPoll) TryLocalInstead();
  }
  Parse();
  // Set before the broadcast so that listeners can already use DoubleValue, BoolValue and
  // StringValue.
  ready = true;
  Messenger::Broadcast(MESSAGE_ADCONFIG_READY);
}

void AdConfig::ChooseSource() {
  KVLog::Debug("AdConfig OnInit Start.");
  remoteConfig = nullptr;
  if (!availableRemotes.empty()) {
    KVLog::Debug(fmt::format("AdSdk.REMOTECONFIG_MODE :{}", RemoteModeName(AdSdk::REMOTECONFIG_MODE)));
    auto it = std::find_if(availableRemotes.begin(), availableRemotes.end(), [](const auto& remote) {
      return remote && remote->GetMode() == AdSdk::REMOTECONFIG_MODE;
    });
    if (it != availableRemotes.end()) remoteConfig = *it;
  }
  if (!remoteConfig) {
    KVLog::Warning("remoteConfig == null !!! set local config");
    remoteConfig = std::make_shared<DefaultConfig>();
  }
  KVLog::Debug(fmt::format("remote config : {} start !", RemoteModeName(remoteConfig->GetMode())));
  remoteConfig->Init();
}

void AdConfig::TryLocalInstead() {
  KVLog::Debug("AdConfig try to load local config!");
  auto local = std::make_shared<DefaultConfig>();
  local->Init();
  if (!local->Ready()) return;
  KVLog::Debug("AdConfig OnInit local config ready.");
  remoteConfig = std::move(local);
}

void AdConfig::Parse() {
  ParseList("ad_provider", "ad_provider opts count: ", "OnInit ad provider = ", providers);
  ParseList("adm_provider", "adm_provider mediation_opts count: ", "OnInit mediation provider = ",
            mediation_providers);
  ParseList("ad_break", "ad_break count: ", "OnInit ad break = ", adBreaks);
  ParseGroups();
}

// Appends to `out` without clearing it, which relies on the parse happening once. Any state but 0
// takes the key, negative ones included, and text that is no number counts as 0:
// "admob=1;fb=0;own=2" gives admob and own, in that order.
void AdConfig::ParseList(const char* entry, const char* countText, const char* itemText,
                         std::vector<std::string>& out) {
  const AdConfigOpts opts = GetOpts(entry);
  KVLog::Debug(fmt::format("{}{}", countText, opts.size()));
  for (const auto& [key, value] : opts) {
    const int32_t state = Utils::ParserInt(value, 0);
    KVLog::Debug(fmt::format("{}{}, state: {}", itemText, key, state));
    if (state != 0) out.push_back(key);
  }
}

void AdConfig::ParseGroups() {
  for (const AdConfigSchema::Group& group : AdConfigSchema::Groups()) {
    if (!group.loaded) continue;
    const AdConfigOpts opts = GetOpts(group.entry);
    for (const AdConfigSchema::Field& field : group.fields) {
      const std::string* text = opts.Find(field.key);
      // Bad numbers take their default like missing ones; the line tells the operator why.
      if (text && field.kind != AdConfigSchema::Kind::Text && !ParseInt(*text))
        KVLog::Warning(fmt::format("AdConfig: {} {}=\"{}\" is not a 32-bit integer; taking the default",
                                   group.entry, field.key, *text));
      // The type of the member pointer picks the conversion, not field.kind. A flag is on for 1
      // alone, so 2 gives false. An absent entry comes through here too, with empty opts, so its
      // fields still take their defaults.
      if (auto* m = std::get_if<int32_t AdConfig::*>(&field.member))
        this->*(*m) = GetOptAsInt(opts, field.key, field.keepsCurrent ? this->*(*m) : field.defaultInt);
      else if (auto* b = std::get_if<bool AdConfig::*>(&field.member))
        this->*(*b) = GetOptAsInt(opts, field.key, field.defaultInt) == 1;
      else if (auto* s = std::get_if<std::string AdConfig::*>(&field.member))
        this->*(*s) = GetOptAsString(opts, field.key, "");
    }
    KVLog::Debug(fmt::format("{} count: {}", group.entry, opts.size()));
  }
}

AdConfigOpts AdConfig::GetOpts(const std::string& key) const {
  // Asks the source and not `ready`, since Parse comes through here before `ready` is set.
  if (!remoteConfig || !remoteConfig->Ready()) return {};
  return ParserParams2Dict(remoteConfig->GetValue(key));
}

int32_t AdConfig::GetOptAsInt(const AdConfigOpts& opts, std::string_view key, int32_t defaultVal) {
  const std::string* text = opts.Find(key);
  if (!text) return defaultVal;
  return ParseInt(*text).value_or(defaultVal);
}

std::string AdConfig::GetOptAsString(const AdConfigOpts& opts, std::string_view key, std::string_view defaultVal) {
  const std::string* text = opts.Find(key);
  return text ? *text : std::string(defaultVal);
}

AdConfigOpts AdConfig::ParserParams2Dict(std::string_view paramStr) {
  AdConfigOpts opts;
  if (paramStr.empty()) return opts;
  for (std::string_view item : SplitAll(paramStr, ';')) {
    const size_t equals = item.find('=');
    // Only the first "=" cuts: "a=1;b=x=y;=3;c" gives a with "1" and b with "x=y", and drops the
    // last two items.
    if (equals == std::string_view::npos || equals == 0) continue;
    opts.Set(std::string(item.substr(0, equals)), std::string(item.substr(equals + 1)));
  }
  return opts;
}

std::vector<std::pair<std::string, std::string>> AdConfig::ParserParams(std::string_view paramStr) {
  std::vector<std::pair<std::string, std::string>> pairs;
  if (paramStr.empty()) return pairs;
  for (std::string_view item : SplitAll(paramStr, ';')) {
    const auto pieces = SplitAll(item, '=');
    // "b=x=y" makes three pieces and is dropped here, unlike in ParserParams2Dict, while an empty
    // key passes: "=3" is kept.
    if (pieces.size() == 2) pairs.emplace_back(std::string(pieces[0]), std::string(pieces[1]));
  }
  return pairs;
}

double AdConfig::DoubleValue(const std::string& key) const {
  return ready && remoteConfig ? remoteConfig->DoubleValue(key) : 0;
}

bool AdConfig::BoolValue(const std::string& key) const {
  return ready && remoteConfig ? remoteConfig->BoolValue(key) : false;
}

std::string AdConfig::StringValue(const std::string& key) const {
  return ready && remoteConfig ? remoteConfig->StringValue(key) : std::string();
}

}  // namespace KV
