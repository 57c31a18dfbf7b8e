#pragma once
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace KV {

// What whoever integrates or operates the SDK wants to see at a glance: per network and ad kind
// the loaded state, the consecutive failures, the priority and the last event with its age; the
// pacing state (cooldown, counter rule, the last interstitial); the last show call and what the
// scheduler decided; and what the simulated networks hold (profile, ad on screen, loads asked).
//
// Read-only: building a report changes nothing, so the inspector can be open during play.
class AdInspector {
 public:
  // One JSON object (the headless driver's `ads` command prints it on one line).
  static std::string Json(engine::Engine& engine);
  // The same as short text lines for the on-screen overlay.
  static std::vector<std::string> Lines(engine::Engine& engine);
};

}  // namespace KV
