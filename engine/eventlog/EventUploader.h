#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Random.h"
#include "engine/base/RetryBackoff.h"
#include "engine/eventlog/EventLogBackend.h"
#include "engine/http/HttpRequest.h"

namespace engine {

class HttpBackend;

// The event log's worker thread: it keeps the log under its cap (oldest first), moves the journal
// into the file, and, with a collector URL, uploads the log in batches by HTTP POST of JSON. Only
// the events the collector acknowledged are deleted; a failed upload is retried with a doubling,
// jittered wait. It works on a companion handle of the store and its own network client, so the
// main thread only appends. The upload protocol is in docs/analytics.md.
class EventUploader {
 public:
  struct Options {
    std::string collectorUrl{};  // empty: nothing is uploaded
    std::int64_t maxEvents = 50000;
    std::size_t batchSize = 500;
    double firstRetrySeconds = 2;
    double mostRetrySeconds = 600;
    double connectTimeoutSeconds = 10;
    double totalTimeoutSeconds = 30;
    std::string appId{};  // sent with every batch
    std::string appVersion{};
  };

  // What the worker has to say; the owner writes it to the log on the main thread.
  struct Note {
    bool error = false;
    std::string text;
  };

  EventUploader(std::unique_ptr<EventLogBackend> store, std::unique_ptr<HttpBackend> http, Options options);
  ~EventUploader();
  EventUploader(const EventUploader&) = delete;
  EventUploader& operator=(const EventUploader&) = delete;

  // New events are in the store.
  void Wake();
  std::vector<Note> TakeNotes();

  // Counters for tests and tools.
  std::int64_t Uploaded() const;
  std::int64_t Dropped() const;
  int FailedAttempts() const;

  // The JSON body of one batch (the protocol's request).
  static std::string BatchBody(const std::string& logId, const Options& options,
                               const std::vector<EventRecord>& records);
  // The seq the collector acknowledged in its answer, or none.
  static std::optional<std::int64_t> Acknowledged(const std::string& answer);

 private:
  void Run();
  void Step(std::unique_lock<std::mutex>& lock);
  void Housekeep();
  bool Upload(const std::vector<EventRecord>& batch, std::unique_lock<std::mutex>& lock, std::string& why);
  void AddNote(bool error, std::string text);

  std::unique_ptr<EventLogBackend> store_;
  std::unique_ptr<HttpBackend> http_;
  Options options_;
  std::string logId_;
  // The worker thread's own.
  Random random_;
  RetryBackoff backoff_;
  std::chrono::steady_clock::time_point retryAt_{};
  std::chrono::steady_clock::time_point lastHousekeeping_{};
  bool housekeepingDue_ = false;
  std::uint64_t nextRequestId_ = 1;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  bool pending_ = true;
  std::optional<HttpResponse> answer_;
  std::vector<Note> notes_;
  std::int64_t uploaded_ = 0;
  std::int64_t dropped_ = 0;
  int failedAttempts_ = 0;
  std::thread thread_;
};

}  // namespace engine
