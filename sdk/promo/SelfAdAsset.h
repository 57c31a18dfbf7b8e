#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace KV {

// One picture of a campaign: an icon or a full-screen portrait. Until the picture is on disk
// `assetUrl` is its remote URL; from then on it is the local file's path and `isLoaded` is set.
class SelfAdAsset : public std::enable_shared_from_this<SelfAdAsset> {
 public:
  // Broadcast with the asset (a SelfAdAsset*) when its download has completed.
  static constexpr const char* AD_ASSET_DOWNLOAD_COMPLETED = "AD_ASSET_DOWNLOAD_COMPLETED";

  SelfAdAsset(std::string url, int32_t priority, std::string id);

  // Makes sure the picture is on disk: a sound cached copy marks it loaded at once; otherwise it
  // is fetched into the cache (a broken cached copy is thrown away first).
  void FetchPicture();
  // "SelfAdAsset id: ..., assetUrl: ..., isLoaded: True|False, priority: ..." for the log.
  std::string ToString() const;

  std::string id;        // the package name the picture belongs to
  std::string assetUrl;  // remote URL, then local path
  int32_t priority = 1;
  bool isLoaded = false;

 private:
  void OnDownloaded(const std::string& path);
};

using SelfAdAssetPtr = std::shared_ptr<SelfAdAsset>;

}  // namespace KV
