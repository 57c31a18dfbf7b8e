#pragma once
#include <string>

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace KV {

// How a run tries the ad mediation over the simulated networks (the desktop game's and the
// headless driver's `--ads PROFILE [--ad-config FILE]`).
struct AdSimulationOptions {
  // The simulation profile, the resource "AdSim/<profile>"; empty: the SDK settings record's.
  std::string profile;
  // An operator's configuration document (a JSON object of entries, as the remote settings
  // service serves it); empty: the configuration the SDK settings record points at, else the
  // one shipped with the app.
  std::string configFile;
};

// Readies the ad mediation over the simulated networks of this engine: the profile, the
// operator's document, the host's decisions (child user, rated) and the simulated networks' overlay
// on `canvas`. A host that offers the ad inspector (F2 on the desktop, the driver's `inspector`)
// makes it itself (AdInspectorView::Create), so a build without one carries none. The game's start-up (AdLogicManager::Init) starts the
// configuration and the scheduler whether or not this runs.
// False, with the reason in `error` and nothing started, when the profile or the document
// cannot be read.
bool StartSimulatedAds(engine::Engine& engine, engine::SceneObject* canvas, const AdSimulationOptions& options,
                       std::string& error);

// The viewer watches the simulated rewarded video on screen to its end now (the driver's
// `video-paid`, the game's tests). Its reward goes network, adapter, scheduler, a frame each,
// and the scheduler pays the game in the frame after it heard: the payment has run once the
// caller has stepped kWatchedVideoPaymentFrames frames. False when no video is on screen.
constexpr int kWatchedVideoPaymentFrames = 4;
bool WatchSimulatedVideoToEnd(engine::Engine& engine);

}  // namespace KV
