#pragma once
#include <functional>
#include <memory>
#include <string>

#include "sdk/ads/AdBase.h"

namespace KV {

// The adapters of this SDK by provider key ("admob", "admob2", "admob3", "admobm", "fb", "fb2",
// "fb3", "pnet") and those registered on the current engine (RegisterAdItem); none for any other
// key. A host may hand this to AdSdk::Init as its factory or wrap it.
std::unique_ptr<AdBase> CreateNetworkAdItem(const std::string& providerKey);

// Units from libraries above the ad layer (the cross-promotion unit "own") register their maker
// on the engine, and CreateNetworkAdItem then makes them too, in that engine.
void RegisterAdItem(engine::Engine& engine, const std::string& providerKey,
                    std::function<std::unique_ptr<AdBase>()> make);

}  // namespace KV
