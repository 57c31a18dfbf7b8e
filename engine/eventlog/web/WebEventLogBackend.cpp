/*
 * Keeps an event log in the browser's localStorage, holding nothing in memory but the prefix, the
 * mode and an open flag. Each operation reads the head record afresh, so handles on one prefix see
 * each other's changes at once. Appending writes the records first and then moves the head's end
 * forward; deleting removes records and then moves its start. Records outside the head's range are
 * never read, so writing the head is what makes an append visible.
 */
#include "engine/eventlog/web/WebEventLogBackend.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <random>

#include "engine/base/JsonDepth.h"
#include "engine/base/Log.h"
#include "engine/platform/web/LocalStorage.h"

namespace engine {
namespace {

// A stored document that is not what this backend wrote counts as absent.
nlohmann::ordered_json ParseObject(const std::string& text) {
  if (JsonDepth::Exceeds(text)) return nlohmann::ordered_json();
  // With exceptions off, malformed text yields a discarded value, which is not an object and so
  // ends up as null like any other wrong document.
  nlohmann::ordered_json value = nlohmann::ordered_json::parse(text, nullptr, false);
  return value.is_object() ? value : nlohmann::ordered_json();
}

}  // namespace

WebEventLogBackend::WebEventLogBackend(std::string prefix) : prefix_(std::move(prefix)) {}

bool WebEventLogBackend::Open(Mode mode) {
  mode_ = mode;
  const std::optional<std::string> stored = local_storage::Get(prefix_);
  if (mode == Mode::ReadOnly) {
    // A read-only handle never creates a log: it opens only if a head key is already there.
    open_ = stored.has_value();
    return open_;
  }
  open_ = true;
  const Head head = ReadHead();
  if (head.logId.empty()) {
    // No stored head simply means a first run, so only a head that is present but unusable is
    // reported.
    if (stored) Log::Error(fmt::format("Event log {}: its head record is damaged; a fresh log starts", prefix_));
    WriteHead(Head{NewEventLogId(), head.next, head.next});
  }
  return true;
}

// Returns a default head (empty id, range 1 to 1) for a missing or malformed record; callers
// recognise that by the empty `logId`.
WebEventLogBackend::Head WebEventLogBackend::ReadHead() const {
  Head head;
  const std::optional<std::string> stored = local_storage::Get(prefix_);
  if (!stored) return head;
  const nlohmann::ordered_json value = ParseObject(*stored);
  if (!value.is_object()) return head;
  const auto id = value.find("id"), first = value.find("first"), next = value.find("next");
  if (id == value.end() || !id->is_string() || first == value.end() || !first->is_number_integer() ||
      next == value.end() || !next->is_number_integer())
    return head;
  const std::int64_t f = first->get<std::int64_t>(), n = next->get<std::int64_t>();
  // Equal `first` and `next` are valid and mean an empty log.
  if (f < 1 || n < f) return head;
  return Head{id->get<std::string>(), f, n};
}

bool WebEventLogBackend::WriteHead(const Head& head) const {
  const std::string text = nlohmann::ordered_json{{"id", head.logId}, {"first", head.first}, {"next", head.next}}.dump();
  return local_storage::Set(prefix_, text);
}

bool WebEventLogBackend::Append(std::vector<EventRecord>& records) {
  if (!open_ || mode_ == Mode::ReadOnly) return false;
  Head head = ReadHead();
  // The head can vanish after Open, for instance when the user clears site data; a new log then
  // begins at 1.
  if (head.logId.empty()) head = {NewEventLogId(), 1, 1};
  std::int64_t seq = head.next;
  for (EventRecord& record : records) {
    // The `replace` handler substitutes invalid UTF-8, where the default one would throw.
    const std::string text = nlohmann::ordered_json{{"backend", record.backend},
                                            {"call", record.call},
                                            {"params", record.params},
                                            {"time", record.timeMs}}
                                 .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (!local_storage::Set(RecordKey(seq), text)) {
      // Storage full: what was written of this batch is dropped again, and the caller keeps it all.
      for (std::int64_t s = head.next; s < seq; ++s) local_storage::Remove(RecordKey(s));
      return false;
    }
    record.seq = seq++;
  }
  // With `next` at 5, a batch of three takes 5, 6 and 7 and leaves `next` at 8.
  head.next = seq;
  return WriteHead(head);
}

std::vector<EventRecord> WebEventLogBackend::ReadOldest(std::size_t limit) {
  std::vector<EventRecord> out;
  const Head head = ReadHead();
  // `limit` counts records returned, not numbers visited, so gaps don't use it up.
  for (std::int64_t seq = head.first; seq < head.next && out.size() < limit; ++seq) {
    const std::optional<std::string> stored = local_storage::Get(RecordKey(seq));
    if (!stored) continue;
    const nlohmann::ordered_json value = ParseObject(*stored);
    if (!value.is_object()) continue;
    EventRecord record;
    record.seq = seq;
    record.backend = value.value("backend", std::string());
    record.call = value.value("call", std::string());
    record.params = value.value("params", std::string());
    const auto time = value.find("time");
    record.timeMs = time != value.end() && time->is_number_integer() ? time->get<std::int64_t>() : 0;
    out.push_back(std::move(record));
  }
  return out;
}

std::int64_t WebEventLogBackend::DeleteThrough(std::int64_t seq) {
  if (mode_ == Mode::ReadOnly) return 0;
  Head head = ReadHead();
  // Clamped to the newest number in use, so `first` can reach `next` but never pass it.
  const std::int64_t last = std::min(seq, head.next - 1);
  std::int64_t gone = 0;
  for (std::int64_t s = head.first; s <= last; ++s, ++gone) local_storage::Remove(RecordKey(s));
  if (last >= head.first) {
    head.first = last + 1;
    WriteHead(head);
  }
  return gone;
}

std::int64_t WebEventLogBackend::KeepNewest(std::int64_t keep) {
  const Head head = ReadHead();
  const std::int64_t count = head.next - head.first;
  // With `first` 1, `next` 11 and `keep` 4, the count is 10, so everything through 6 goes and 7 to
  // 10 stay.
  return count > keep ? DeleteThrough(head.next - 1 - keep) : 0;
}

std::int64_t WebEventLogBackend::Count() {
  const Head head = ReadHead();
  // This is the width of the range, so numbers whose record is missing are counted too.
  return head.next - head.first;
}

std::string WebEventLogBackend::LogId() { return ReadHead().logId; }

// The new handle shares only the prefix and has to be opened itself before it can append.
std::unique_ptr<EventLogBackend> WebEventLogBackend::Another() const {
  return std::make_unique<WebEventLogBackend>(prefix_);
}

std::unique_ptr<EventLogBackend> MakeEventLogBackend(const std::string& folder) {
  return std::make_unique<WebEventLogBackend>("tessarine-events:" + folder);
}

}  // namespace engine
