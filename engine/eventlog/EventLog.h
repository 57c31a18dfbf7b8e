#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/eventlog/EventLogBackend.h"
#include "engine/eventlog/EventUploader.h"
#include "engine/runtime/EngineService.h"

namespace engine {

class Engine;

// The durable log of analytics calls: `<data folder>/events.db`, its own store beside the
// preference store. Record() queues a call on the main thread; the frame's end commits the
// frame's calls in one transaction, so a call is on disk by the end of the frame that recorded
// it and a killed process loses none that were. A worker (EventUploader) keeps the log under its
// cap and, once a collector URL is set, uploads it.
//
// Reached as engine.Get<EventLog>(); the store opens with the first call that needs it.
class EventLog : public EngineService {
 public:
  struct Options {
    std::string folder{};  // empty: the player's data folder
    EventUploader::Options upload{};
  };

  explicit EventLog(Engine& engine);
  EventLog(Engine& engine, Options options);
  // Commits what is queued and stops the worker.
  ~EventLog() override;

  // Queues one call; `params` is a JSON object's text. Stamped with the wall clock now.
  void Record(std::string backend, std::string call, std::string params);
  // Commits the queue now (the frame's end does this).
  void Commit();
  // Uploads to `url` from now on; an empty URL stops uploading. A URL that is not http or https
  // is refused with a warning, and nothing is uploaded.
  bool SetCollector(const std::string& url);

  void OnFrameEnd() override;

  // The store's location ("" until it is open) and the worker, for tests and tools.
  std::string Location() const;
  EventUploader* Uploader() { return uploader_.get(); }
  std::size_t Queued() const { return queue_.size(); }

 private:
  void OpenStore();
  void StartUploader();
  void WriteNotes();

  Engine& engine_;
  Options options_;
  std::unique_ptr<EventLogBackend> store_;
  std::unique_ptr<EventUploader> uploader_;
  std::vector<EventRecord> queue_;
};

}  // namespace engine
