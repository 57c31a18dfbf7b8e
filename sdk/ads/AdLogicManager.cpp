#include "sdk/ads/AdLogicManager.h"

#include "sdk/util/KVLog.h"

namespace KV {

void AdLogicManager::Init(engine::SceneObject* canvas) {
  if (inited) return;
  canvasGo = canvas;
  inited = true;
  KVLog::Info(Tag, "AdLogicManager Init: no ad services in this build");
}

void AdLogicManager::ShowUpgradeDialog(engine::SceneObject* canvas) {
  (void)canvas;
  KVLog::Info(Tag, "AdLogicManager ShowUpgradeDialog: no ad configuration, no upgrade offered");
}

}  // namespace KV
