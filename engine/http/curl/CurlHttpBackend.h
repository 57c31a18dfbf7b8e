#pragma once
#include <curl/curl.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/http/HttpBackend.h"

namespace engine {

// The desktop's network client: one libcurl multi handle on a worker thread runs every transfer
// at once. The thread starts with the first request, so an engine that never fetches has none.
// Destruction aborts what is running (curl_multi_wakeup cuts the wait short) and joins.
class CurlHttpBackend : public HttpBackend {
 public:
  CurlHttpBackend() = default;
  ~CurlHttpBackend() override;
  CurlHttpBackend(const CurlHttpBackend&) = delete;
  CurlHttpBackend& operator=(const CurlHttpBackend&) = delete;

  void Bind(Finished finished) override { finished_ = std::move(finished); }
  void Submit(std::uint64_t id, HttpRequest request) override;

 private:
  struct Transfer;

  bool StartThread();
  void Run();
  void StartSubmitted();
  void CollectFinished();
  void Start(std::uint64_t id, HttpRequest request);
  void Finish(CURL* easy, CURLcode result);
  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* transfer);

  Finished finished_;
  bool started_ = false;
  CURLM* multi_ = nullptr;
  std::mutex mutex_;
  std::vector<std::pair<std::uint64_t, HttpRequest>> submitted_;
  std::atomic<bool> stopping_{false};
  std::unordered_map<CURL*, std::unique_ptr<Transfer>> running_;  // worker thread only
  std::thread thread_;
};

}  // namespace engine
