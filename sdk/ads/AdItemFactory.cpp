/*
 * Turns a provider key into a new ad adapter, trying the fixed keys first and then the makers
 * registered on the current engine. RegisterAdItem fills that per-engine table and
 * CreateNetworkAdItem reads it, so a maker has to be registered before its key is asked for.
 */
#include "sdk/ads/AdItemFactory.h"

#include <map>

#include "engine/runtime/Engine.h"

#include "sdk/ads/AdAdmob.h"
#include "sdk/ads/AdFacebook.h"
#include "sdk/ads/AdPlacementNet.h"

namespace KV {
namespace {

struct RegisteredAdItems : engine::EngineService {
  explicit RegisteredAdItems(engine::Engine&) {}
  std::map<std::string, std::function<std::unique_ptr<AdBase>()>> makers;
};

}  // namespace

void RegisterAdItem(engine::Engine& engine, const std::string& providerKey,
                    std::function<std::unique_ptr<AdBase>()> make) {
  // Registering a key again replaces its maker. A fixed key such as "fb" is matched before this
  // table is read, so a maker stored under it is not called.
  engine.Get<RegisteredAdItems>().makers[providerKey] = std::move(make);
}

std::unique_ptr<AdBase> CreateNetworkAdItem(const std::string& providerKey) {
  if (providerKey == "admob") return std::make_unique<AdAdmob>();
  if (providerKey == "admob2") return std::make_unique<AdAdmob2>();
  if (providerKey == "admob3") return std::make_unique<AdAdmob3>();
  if (providerKey == "admobm") return std::make_unique<AdAdmobM>();
  if (providerKey == "fb") return std::make_unique<AdFacebook>();
  if (providerKey == "fb2") return std::make_unique<AdFacebook2>();
  if (providerKey == "fb3") return std::make_unique<AdFacebook3>();
  if (providerKey == "pnet") return std::make_unique<AdPlacementNet>();
  if (engine::Engine* engine = engine::Engine::Current()) {
    const auto& makers = engine->Get<RegisteredAdItems>().makers;
    // An empty function counts as an unknown key, since calling it would throw.
    if (auto it = makers.find(providerKey); it != makers.end() && it->second) return it->second();
  }
  return nullptr;
}

}  // namespace KV
