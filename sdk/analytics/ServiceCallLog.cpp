/*
 * Hands a back-end's call name and parameters to the current engine's event log, moving both
 * strings into the record.
 */
#include "sdk/analytics/ServiceCallLog.h"

#include "engine/eventlog/EventLog.h"
#include "engine/runtime/Engine.h"

namespace KV {

void LogServiceCall(const char* backend, std::string call, std::string params) {
  if (engine::Engine* engine = engine::Engine::Current())
    engine->Get<engine::EventLog>().Record(backend, std::move(call), std::move(params));
}

}  // namespace KV
