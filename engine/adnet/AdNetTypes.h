#pragma once
#include <string>

#include "engine/base/Callback.h"

namespace engine::adnet {

// What the game asks of the networks: the shared vocabulary of the three ad network SDKs. The
// adapters in sdk/ads speak to a network only through the interfaces of this folder, so a real
// SDK on a phone takes the place of the simulation in engine/adnet/sim without the adapters
// noticing. Every callback below may arrive on any thread and more than once if the SDK
// misbehaves; the adapters pass each one to the main thread (MainThreadQueue) and check it
// against what they asked for.

// Where a banner view sits on the screen.
enum class BannerAnchor { Top, Bottom, Center, Custom };

struct BannerSpot {
  BannerAnchor anchor = BannerAnchor::Bottom;
  int x = 0, y = 0;  // Custom only, in the network's points from the top-left corner
};

// One load request.
struct AdRequest {
  bool childDirected = false;  // the user is a child: ask for child-directed treatment
  std::string testDevice;      // empty: none
};

// The callbacks of one ad object of networks A and B. Any may be left empty.
struct AdHandlers {
  Callback<> loaded;
  Callback<const std::string&> failedToLoad;  // the network's message
  Callback<> opened;                          // the ad is on screen (A: opening, B: impression)
  Callback<> clicked;                         // the user followed the ad (A: leaving the app)
  Callback<> rewarded;                        // a rewarded video has paid (A: reward, B: complete)
  Callback<> closed;
  Callback<const std::string&> failedToShow;  // A only; B reports a failed show as an error
  Callback<> paid;                            // an impression earned revenue
};

// The ad kinds, as the simulation and the inspector count them.
enum class AdKind { Banner, Rectangle, Interstitial, Rewarded };
constexpr int kAdKindCount = 4;

constexpr const char* AdKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Banner: return "banner";
    case AdKind::Rectangle: return "rectangle";
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Rewarded: return "rewarded";
  }
  return "banner";
}

}  // namespace engine::adnet
