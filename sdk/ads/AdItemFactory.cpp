#include "sdk/ads/AdItemFactory.h"

#include "sdk/ads/AdAdmob.h"
#include "sdk/ads/AdFacebook.h"
#include "sdk/ads/AdPlacementNet.h"

namespace KV {

std::unique_ptr<AdBase> CreateNetworkAdItem(const std::string& providerKey) {
  if (providerKey == "admob") return std::make_unique<AdAdmob>();
  if (providerKey == "admob2") return std::make_unique<AdAdmob2>();
  if (providerKey == "admob3") return std::make_unique<AdAdmob3>();
  if (providerKey == "admobm") return std::make_unique<AdAdmobM>();
  if (providerKey == "fb") return std::make_unique<AdFacebook>();
  if (providerKey == "fb2") return std::make_unique<AdFacebook2>();
  if (providerKey == "fb3") return std::make_unique<AdFacebook3>();
  if (providerKey == "pnet") return std::make_unique<AdPlacementNet>();
  return nullptr;
}

}  // namespace KV
