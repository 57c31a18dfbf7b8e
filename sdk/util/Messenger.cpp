/*
 * Holds the parts of the message bus that do not depend on argument types: finding the current
 * engine's bus, naming argument lists and wording the errors. The templates in the header call
 * these and do the typed storing and delivery.
 */
#include "sdk/util/Messenger.h"

#include "sdk/util/KVLog.h"
#include "sdk/util/Singleton.h"

namespace KV {

// Builds the readable argument list used in mismatch errors: two types A and B give "(A, B)", and
// none give "()".
std::string Messenger::SignatureOf(std::initializer_list<const std::type_info*> types) {
  std::string out = "(";
  for (const std::type_info* type : types) {
    if (out.size() > 1) out += ", ";
    out += TypeFullName(*type);
  }
  return out + ")";
}

// The name serves only the error text; on null, the static AddListener and Broadcast do nothing
// further.
Messenger* Messenger::Current(std::string_view name) {
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) {
    KVLog::Error("Messenger: \"" + std::string(name) + "\" used with no running engine; ignored");
    return nullptr;
  }
  return &engine->Get<Messenger>();
}

// An unknown name counts as zero and is not added to the table.
int Messenger::ListenerCount(std::string_view name) const {
  auto it = listeners_.find(name);
  return it == listeners_.end() ? 0 : it->second->Count();
}

void Messenger::LogAddMismatch(std::string_view name, const std::string& have, const std::string& added) {
  KVLog::Error("Messenger: listener for \"" + std::string(name) + "\" takes " + added + " but its listeners take " +
               have + "; not added");
}

void Messenger::LogBroadcastMismatch(std::string_view name, const std::string& have, const std::string& sent) {
  KVLog::Error("Messenger: broadcast of \"" + std::string(name) + "\" with " + sent + " but its listeners take " +
               have + "; not delivered");
}

}  // namespace KV
