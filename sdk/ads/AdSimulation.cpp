#include "sdk/ads/AdSimulation.h"

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/adnet/sim/SimAdOverlay.h"
#include "engine/adnet/sim/SimAdWorld.h"
#include "engine/adnet/sim/SimProfile.h"
#include "engine/runtime/Engine.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/ads/RemoteConfigService.h"
#include "sdk/dialogs/AgeGateController.h"
#include "sdk/dialogs/RateController.h"
#include "sdk/util/KVLog.h"
#include "sdk/util/KVSdkSettings.h"

namespace KV {

namespace {

constexpr const char* kTag = "[KV.AdSimulation]";

// The operator's document is served by the remote settings service from a file address, so it
// goes through the same fetch, size cap and parsing as a hosted one. No copy of it is kept in
// the player's data folder: a trial must not outlive the run.
bool ServeDocument(engine::Engine& engine, const std::string& file, std::string& error) {
  std::error_code ec;
  const std::filesystem::path path = std::filesystem::absolute(file, ec);
  if (ec || !std::ifstream(path).good()) {
    error = "--ad-config: cannot read '" + file + "'";
    return false;
  }
  RemoteConfigService::Options options;
  options.url = "file://" + path.string();
  engine.Install(std::make_unique<RemoteConfigService>(engine, options));
  AdSdk::REMOTECONFIG_MODE = RemoteMode::EngineSettings;
  return true;
}

}  // namespace

bool StartSimulatedAds(engine::Engine& engine, engine::SceneObject* canvas, const AdSimulationOptions& options,
                       std::string& error) {
  std::string name = options.profile;
  if (name.empty()) {
    const KVSdkSettings* settings = KVSdkSettings::Instance();
    name = settings ? settings->adSimProfile : engine::adnet::SimProfile::DefaultName;
  }
  auto profile = engine::adnet::SimProfile::Load(engine.GetResources(), name, error);
  if (!profile) {
    error = "--ads: " + error;
    return false;
  }
  if (!options.configFile.empty() && !ServeDocument(engine, options.configFile, error)) return false;
  engine.Get<engine::adnet::SimAdWorld>().SetProfile(*profile);
  KVLog::Info(kTag, "simulated ad networks, profile " + profile->name + ": " + profile->description);

  AdSdk::SetIsChildUserCallback([] {
    const AgeGateController* gate = AgeGateController::Instance();
    return gate && gate->IsADForChild();
  });
  AdSdk::SetHasUserRatedCallback([] {
    const RateController* rate = RateController::Instance();
    return rate && rate->rated();
  });
  if (canvas) engine::adnet::SimAdOverlay::Create(engine, canvas);
  return true;
}

bool WatchSimulatedVideoToEnd(engine::Engine& engine) {
  auto& world = engine.Get<engine::adnet::SimAdWorld>();
  if (!world.Showing() || world.Showing()->kind != engine::adnet::AdKind::Rewarded) return false;
  return world.WatchToEndNow();
}

}  // namespace KV
