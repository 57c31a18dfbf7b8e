#include "engine/eventlog/EventLog.h"

#include <fmt/format.h>

#include <chrono>

#include "engine/base/Log.h"
#include "engine/http/Http.h"
#include "engine/platform/DataFolder.h"
#include "engine/runtime/Engine.h"

namespace engine {
namespace {

std::int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

EventLog::EventLog(Engine& engine) : EventLog(engine, Options{}) {}

EventLog::EventLog(Engine& engine, Options options) : engine_(engine), options_(std::move(options)) {
  if (options_.folder.empty()) options_.folder = PlayerDataFolder(engine_.Config());
  if (options_.upload.appId.empty()) options_.upload.appId = engine_.Config().packageId;
  if (options_.upload.appVersion.empty()) options_.upload.appVersion = TESS_VERSION;
}

EventLog::~EventLog() {
  Commit();
  uploader_.reset();
  WriteNotes();
}

void EventLog::Record(std::string backend, std::string call, std::string params) {
  queue_.push_back({0, std::move(backend), std::move(call), std::move(params), NowMs()});
}

void EventLog::Commit() {
  if (queue_.empty()) return;
  OpenStore();
  // A failed commit keeps the queue; the next frame tries again.
  if (!store_->Append(queue_)) return;
  queue_.clear();
  if (uploader_) uploader_->Wake();
}

void EventLog::OnFrameEnd() {
  // With a collector, what earlier runs left waits for no new event to be uploaded.
  if (!store_ && !options_.upload.collectorUrl.empty()) OpenStore();
  Commit();
  WriteNotes();
}

bool EventLog::SetCollector(const std::string& url) {
  if (!url.empty() && !Http::AllowedPostScheme(url)) {
    Log::Warning(fmt::format("EventLog: the collector URL \"{}\" is not http or https; the log stays on the device", url));
    return false;
  }
  if (url == options_.upload.collectorUrl && uploader_) return true;
  options_.upload.collectorUrl = url;
  OpenStore();
  StartUploader();
  return true;
}

std::string EventLog::Location() const { return store_ ? store_->Location() : std::string(); }

void EventLog::OpenStore() {
  if (store_) return;
  store_ = MakeEventLogBackend(options_.folder);
  store_->Open(EventLogBackend::Mode::Owner);
  StartUploader();
}

void EventLog::StartUploader() {
  uploader_.reset();
  WriteNotes();
#ifdef __EMSCRIPTEN__
  // A page has one thread and the uploader waits on its own: the browser build keeps the log
  // on the device (under the browser's storage) and uploads nothing yet.
  if (!options_.upload.collectorUrl.empty())
    Log::Warning("Event log: the browser build keeps its events on the device; nothing is uploaded");
  return;
#endif
  uploader_ = std::make_unique<EventUploader>(store_->Another(),
                                              options_.upload.collectorUrl.empty() ? nullptr : MakeHttpBackend(),
                                              options_.upload);
}

void EventLog::WriteNotes() {
  if (!uploader_) return;
  for (const EventUploader::Note& note : uploader_->TakeNotes()) {
    if (note.error) Log::Error(note.text);
    else Log::Warning(note.text);
  }
}

}  // namespace engine
