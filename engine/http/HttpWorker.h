#pragma once
#include <curl/curl.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/http/HttpRequest.h"


namespace engine {

// The thread behind Http: one libcurl multi handle running every transfer at once. Finished
// transfers are handed to `post` from the worker thread. Destruction aborts what is running
// (curl_multi_wakeup cuts the wait short) and joins.
class HttpWorker {
 public:
  using Post = std::function<void(std::uint64_t id, HttpResponse response)>;

  explicit HttpWorker(Post post);
  ~HttpWorker();
  HttpWorker(const HttpWorker&) = delete;
  HttpWorker& operator=(const HttpWorker&) = delete;

  void Submit(std::uint64_t id, HttpRequest request);

 private:
  struct Transfer;

  void Run();
  void StartSubmitted();
  void CollectFinished();
  void Start(std::uint64_t id, HttpRequest request);
  void Finish(CURL* easy, CURLcode result);
  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* transfer);

  Post post_;
  CURLM* multi_ = nullptr;
  std::mutex mutex_;
  std::vector<std::pair<std::uint64_t, HttpRequest>> submitted_;
  std::atomic<bool> stopping_{false};
  std::unordered_map<CURL*, std::unique_ptr<Transfer>> running_;  // worker thread only
  std::thread thread_;
};

}  // namespace engine
