/*
 * Turns a JSON resource into the settings of the three simulated networks. Load checks the name,
 * reads the text and passes it to Parse, which fills a common base and then lays each network's
 * own section over it. Text that is not a JSON object is refused with an error, while a single bad
 * value is skipped and the value already there stays.
 */
#include "engine/adnet/sim/SimProfile.h"

#include <nlohmann/json.hpp>

#include "engine/base/JsonDepth.h"
#include "engine/resources/Resources.h"

namespace engine::adnet {
namespace {

using json = nlohmann::ordered_json;

// The range is closed, so 0 and 1 count as certain outcomes; 1.5 or a string leaves `out` as it
// was.
void ReadChance(const json& o, const char* key, double& out) {
  auto it = o.find(key);
  if (it == o.end() || !it->is_number()) return;
  const double v = it->get<double>();
  if (v >= 0 && v <= 1) out = v;
}

void ReadSeconds(const json& o, const char* key, double& out) {
  auto it = o.find(key);
  if (it == o.end() || !it->is_number()) return;
  const double v = it->get<double>();
  // An hour is the upper limit; a longer or negative time is ignored, not clamped.
  if (v >= 0 && v <= 3600) out = v;
}

void ReadNetwork(const json& o, SimNetworkProfile& p) {
  if (!o.is_object()) return;
  ReadChance(o, "fill_rate", p.fillRate);
  ReadChance(o, "watch_to_end", p.watchToEnd);
  ReadSeconds(o, "init_latency", p.initLatency);
  ReadSeconds(o, "interstitial_seconds", p.interstitialSeconds);
  ReadSeconds(o, "close_button_after", p.closeButtonAfter);
  ReadSeconds(o, "video_seconds", p.videoSeconds);
  if (auto it = o.find("load_latency"); it != o.end()) {
    if (it->is_number()) {
      // -1 is outside what ReadSeconds accepts, so finding it afterwards means the number was
      // refused. An accepted 2 sets both ends to 2, a fixed latency.
      double v = -1;
      ReadSeconds(o, "load_latency", v);
      if (v >= 0) p.latencyMin = p.latencyMax = v;
    } else if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
      const double lo = (*it)[0].get<double>(), hi = (*it)[1].get<double>();
      // The pair is taken whole or not at all, which keeps latencyMin at or below latencyMax:
      // [0.5, 2] is used, [2, 0.5] changes nothing.
      if (lo >= 0 && hi >= lo && hi <= 3600) {
        p.latencyMin = lo;
        p.latencyMax = hi;
      }
    }
  }
  if (auto it = o.find("supported"); it != o.end() && it->is_boolean()) p.supported = it->get<bool>();
  if (auto it = o.find("no_fill_message"); it != o.end() && it->is_string()) p.noFillMessage = it->get<std::string>();
  // Faults merge key by key, so a network that names one fault keeps the others from the default
  // section.
  if (auto it = o.find("faults"); it != o.end() && it->is_object()) {
    ReadChance(*it, "load_hang", p.faults.loadHang);
    ReadChance(*it, "double_callback", p.faults.doubleCallback);
    ReadChance(*it, "other_thread", p.faults.otherThread);
    ReadChance(*it, "show_fails", p.faults.showFails);
    ReadChance(*it, "reward_without_close", p.faults.rewardWithoutClose);
    ReadChance(*it, "close_without_reward", p.faults.closeWithoutReward);
  }
}

}  // namespace

bool SimProfile::ValidName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  for (char ch : name) {
    // Spelled-out ASCII ranges do not depend on the locale, and they shut out '/' and '.', so the
    // name cannot leave its folder.
    const bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '-' ||
                    ch == '_';
    if (!ok) return false;
  }
  return true;
}

bool SimProfile::Parse(std::string_view text, SimProfile& out, std::string& error) {
  // Nesting is measured before the parser sees the text, so input that is too deep never reaches
  // it.
  if (JsonDepth::Exceeds(text)) {
    error = JsonDepth::Refusal(text);
    return false;
  }
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // check turns into an error.
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "not a JSON object";
    return false;
  }
  SimNetworkProfile base;
  if (auto it = doc.find("default"); it != doc.end()) ReadNetwork(*it, base);
  // The base is copied before the network sections are read: a default fill_rate of 0.5 with 0
  // under "b" gives 0.5, 0 and 0.5.
  out.a = out.b = out.c = base;
  if (auto it = doc.find("a"); it != doc.end()) ReadNetwork(*it, out.a);
  if (auto it = doc.find("b"); it != doc.end()) ReadNetwork(*it, out.b);
  if (auto it = doc.find("c"); it != doc.end()) ReadNetwork(*it, out.c);
  if (auto it = doc.find("description"); it != doc.end() && it->is_string()) out.description = it->get<std::string>();
  return true;
}

std::optional<SimProfile> SimProfile::Load(const Resources& resources, std::string_view name, std::string& error) {
  // The name comes from the command line or the settings record: it may only pick a profile
  // of the folder, never reach a path of its own.
  if (!ValidName(name)) {
    error = "not a profile name (letters, digits, '-' and '_')";
    return std::nullopt;
  }
  const std::string path = std::string(ResourceFolder) + "/" + std::string(name);
  const std::optional<std::string> text = resources.LoadText(path);
  if (!text) {
    error = "no resource " + path;
    return std::nullopt;
  }
  SimProfile profile;
  if (!Parse(*text, profile, error)) return std::nullopt;
  // The name is the one asked for; Parse does not read one from the text.
  profile.name = std::string(name);
  return profile;
}

}  // namespace engine::adnet
