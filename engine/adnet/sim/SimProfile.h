#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Resources;
}

namespace engine::adnet {

// How often a simulated network misbehaves, each a chance from 0 to 1, drawn per load (hang),
// per callback (twice, another thread) or per show (the rest).
struct SimFaults {
  double loadHang = 0;            // a load that never calls back
  double doubleCallback = 0;      // a callback delivered twice
  double otherThread = 0;         // a callback delivered on another thread
  double showFails = 0;           // a show that fails
  double rewardWithoutClose = 0;  // a rewarded video pays and never reports its close
  double closeWithoutReward = 0;  // a video watched to the end closes without paying
};

// How one simulated network behaves. Times are seconds of the engine clock.
struct SimNetworkProfile {
  double fillRate = 1.0;        // chance that a load brings an ad
  double latencyMin = 0.5;      // a load answers after a time drawn from [min, max)
  double latencyMax = 1.5;
  double initLatency = 0.2;     // initialisation completes after this
  double watchToEnd = 1.0;      // chance that a rewarded video is watched to the end
  double interstitialSeconds = 5;  // an interstitial is closed after this (unattended runs)
  double closeButtonAfter = 3;     // the close button of an interstitial appears after this
  double videoSeconds = 15;        // a rewarded video's countdown
  bool supported = true;           // network C: the platform is supported
  std::string noFillMessage = "No fill";
  SimFaults faults;
};

// A simulation profile: one behaviour per network, the JSON resource "AdSim/<name>":
//
//   { "description": "...",
//     "default": { "fill_rate": 0.8, "load_latency": [0.5, 2.0], "watch_to_end": 0.9,
//                  "faults": { "load_hang": 0.05, ... } },
//     "a": { ... }, "b": { ... }, "c": { ... } }
//
// Each network starts from "default" and takes what its own object sets. A value of the wrong
// type or out of range counts as absent.
struct SimProfile {
  static constexpr const char* ResourceFolder = "AdSim";
  static constexpr const char* DefaultName = "good";

  std::string name = "builtin";
  std::string description;
  SimNetworkProfile a, b, c;

  // False, with the reason in `error`, when `text` is not a JSON object.
  static bool Parse(std::string_view text, SimProfile& out, std::string& error);
  // The profile of that name from the resources; none with the reason in `error` when the name
  // is not a plain name (letters, digits, "-" and "_"), the resource is missing or unreadable.
  static std::optional<SimProfile> Load(const Resources& resources, std::string_view name, std::string& error);
  static bool ValidName(std::string_view name);
};

}  // namespace engine::adnet
