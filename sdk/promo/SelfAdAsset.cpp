#include "sdk/promo/SelfAdAsset.h"

#include <fmt/format.h>

#include "sdk/promo/AssetDownloader.h"
#include "sdk/util/KVLog.h"
#include "sdk/util/Messenger.h"
#include "sdk/util/PictureFile.h"
#include "sdk/util/Utils.h"

namespace KV {
namespace {

// A picture is fetched once more right after a failed attempt, then not again this run.
constexpr int32_t kPictureRetry = 1;
constexpr float kPictureDelay = 2.5f;

}  // namespace

SelfAdAsset::SelfAdAsset(std::string url, int32_t priority, std::string id)
    : id(std::move(id)), assetUrl(std::move(url)), priority(priority) {}

std::string SelfAdAsset::ToString() const {
  return fmt::format("SelfAdAsset id: {}, assetUrl: {}, isLoaded: {}, priority: {}", id, assetUrl,
                     isLoaded ? "True" : "False", priority);
}

void SelfAdAsset::FetchPicture() {
  AssetDownloader* downloader = AssetDownloader::Instance();
  if (!downloader || isLoaded) return;
  const std::string cached = downloader->GetCachedAssetFilePath(assetUrl);
  if (!cached.empty()) {
    const PictureCheck check = PictureFile::CheckFile(cached, downloader->maxFileBytes);
    if (check.ok) {
      isLoaded = true;
      assetUrl = cached;
      return;
    }
    // Damaged on the device after it was stored: throw it away and fetch it anew.
    KVLog::Warning(KVLog::TAG, fmt::format("SelfAdAsset: the cached copy of {} is no picture ({}); fetching it again",
                                           assetUrl, check.why));
    Utils::DeleteFile(cached);
  }
  std::weak_ptr<SelfAdAsset> self = weak_from_this();
  downloader->DownloadFile(assetUrl, kPictureDelay, kPictureRetry, [self](const std::string& path) {
    if (auto asset = self.lock()) asset->OnDownloaded(path);
  });
}

void SelfAdAsset::OnDownloaded(const std::string& path) {
  isLoaded = true;
  assetUrl = path;
  Messenger::Broadcast<SelfAdAsset*>(AD_ASSET_DOWNLOAD_COMPLETED, this);
}

}  // namespace KV
