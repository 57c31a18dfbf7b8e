#pragma once
#include <cstdint>
#include <string>

#include "engine/eventlog/EventLogBackend.h"

namespace engine {

// The event log in the browser's localStorage: each record under its own key ("<prefix>:<seq>"),
// and a small head record ("<prefix>") naming the log and the range of seq numbers it holds,
// written after the records it counts. A record whose key is missing (storage full at the time)
// is skipped when read. Every handle of one prefix reads the same storage, so a companion is
// just another handle; there is one thread in a page.
class WebEventLogBackend final : public EventLogBackend {
 public:
  explicit WebEventLogBackend(std::string prefix);

  bool Open(Mode mode) override;
  bool Append(std::vector<EventRecord>& records) override;
  std::vector<EventRecord> ReadOldest(std::size_t limit) override;
  std::int64_t DeleteThrough(std::int64_t seq) override;
  std::int64_t KeepNewest(std::int64_t keep) override;
  std::int64_t Count() override;
  std::string LogId() override;
  std::unique_ptr<EventLogBackend> Another() const override;
  const std::string& Location() const override { return prefix_; }

 private:
  struct Head {
    std::string logId;
    std::int64_t first = 1;  // the oldest seq that may still be kept
    std::int64_t next = 1;   // the seq the next record gets
  };
  Head ReadHead() const;
  bool WriteHead(const Head& head) const;
  std::string RecordKey(std::int64_t seq) const { return prefix_ + ":" + std::to_string(seq); }

  std::string prefix_;
  Mode mode_ = Mode::Owner;
  bool open_ = false;
};

}  // namespace engine
