#pragma once
#include <string>

namespace KV {

// Where the analytics back-ends' service calls go: the stand-ins for the two services write
// each call to the engine's durable event log (engine/eventlog), which uploads it when a
// collector is set. Without a running engine the call is dropped.
void LogServiceCall(const char* backend, std::string call, std::string params);

}  // namespace KV
