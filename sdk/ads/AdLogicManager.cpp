#include "sdk/ads/AdLogicManager.h"

#include "sdk/ads/AdConfig.h"
#include "sdk/dialogs/PromptConfig.h"
#include "sdk/util/KVLog.h"

namespace KV {

namespace {

// The age gate's child test and the rating prompt stand below the ad layer, so it hands them the
// ad configuration's answers.
void ServePromptConfig() {
  PromptConfig* prompts = PromptConfig::Instance();
  if (!prompts) return;
  prompts->ready = [] {
    const AdConfig* config = AdConfig::Instance();
    return config && config->ready;
  };
  prompts->optInt = [](const std::string& entry, const std::string& key, int defaultVal) {
    const AdConfig* config = AdConfig::Instance();
    return config ? AdConfig::GetOptAsInt(config->GetOpts(entry), key, defaultVal) : defaultVal;
  };
  prompts->childAge = [] {
    const AdConfig* config = AdConfig::Instance();
    return config && config->ready ? config->forChildAge : PromptConfig::kDefaultChildAge;
  };
}

}  // namespace

void AdLogicManager::Init(engine::SceneObject* canvas) {
  if (inited) return;
  canvasGo = canvas;
  inited = true;
  ServePromptConfig();
  KVLog::Info(Tag, "AdLogicManager Init: no ad services in this build");
}

void AdLogicManager::ShowUpgradeDialog(engine::SceneObject* canvas) {
  (void)canvas;
  KVLog::Info(Tag, "AdLogicManager ShowUpgradeDialog: no ad configuration, no upgrade offered");
}

}  // namespace KV
