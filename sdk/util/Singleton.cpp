/*
 * Supplies the parts of the singleton template that do not depend on its type: a readable type
 * name and the log lines for each outcome. The lines only report; the template decides what is
 * returned.
 */
#include "sdk/util/Singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/base/Log.h"

namespace KV {

std::string TypeFullName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so std::free must release it. When it fails,
  // the raw type name is used instead.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

namespace detail {

void LogSingletonAfterQuit(const std::string& typeName) {
  engine::Log::Warning("[Singleton] Instance '" + typeName +
                       "' already destroyed on application quit. Won't create again - returning null.");
}

void LogSingletonNoEngine(const std::string& typeName) {
  engine::Log::Warning("[Singleton] Instance '" + typeName + "' asked for with no running engine - returning null.");
}

// The caller carries on after this line and uses the first instance it found.
void LogSingletonDuplicates() {
  engine::Log::Error(
      "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopenning the "
      "scene might fix it.");
}

void LogSingletonCreated(const std::string& typeName, const std::string& objectName) {
  engine::Log::Info("[Singleton] An instance of " + typeName + " is needed in the scene, so '" + objectName +
                    "' was created to persist across scene loads.");
}

void LogSingletonReused(const std::string& objectName) {
  engine::Log::Info("[Singleton] Using instance already created: " + objectName);
}

}  // namespace detail
}  // namespace KV
