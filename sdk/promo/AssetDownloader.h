#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/http/HttpRequest.h"
#include "sdk/promo/DownloadTask.h"
#include "sdk/util/Singleton.h"

namespace KV {

// Fetches cross-promotion documents and pictures, one request at a time in arrival order.
// Requests for a URL already queued or in flight add their callback to that task instead of a
// second request (tasks are keyed by the MD5 digest of the URL). A failed attempt is repeated at
// once while the task has retries left; after the last one its callbacks are dropped uncalled.
//
// A file lands in the player's data folder under the MD5 digest of its URL (32 lower-case hex
// digits, no extension). It is written to a temporary file and renamed into place only when the
// whole body came and is a sound picture, so the cache never holds half a file.
class AssetDownloader : public Singleton<AssetDownloader> {
 public:
  void DownloadContent(const std::string& url, float delay, int32_t retry, engine::Callback<std::string> callback);
  void DownloadFile(const std::string& url, float delay, int32_t retry, engine::Callback<std::string> callback);
  void DownloadFileDisableCache(const std::string& url, float delay, int32_t retry,
                                engine::Callback<std::string> callback);
  bool IsAssetCached(const std::string& url) const;
  // The cache file of `url` if it exists, else the empty text.
  std::string GetCachedAssetFilePath(const std::string& url) const;
  // The current request counts as failed.
  void OnReqErrorCallback(const std::string& error);

  // Where the cache file of `url` is (whether or not it exists).
  static std::string CacheFilePath(const std::string& url);
  // Only these are ever fetched: http, https and file.
  static bool FetchableUrl(const std::string& url);
  // Removes the cache's files (the digest-named files of the data folder) that `keep` does not
  // name, so that pictures of campaigns the asset server no longer lists do not pile up on the
  // device; answers how many went. Nothing else in the folder is touched.
  static int RemoveCachedFilesExcept(const std::set<std::string>& keep);
  static bool IsCacheFileName(std::string_view name);

  std::deque<DownloadTask> taskList;
  std::map<std::string, std::vector<engine::Callback<std::string>>> taskDict;
  bool isRunning = false;
  std::optional<DownloadTask> currentTask;

  // Limits of one attempt. A document is small; a picture above the cap is refused rather than
  // kept on a phone.
  double connectTimeoutSeconds = 10;
  double requestTimeoutSeconds = 30;
  std::size_t maxContentBytes = 256u * 1024u;
  std::size_t maxFileBytes = 4u * 1024u * 1024u;

 protected:
  void OnDestroy() override;

 private:
  void Request(const std::string& url, bool isContent, float delay, int32_t retry, bool disableCache,
               engine::Callback<std::string> callback);
  void Fetch();
  void OnResponse(const engine::HttpResponse& response);
  void OnSuccess(const std::string& result);
  // Clears the current task; its callbacks go, called or not.
  void RemoveCurrent();

  uint64_t requestId_ = 0;  // the request in flight, 0 when none
};

}  // namespace KV
