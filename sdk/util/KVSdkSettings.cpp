/*
 * Loads the SDK settings once per engine and hands out a pointer to the kept record. Instance
 * looks in the engine's SettingsHolder first; failing that, it loads the text resource, has Parse
 * turn it into a record and stores the result. Parse rejects text that is not a usable JSON
 * object, but treats single fields leniently: the Read helpers leave the default in place when a
 * field is absent or has the wrong type.
 */
#include "sdk/util/KVSdkSettings.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/base/JsonDepth.h"
#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"
#include "sdk/util/KVLog.h"

namespace KV {
namespace {

using json = nlohmann::ordered_json;

// The record held for one engine's run.
class SettingsHolder : public engine::EngineService {
 public:
  explicit SettingsHolder(engine::Engine&) {}
  // Empty until a load succeeds, which is how Instance knows whether it still has to read the
  // resource.
  std::optional<KVSdkSettings> record;
};

void WrongType(const char* field, const char* expected) {
  KVLog::Warning(fmt::format("KVSdk/Settings: {} is not {}; keeping its default", field, expected));
}

// A missing field is passed over silently, while one of the wrong type also logs a warning. The
// other Read helpers follow the same rule, and doc must already be known to be an object.
void ReadBool(const json& doc, const char* field, bool& out) {
  auto it = doc.find(field);
  if (it == doc.end()) return;
  if (it->is_boolean()) out = it->get<bool>();
  else WrongType(field, "a bool");
}

void ReadText(const json& doc, const char* field, std::string& out) {
  auto it = doc.find(field);
  if (it == doc.end()) return;
  if (it->is_string()) out = it->get<std::string>();
  else WrongType(field, "a text");
}

// The list is taken whole or not at all, so one bad element never leaves a partly filled setting.
void ReadTextList(const json& doc, const char* field, std::vector<std::string>& out) {
  auto it = doc.find(field);
  if (it == doc.end()) return;
  std::vector<std::string> list;
  if (it->is_array()) {
    for (const json& element : *it) {
      if (!element.is_string()) {
        list.clear();
        break;
      }
      list.push_back(element.get<std::string>());
    }
    // After a bad element the list is empty while the array is not, so ["a", 1] compares 0 with 2
    // and falls through to the warning. An empty array compares 0 with 0 and is accepted as an
    // empty list.
    if (list.size() == it->size()) {
      out = std::move(list);
      return;
    }
  }
  WrongType(field, "a list of texts");
}

void ReadMode(const json& doc, const char* field, RemoteMode& out) {
  auto it = doc.find(field);
  if (it == doc.end()) return;
  if (it->is_string()) {
    if (auto mode = RemoteModeFromName(it->get<std::string>())) {
      out = *mode;
      return;
    }
  } else if (it->is_number_integer()) {
    const auto value = it->get<int64_t>();
    // The range is checked before the cast, so 3 is taken as a mode while 4 or -1 gets the warning
    // and keeps the default. A number written as 2.0 is not an integer to the JSON library and is
    // refused as well.
    if (value >= 0 && value <= 3) {
      out = static_cast<RemoteMode>(value);
      return;
    }
  }
  WrongType(field, "a RemoteMode");
}

// Spells booleans with a capital letter, where fmt would print "true" and "false".
const char* TrueFalse(bool b) { return b ? "True" : "False"; }

}  // namespace

bool KVSdkSettings::Parse(const std::string& text, KVSdkSettings& out, std::string& error) {
  // The depth check comes before parsing, so an overly nested text is refused before a document is
  // built from it.
  if (engine::JsonDepth::Exceeds(text)) {
    error = engine::JsonDepth::Refusal(text);
    return false;
  }
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::exception& e) {
    // Not only parse errors: a number beyond a double is an out_of_range one.
    error = e.what();
    return false;
  }
  if (!doc.is_object()) {
    error = "the record is not a JSON object";
    return false;
  }
  // Fields are read into a fresh record that starts from the defaults, and out is assigned only at
  // the end. On failure the caller's record is therefore unchanged.
  KVSdkSettings s;
  ReadText(doc, "adTestDevice", s.adTestDevice);
  ReadBool(doc, "isInfoLogEnable", s.isInfoLogEnable);
  ReadBool(doc, "isDebugLogEnable", s.isDebugLogEnable);
  ReadBool(doc, "isWarringLogEnable", s.isWarringLogEnable);
  ReadBool(doc, "isExceptionLogEnable", s.isExceptionLogEnable);
  ReadBool(doc, "isLogEnable", s.isLogEnable);
  ReadMode(doc, "remoteConfigMode", s.remoteConfigMode);
  ReadBool(doc, "isAdmobOpenbidding", s.isAdmobOpenbidding);
  ReadBool(doc, "isForceAdLocalConfig", s.isForceAdLocalConfig);
  ReadText(doc, "umengAppKey", s.umengAppKey);
  ReadText(doc, "umengChannel", s.umengChannel);
  ReadText(doc, "remoteConfigUrl", s.remoteConfigUrl);
  ReadText(doc, "analyticsCollectorUrl", s.analyticsCollectorUrl);
  ReadText(doc, "selfAdServerUrl", s.selfAdServerUrl);
  ReadTextList(doc, "installedPackages", s.installedPackages);
  ReadText(doc, "adSimProfile", s.adSimProfile);
  ReadText(doc, "appAnalyticsStatus", s.appAnalyticsStatus);
  out = std::move(s);
  return true;
}

const KVSdkSettings* KVSdkSettings::Instance() {
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) {
    engine::Log::Error("Error getting Settings: no running engine");
    return nullptr;
  }
  auto& holder = engine->Get<SettingsHolder>();
  // The pointer refers to the record inside the engine's holder, so callers must not keep it
  // beyond that engine's life.
  if (holder.record) return &*holder.record;
  const std::optional<std::string> text = engine->GetResources().LoadText(ResourcePath);
  if (!text) {
    engine::Log::Error(fmt::format("Error getting Settings: the resource {} was not found", ResourcePath));
    return nullptr;
  }
  KVSdkSettings record;
  std::string error;
  if (!Parse(*text, record, error)) {
    engine::Log::Error(fmt::format("Error getting Settings: {} ({})", error, ResourcePath));
    return nullptr;
  }
  // Stored only after a full parse, so a failed attempt leaves the holder empty and the next call
  // loads again.
  holder.record = std::move(record);
  return &*holder.record;
}

// Goes through KVLog at Info level, so it prints nothing while that level is off.
void KVSdkSettings::LogInfo() const {
  KVLog::Info(fmt::format(
      "adTestDevice : {} , umengAppKey : {} , umengChannel : {} , isLogEnable : {} , remoteConfigMode : {} , "
      "isAdmobOpenbidding : {}",
      adTestDevice, umengAppKey, umengChannel, TrueFalse(isLogEnable), RemoteModeName(remoteConfigMode),
      TrueFalse(isAdmobOpenbidding)));
}

}  // namespace KV
