/*
 * Runs a queue of fetches with one request in flight at a time. The three download calls differ
 * only in the flags they pass to Request, which either joins a task with the same digest or queues
 * a new one. Fetch starts the front task, and OnResponse sends the outcome to OnSuccess or
 * OnReqErrorCallback, which then call Fetch for the next task or attempt. The running task stays
 * at the front of taskList while currentTask holds a copy and taskDict holds its callbacks, so the
 * three must change together.
 */
#include "sdk/promo/AssetDownloader.h"

#include <fmt/format.h>

#include <filesystem>
#include <utility>

#include "engine/http/Http.h"
#include "engine/platform/UrlScheme.h"
#include "sdk/util/KVLog.h"
#include "sdk/util/Md5.h"
#include "sdk/util/PictureFile.h"
#include "sdk/util/Utils.h"

namespace KV {

void AssetDownloader::DownloadContent(const std::string& url, float delay, int32_t retry,
                                      engine::Callback<std::string> callback) {
  Request(url, true, delay, retry, false, std::move(callback));
}

void AssetDownloader::DownloadFile(const std::string& url, float delay, int32_t retry,
                                   engine::Callback<std::string> callback) {
  Request(url, false, delay, retry, false, std::move(callback));
}

void AssetDownloader::DownloadFileDisableCache(const std::string& url, float delay, int32_t retry,
                                               engine::Callback<std::string> callback) {
  Request(url, false, delay, retry, true, std::move(callback));
}

std::string AssetDownloader::CacheFilePath(const std::string& url) { return Utils::GetDataPath() + "/" + Md5Hex(url); }

bool AssetDownloader::FetchableUrl(const std::string& url) {
  const std::string scheme = engine::UrlScheme(url);
  return scheme == "http" || scheme == "https" || scheme == "file";
}

bool AssetDownloader::IsCacheFileName(std::string_view name) {
  return name.size() == 32 && name.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

int AssetDownloader::RemoveCachedFilesExcept(const std::set<std::string>& keep) {
  namespace fs = std::filesystem;
  // With an error_code, a folder that cannot be opened gives an empty walk and the answer 0
  // instead of an exception.
  std::error_code error;
  int removed = 0;
  for (const auto& entry : fs::directory_iterator(Utils::GetDataPath(), error)) {
    const std::string name = entry.path().filename().string();
    if (!IsCacheFileName(name) || keep.count(name)) continue;
    removed += Utils::DeleteFile(entry.path().string());
  }
  return removed;
}

bool AssetDownloader::IsAssetCached(const std::string& url) const { return Utils::isFileExists(CacheFilePath(url)); }

std::string AssetDownloader::GetCachedAssetFilePath(const std::string& url) const {
  std::string path = CacheFilePath(url);
  return Utils::isFileExists(path) ? path : std::string();
}

void AssetDownloader::Request(const std::string& url, bool isContent, float delay, int32_t retry, bool disableCache,
                              engine::Callback<std::string> callback) {
  if (!FetchableUrl(url)) {
    KVLog::Warning(KVLog::TAG, fmt::format("AssetDownloader: {} is not an http, https or file URL; not fetched", url));
    return;
  }
  const std::string hashKey = Md5Hex(url);
  auto waiting = taskDict.find(hashKey);
  // The joining caller's delay, retry and flags are not looked at: the task already queued runs
  // with its own, and its result goes to both callbacks.
  if (waiting != taskDict.end()) {
    waiting->second.push_back(std::move(callback));
    KVLog::Debug(KVLog::TAG, "AssetDownloader Task already existed, url: " + url);
    return;
  }
  // OnSuccess calls this copy, not the one in the task. It has to be taken before the next
  // statement moves the callback away.
  taskDict[hashKey].push_back(callback);
  taskList.push_back(DownloadTask{.url = url,
                                  .isContent = isContent,
                                  .callback = std::move(callback),
                                  .delay = delay,
                                  .retry = retry,
                                  .hashKey = hashKey,
                                  .disableCache = disableCache});
  if (!isRunning) Fetch();
}

void AssetDownloader::Fetch() {
  if (isRunning || taskList.empty()) return;
  isRunning = true;
  // A copy, with the original left at the front: a retry reads the front again, and RemoveCurrent
  // pops it only when the task is over.
  currentTask = taskList.front();
  const DownloadTask& task = *currentTask;
  engine::HttpRequest request{.url = task.url,
                              .connectTimeoutSeconds = connectTimeoutSeconds,
                              .totalTimeoutSeconds = requestTimeoutSeconds,
                              .maxBytes = task.isContent ? maxContentBytes : maxFileBytes,
                              .useHttpContinue = !task.disableCache};
  requestId_ = GetEngine().Get<engine::Http>().Get(std::move(request), [this](const engine::HttpResponse& response) {
    // Cleared first because this request has ended; otherwise a refused body would make
    // OnReqErrorCallback cancel a finished request.
    requestId_ = 0;
    OnResponse(response);
  });
}

void AssetDownloader::OnResponse(const engine::HttpResponse& response) {
  if (!currentTask) return;
  if (!response.ok) {
    OnReqErrorCallback(response.error.empty() ? "the request failed" : response.url + ": " + response.error);
    return;
  }
  if (currentTask->isContent) {
    OnSuccess(response.body);
    return;
  }
  // A refused body takes the same way as a failed request, so it uses up a retry too.
  const PictureCheck picture = PictureFile::Check(response.body);
  if (!picture.ok) {
    OnReqErrorCallback(fmt::format("{}: not a whole picture ({}, {} bytes)", response.url, picture.why,
                                   response.body.size()));
    return;
  }
  const std::string path = CacheFilePath(currentTask->url);
  if (!Utils::CreateFile(path, response.body)) {
    OnReqErrorCallback(fmt::format("{}: cannot store it as {}", response.url, path));
    return;
  }
  OnSuccess(path);
}

void AssetDownloader::OnSuccess(const std::string& result) {
  // Moved out first, because RemoveCurrent erases this entry and the callbacks would go with it.
  std::vector<engine::Callback<std::string>> callbacks = std::move(taskDict[currentTask->hashKey]);
  RemoveCurrent();
  // From here a callback that asks for another URL can start the next fetch itself; the Fetch at
  // the end then finds isRunning set and does nothing.
  isRunning = false;
  // After the task has gone, so that a callback asking for the same URL again starts afresh.
  for (const auto& callback : callbacks)
    if (callback) callback(result);
  Fetch();
}

void AssetDownloader::OnReqErrorCallback(const std::string& error) {
  KVLog::Warning(KVLog::TAG, "AssetDownloader: " + error);
  if (!currentTask) return;
  // OnResponse arrives here with 0; another value means the failure was reported while the request
  // was still in flight.
  if (requestId_ != 0) {
    GetEngine().Get<engine::Http>().Cancel(requestId_);
    requestId_ = 0;
  }
  if (currentTask->retry <= 0) {
    RemoveCurrent();
  } else {
    --currentTask->retry;
    // Fetch copies the front entry anew, so without this write the retries would never run out.
    // With retry 3, three failures leave 2, 1 and 0, and the fourth removes the task: four
    // attempts in all.
    if (!taskList.empty()) taskList.front().retry = currentTask->retry;
  }
  isRunning = false;
  Fetch();
}

void AssetDownloader::RemoveCurrent() {
  if (!currentTask) return;
  taskDict.erase(currentTask->hashKey);
  if (!taskList.empty()) taskList.pop_front();
  currentTask.reset();
}

void AssetDownloader::OnDestroy() {
  // The request's handler holds `this`, so it must not be called once the object has gone.
  if (requestId_ != 0) {
    GetEngine().Get<engine::Http>().Cancel(requestId_);
    requestId_ = 0;
  }
  Singleton<AssetDownloader>::OnDestroy();
}

}  // namespace KV
