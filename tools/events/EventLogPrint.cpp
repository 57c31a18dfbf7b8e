/*
 * Turns stored event records into text, as an aligned table or as one JSON object per line.
 * PrintEventLog checks that a log exists, opens it read-only and reads the records. EventTable
 * takes them all at once because its column widths depend on every row, while EventJsonLine needs
 * only one at a time.
 */
#include "tools/events/EventLogPrint.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <ostream>

namespace tools {
namespace {

using json = nlohmann::ordered_json;

// Splits Unix milliseconds into whole seconds for the calendar and a remainder for the fraction:
// 61234 gives 61 and 234, shown as 1970-01-01 00:01:01.234. A time that gmtime_r cannot break down
// is shown as a question mark.
std::string UtcTime(std::int64_t ms) {
  const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm parts{};
  if (!gmtime_r(&seconds, &parts)) return "?";
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
  return fmt::format("{}.{:03}", text, static_cast<int>((ms % 1000 + 1000) % 1000));
}

// A stored text may come from outside (a campaign's package name, say): control characters are
// shown escaped so that printing the log cannot drive the terminal.
std::string Printable(const std::string& text) {
  std::string shown;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // The byte is compared as unsigned so that UTF-8 bytes from 0x80 up pass through instead of
    // counting as negative. A newline becomes visible text and cannot split a table row.
    if (byte < 0x20 || byte == 0x7f) shown += fmt::format("\\x{:02x}", byte);
    else shown += c;
  }
  return shown;
}

}  // namespace

std::vector<std::string> EventTable(const std::vector<engine::EventRecord>& records) {
  // The starting widths are the lengths of the three headings, so the header lines up even with no
  // records. Texts are measured after escaping, the form in which they are printed.
  std::size_t seqWidth = 3, backendWidth = 7, callWidth = 4;
  for (const engine::EventRecord& r : records) {
    seqWidth = std::max(seqWidth, std::to_string(r.seq).size());
    backendWidth = std::max(backendWidth, Printable(r.backend).size());
    callWidth = std::max(callWidth, Printable(r.call).size());
  }
  std::vector<std::string> lines;
  lines.push_back(fmt::format("{:>{}}  {:<23}  {:<{}}  {:<{}}  {}", "seq", seqWidth, "time (UTC)", "backend",
                              backendWidth, "call", callWidth, "params"));
  for (const engine::EventRecord& r : records)
    lines.push_back(fmt::format("{:>{}}  {:<23}  {:<{}}  {:<{}}  {}", r.seq, seqWidth, UtcTime(r.timeMs),
                                Printable(r.backend), backendWidth, Printable(r.call), callWidth,
                                Printable(r.params)));
  lines.push_back(records.size() == 1 ? "1 event" : fmt::format("{} events", records.size()));
  return lines;
}

std::string EventJsonLine(const engine::EventRecord& record) {
  json line = {{"seq", record.seq},        {"time", record.timeMs}, {"utc", UtcTime(record.timeMs)},
               {"backend", record.backend}, {"call", record.call}};
  // With exceptions off, bad text comes back as a discarded value, and the stored text then goes
  // in as a JSON string.
  json params = json::parse(record.params, nullptr, false);
  line["params"] = params.is_discarded() ? json(record.params) : std::move(params);
  // A damaged byte is replaced rather than failing the whole listing.
  return line.dump(-1, ' ', false, json::error_handler_t::replace);
}

int PrintEventLog(const std::string& folder, EventLogFormat format, std::ostream& out, std::ostream& err) {
  // Looked for first: opening the store would make the folder, and a tool only looks.
  const std::string path = (std::filesystem::path(folder) / engine::kEventLogFileName).string();
  // The error code keeps the check from throwing; a path that cannot be examined counts as no log.
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(path, ignored)) {
    err << "tessarine-events: no event log at " << path << " (nothing was logged in that data folder)\n";
    return 1;
  }
  std::unique_ptr<engine::EventLogBackend> log = engine::MakeEventLogBackend(folder);
  if (!log->Open(engine::EventLogBackend::Mode::ReadOnly)) {
    err << "tessarine-events: cannot read the event log at " << log->Location() << "\n";
    return 1;
  }
  const std::vector<engine::EventRecord> records = log->ReadOldest(SIZE_MAX);
  if (format == EventLogFormat::JsonLines) {
    for (const engine::EventRecord& record : records) out << EventJsonLine(record) << '\n';
  } else {
    for (const std::string& line : EventTable(records)) out << line << '\n';
  }
  return 0;
}

}  // namespace tools
