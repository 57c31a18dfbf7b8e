/*
 * Builds a status report on the ad layer as one JSON tree and renders it in two ways. Report
 * collects the scheduler's networks, pacing and last decision and adds the state of the simulated
 * ad world; Json dumps that tree, and Lines formats text from the same tree. Lines and Cell read
 * by key what Report and its helpers wrote, so a renamed key has to change on both sides. Absent
 * data is written as null or an empty array, which Lines tests before it reads further.
 */
#include "sdk/ads/AdInspector.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/adnet/sim/SimAdWorld.h"
#include "engine/runtime/Engine.h"
#include "sdk/ads/AdConfig.h"
#include "sdk/ads/AdScheduler.h"

namespace KV {

namespace {

using nlohmann::ordered_json;
using EventKind = AdBase::EventKind;

struct KindView {
  const char* name;
  EventKind kind;
};
// The names become JSON keys beside key, name, current and network, so a kind may not take one of
// those. Lines pads them to 12 columns, the length of "interstitial".
constexpr KindView kKinds[] = {{"banner", EventKind::Banner},
                               {"interstitial", EventKind::Interstitial},
                               {"video", EventKind::Video},
                               {"rectangle", EventKind::Rectangle}};

struct KindState {
  bool loaded = false;
  int retries = 0;
  int priority = 0;
};

// The braces fill loaded, retries and priority in that order. Network has no load state of its own
// and ends at the zero defaults.
KindState StateOf(AdBase& ad, EventKind kind) {
  switch (kind) {
    case EventKind::Banner: return {ad.IsBannerLoaded(), ad.bannerRetry, ad.priorityBanner};
    case EventKind::Interstitial: return {ad.IsInterstitalLoaded(), ad.interstitialRetry, ad.priorityInterstitial};
    case EventKind::Video: return {ad.IsVideoLoaded(), ad.rewardVideoRetry, ad.priorityVideo};
    case EventKind::Rectangle: return {ad.IsRectangleLoaded(), ad.rectangleRetry, ad.priorityRectangle};
    case EventKind::Network: break;
  }
  return {};
}

// Null when the kind has had no event yet. `now` must be on the clock that stamped last.time. The
// age is kept to two decimals: 3.14159 becomes 314.159, rounds to 314 and gives 3.14.
ordered_json LastEvent(const AdBase& ad, EventKind kind, double now) {
  const AdBase::LastEventRecord& last = ad.LastEventOf(kind);
  if (!last.any) return nullptr;
  return {{"event", std::string(AdEventName(last.event))}, {"age", std::round((now - last.time) * 100) / 100}};
}

// Seconds since the last interstitial on the scheduler's wall clock; none before the first.
ordered_json SinceLastInterstitial(const AdScheduler& s) {
  // DateTime::min() marks that no interstitial has been shown, and subtracting it would give a
  // meaningless span.
  if (s.latelyShowIntiDT == DateTime::min()) return nullptr;
  const double seconds = std::chrono::duration<double>(s.Now() - s.latelyShowIntiDT).count();
  return std::round(seconds * 10) / 10;
}

// Works before the configuration is ready, but then leaves out fullMode, showCd and the other
// settings, so a reader must check configReady before asking for them.
ordered_json Pacing(const AdScheduler& s) {
  const AdConfig* config = AdConfig::Instance();
  ordered_json pacing;
  pacing["configReady"] = config && config->ready;
  if (config && config->ready) {
    pacing["fullMode"] = config->full_mode == AdConfig::FULL_MODE_CD ? "cooldown" : "times";
    pacing["showCd"] = config->show_cd;
    pacing["showInterval"] = config->show_interval;
    pacing["showDelay"] = config->show_delay;
    pacing["resumeAd"] = config->adResume;
    pacing["videoMenu"] = config->video_menu;
  }
  pacing["sinceLastInterstitial"] = SinceLastInterstitial(s);
  const double cd = config && config->ready ? config->show_cd : 0;
  // This reference points into pacing, and ordered_json keeps its members in a vector that may
  // move on insertion. It must be read before another key is added; below, the right side is
  // evaluated before coolingDown is inserted.
  const ordered_json& since = pacing["sinceLastInterstitial"];
  // With show_cd 30 in cooldown mode, 12.5 s since the last interstitial gives true and 30.0 s
  // gives false. A show_cd of 0 or no earlier interstitial also gives false.
  pacing["coolingDown"] = config && config->ready && config->full_mode == AdConfig::FULL_MODE_CD && cd > 0 &&
                          since.is_number() && since.get<double>() < cd;
  return pacing;
}

ordered_json Simulation(engine::Engine& engine) {
  auto& world = engine.Get<engine::adnet::SimAdWorld>();
  ordered_json sim;
  sim["profile"] = world.Profile().name;
  // With an ad on screen, "seconds" counts up from its start and "of" is its full duration;
  // otherwise showing is null.
  if (const auto& shown = world.Showing()) {
    sim["showing"] = {{"network", engine::adnet::NetworkName(shown->network)},
                      {"kind", engine::adnet::AdKindName(shown->kind)},
                      {"unit", shown->unit},
                      {"seconds", std::round((world.Now() - shown->startTime) * 10) / 10},
                      {"of", shown->duration}};
  } else {
    sim["showing"] = nullptr;
  }
  sim["banners"] = static_cast<int>(world.VisibleBanners().size());
  sim["loads"] = static_cast<int>(world.Loads().size());
  sim["shows"] = static_cast<int>(world.Shows().size());
  return sim;
}

// Also works when there is no scheduler: started is false, networks is an empty array, pacing and
// lastDecision are null, and the simulation part is filled in all the same.
ordered_json Report(engine::Engine& engine) {
  ordered_json out;
  AdScheduler* s = AdScheduler::Find();
  out["started"] = s && s->isInited;
  out["adInited"] = s && s->isAdInited;
  out["time"] = std::round(engine.GetClock().Time() * 100) / 100;
  ordered_json networks = ordered_json::array();
  if (s) {
    const double now = engine.GetClock().Time();
    for (auto& [key, ad] : s->adList) {
      ordered_json n;
      n["key"] = key;
      n["name"] = ad->ToString();
      n["current"] = ad.get() == s->currentBanner;
      for (const KindView& k : kKinds) {
        const KindState state = StateOf(*ad, k.kind);
        n[k.name] = {{"loaded", state.loaded},
                     {"retries", state.retries},
                     {"priority", state.priority},
                     {"last", LastEvent(*ad, k.kind, now)}};
      }
      n["network"] = LastEvent(*ad, EventKind::Network, now);
      networks.push_back(std::move(n));
    }
  }
  out["networks"] = std::move(networks);
  if (s) {
    out["pacing"] = Pacing(*s);
    const AdScheduler::ShowDecision& d = s->LastDecision();
    out["lastDecision"] = d.any ? ordered_json{{"call", d.call},
                                               {"outcome", d.outcome},
                                               {"age", std::round((engine.GetClock().Time() - d.time) * 100) / 100}}
                                : ordered_json(nullptr);
  } else {
    out["pacing"] = nullptr;
    out["lastDecision"] = nullptr;
  }
  out["simulation"] = Simulation(engine);
  return out;
}

// A loaded kind with 2 retries and priority 5 gives "L r2 p5", followed by the last event and its
// age in whole seconds. With no retries the r part is left out, and with no event the text ends at
// the priority.
std::string Cell(const ordered_json& kind) {
  std::string text = fmt::format("{}{} p{}", kind["loaded"].get<bool>() ? "L" : "-",
                                 kind["retries"].get<int>() ? fmt::format(" r{}", kind["retries"].get<int>()) : "",
                                 kind["priority"].get<int>());
  if (kind["last"].is_object())
    text += fmt::format(" {} {:.0f}s", kind["last"]["event"].get<std::string>(), kind["last"]["age"].get<double>());
  return text;
}

}  // namespace

std::string AdInspector::Json(engine::Engine& engine) { return Report(engine).dump(); }

std::vector<std::string> AdInspector::Lines(engine::Engine& engine) {
  // The report is const, and operator[] on a const json does not create a missing key, so a key
  // read below has to exist in the report.
  const ordered_json r = Report(engine);
  std::vector<std::string> lines;
  const ordered_json& sim = r["simulation"];
  lines.push_back(fmt::format("Ad inspector (F2)  profile {}  t {:.1f}s  loads {}  shows {}",
                              sim["profile"].get<std::string>(), r["time"].get<double>(), sim["loads"].get<int>(),
                              sim["shows"].get<int>()));
  if (!r["started"].get<bool>()) {
    lines.push_back("scheduler not started");
    return lines;
  }
  if (!r["adInited"].get<bool>()) lines.push_back("networks not started yet (configuration, version skip)");
  for (const ordered_json& n : r["networks"]) {
    lines.push_back(fmt::format("{}{}", n["name"].get<std::string>(), n["current"].get<bool>() ? "  (banner on screen)" : ""));
    // A kind with no priority, no load and no event gets no row, which keeps the overlay short for
    // networks that lack it.
    for (const KindView& k : kKinds)
      if (n[k.name]["priority"].get<int>() > 0 || n[k.name]["loaded"].get<bool>() || n[k.name]["last"].is_object())
        lines.push_back(fmt::format("   {:<12} {}", k.name, Cell(n[k.name])));
  }
  const ordered_json& p = r["pacing"];
  if (p["configReady"].get<bool>()) {
    const ordered_json& since = p["sinceLastInterstitial"];
    lines.push_back(fmt::format("pacing {} cd {}s every {}  last interstitial {}{}", p["fullMode"].get<std::string>(),
                                p["showCd"].get<int>(), p["showInterval"].get<int>(),
                                since.is_number() ? fmt::format("{:.0f}s ago", since.get<double>()) : "never",
                                p["coolingDown"].get<bool>() ? "  cooling down" : ""));
  }
  if (r["lastDecision"].is_object())
    lines.push_back(fmt::format("last: {} -> {} ({:.0f}s ago)", r["lastDecision"]["call"].get<std::string>(),
                                r["lastDecision"]["outcome"].get<std::string>(), r["lastDecision"]["age"].get<double>()));
  if (sim["showing"].is_object())
    lines.push_back(fmt::format("on screen: network {} {} {:.1f}/{:.0f}s", sim["showing"]["network"].get<std::string>(),
                                sim["showing"]["kind"].get<std::string>(), sim["showing"]["seconds"].get<double>(),
                                sim["showing"]["of"].get<double>()));
  return lines;
}

}  // namespace KV
