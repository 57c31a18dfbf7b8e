#include "engine/eventlog/EventUploader.h"

#include <fmt/format.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/base/JsonDepth.h"
#include "engine/base/Random.h"
#include "engine/base/RetryBackoff.h"
#include "engine/http/HttpBackend.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;
using json = nlohmann::ordered_json;

// The collector's answer is one small object.
constexpr std::size_t kMaxAnswerBytes = 64 * 1024;
// The cap is checked and the journal moved into the file at most this often, and when idle this often.
constexpr auto kHousekeeping = std::chrono::seconds(1);
constexpr auto kIdleCheckpoint = std::chrono::seconds(30);

std::string Quoted(const std::string& text) {
  // Replacing keeps a damaged byte from making the whole batch unreadable to the collector.
  return json(text).dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

EventUploader::EventUploader(std::unique_ptr<EventLogBackend> store, std::unique_ptr<HttpBackend> http, Options options)
    : store_(std::move(store)),
      http_(std::move(http)),
      options_(std::move(options)),
      random_(std::random_device{}()),
      backoff_(options_.firstRetrySeconds, options_.mostRetrySeconds) {
  if (http_)
    http_->Bind([this](std::uint64_t, HttpResponse response) {
      std::lock_guard lock(mutex_);
      answer_ = std::move(response);
      wake_.notify_all();
    });
  thread_ = std::thread([this] { Run(); });
}

EventUploader::~EventUploader() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
  http_.reset();  // aborts a transfer still running; its answer is never delivered
}

void EventUploader::Wake() {
  {
    std::lock_guard lock(mutex_);
    pending_ = true;
  }
  wake_.notify_all();
}

std::vector<EventUploader::Note> EventUploader::TakeNotes() {
  std::lock_guard lock(mutex_);
  return std::exchange(notes_, {});
}

std::int64_t EventUploader::Uploaded() const {
  std::lock_guard lock(mutex_);
  return uploaded_;
}

std::int64_t EventUploader::Dropped() const {
  std::lock_guard lock(mutex_);
  return dropped_;
}

int EventUploader::FailedAttempts() const {
  std::lock_guard lock(mutex_);
  return failedAttempts_;
}

void EventUploader::AddNote(bool error, std::string text) {
  std::lock_guard lock(mutex_);
  notes_.push_back({error, std::move(text)});
}

void EventUploader::Run() {
  if (!store_ || !store_->Open(EventLogBackend::Mode::Companion)) {
    AddNote(true, "EventLog: the uploader cannot open the log; nothing is uploaded or capped this run");
    return;
  }
  logId_ = store_->LogId();
  std::unique_lock lock(mutex_);
  while (!stopping_) Step(lock);
}

// One round: wait for new events (or the end of a retry wait), keep the log in shape, upload one
// batch. Called and returning with the lock held.
void EventUploader::Step(std::unique_lock<std::mutex>& lock) {
  if (Clock::now() < retryAt_) {
    wake_.wait_until(lock, retryAt_, [&] { return stopping_; });
    return;
  }
  if (!pending_) {
    const auto idle = housekeepingDue_ ? lastHousekeeping_ + kHousekeeping - Clock::now() : kIdleCheckpoint;
    if (!wake_.wait_for(lock, idle, [&] { return stopping_ || pending_; })) {
      lock.unlock();
      Housekeep();
      lock.lock();
    }
    return;
  }
  pending_ = false;
  lock.unlock();
  if (Clock::now() - lastHousekeeping_ >= kHousekeeping) Housekeep();
  else housekeepingDue_ = true;
  std::vector<EventRecord> batch;
  if (!options_.collectorUrl.empty() && http_) batch = store_->ReadOldest(options_.batchSize);
  lock.lock();
  if (batch.empty()) return;
  std::string why;
  const bool sent = Upload(batch, lock, why);
  if (stopping_) return;
  pending_ = true;  // more may wait, or the same batch again
  if (sent) {
    backoff_.Reset();
    return;
  }
  ++failedAttempts_;
  const double wait = backoff_.NextDelay(random_);
  retryAt_ = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(wait));
  notes_.push_back({false, fmt::format("EventLog: uploading {} events to {} failed ({}); next try in {:.1f} s",
                                       batch.size(), options_.collectorUrl, why, wait)});
}

// The cap, oldest first, and the journal moved into the file (a disk sync, kept off the main thread).
void EventUploader::Housekeep() {
  lastHousekeeping_ = Clock::now();
  housekeepingDue_ = false;
  if (const std::int64_t dropped = store_->KeepNewest(options_.maxEvents); dropped > 0) {
    AddNote(true, fmt::format("EventLog: the log held more than {} events; dropped the {} oldest, never uploaded",
                              options_.maxEvents, dropped));
    std::lock_guard guard(mutex_);
    dropped_ += dropped;
  }
  store_->Checkpoint();
}

bool EventUploader::Upload(const std::vector<EventRecord>& batch, std::unique_lock<std::mutex>& lock, std::string& why) {
  HttpRequest request{.url = options_.collectorUrl,
                      .connectTimeoutSeconds = options_.connectTimeoutSeconds,
                      .totalTimeoutSeconds = options_.totalTimeoutSeconds,
                      .maxBytes = kMaxAnswerBytes,
                      .useHttpContinue = false,
                      .method = HttpMethod::Post,
                      .body = BatchBody(logId_, options_, batch),
                      .contentType = "application/json"};
  answer_.reset();
  lock.unlock();
  http_->Submit(nextRequestId_++, std::move(request));
  lock.lock();
  wake_.wait(lock, [&] { return stopping_ || answer_.has_value(); });
  if (stopping_) return false;
  const HttpResponse answer = std::move(*answer_);
  answer_.reset();
  if (!answer.ok) {
    why = answer.error;
    return false;
  }
  const std::optional<std::int64_t> ack = Acknowledged(answer.body);
  if (!ack || *ack < batch.front().seq) {
    why = ack ? fmt::format("the collector acknowledged {} of a batch from {}", *ack, batch.front().seq)
              : "the collector's answer holds no \"ack\"";
    return false;
  }
  // Only what the collector holds goes; a larger ack than this batch's last cannot cover events
  // it has not seen.
  const std::int64_t through = std::min(*ack, batch.back().seq);
  lock.unlock();
  store_->DeleteThrough(through);
  lock.lock();
  for (const EventRecord& record : batch)
    if (record.seq <= through) ++uploaded_;
  return true;
}

std::string EventUploader::BatchBody(const std::string& logId, const Options& options,
                                     const std::vector<EventRecord>& records) {
  std::string body = fmt::format(R"({{"log":{},"app":{},"version":{},"events":[)", Quoted(logId),
                                 Quoted(options.appId), Quoted(options.appVersion));
  bool first = true;
  for (const EventRecord& record : records) {
    if (!first) body += ',';
    first = false;
    // A damaged row's parameters go as text rather than break the batch for every row behind it.
    const std::string params = json::accept(record.params) ? record.params : Quoted(record.params);
    body += fmt::format(R"({{"seq":{},"time":{},"backend":{},"call":{},"params":{}}})", record.seq, record.timeMs,
                        Quoted(record.backend), Quoted(record.call), params);
  }
  return body + "]}";
}

std::optional<std::int64_t> EventUploader::Acknowledged(const std::string& answer) {
  if (JsonDepth::Exceeds(answer)) return std::nullopt;
  const json parsed = json::parse(answer, nullptr, false);
  if (!parsed.is_object()) return std::nullopt;
  const auto it = parsed.find("ack");
  if (it == parsed.end() || !it->is_number_integer()) return std::nullopt;
  return it->get<std::int64_t>();
}

}  // namespace engine
