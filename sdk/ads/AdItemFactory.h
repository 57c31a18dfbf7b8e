#pragma once
#include <memory>
#include <string>

#include "sdk/ads/AdBase.h"

namespace KV {

// The adapters of this SDK by provider key ("admob", "admob2", "admob3", "admobm", "fb", "fb2",
// "fb3", "pnet"); none for any other key (the cross-promotion unit "own" comes from its own
// library). A host may hand this to AdSdk::Init as its factory or wrap it.
std::unique_ptr<AdBase> CreateNetworkAdItem(const std::string& providerKey);

}  // namespace KV
