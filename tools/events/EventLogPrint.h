#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/eventlog/EventLogBackend.h"

namespace tools {

// How `tessarine events` shows the log: a table (one row per event, newest last, a count under
// it) or one JSON object per line for other tools.
enum class EventLogFormat { Table, JsonLines };

// Prints the event log kept in `folder` without changing it. Answers the exit status: 0 when the
// log was read (an empty one too), 1 when there is none or it cannot be read (said on `err`).
int PrintEventLog(const std::string& folder, EventLogFormat format, std::ostream& out, std::ostream& err);

// The rows as the table shows them (header first, then one line per record, then the count).
std::vector<std::string> EventTable(const std::vector<engine::EventRecord>& records);
// One record as a JSON line: seq, time (Unix ms), utc, backend, call, params (an object, or the
// stored text when a damaged row holds no JSON).
std::string EventJsonLine(const engine::EventRecord& record);

}  // namespace tools
