#pragma once
#include "sdk/util/Singleton.h"

namespace engine {
class SceneObject;
}

namespace KV {

// The game's side of the ad SDK. In this build it starts no settings, analytics or ad
// services: it remembers the UI root it was given and writes one line per call.
class AdLogicManager : public Singleton<AdLogicManager> {
 public:
  static constexpr const char* Tag = "[KV]";

  // The first call keeps `canvas` as the root for dialogs; later calls do nothing.
  void Init(engine::SceneObject* canvas);
  // The forced-upgrade check; with no ad configuration there is never an upgrade to offer.
  void ShowUpgradeDialog(engine::SceneObject* canvas);

  engine::SceneObject* canvasGo = nullptr;
  bool inited = false;
};

}  // namespace KV
