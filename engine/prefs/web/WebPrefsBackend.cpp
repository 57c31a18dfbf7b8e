#include "engine/prefs/web/WebPrefsBackend.h"

#include <emscripten/emscripten.h>
#include <fmt/format.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"

namespace engine {
namespace {

// localStorage may be missing (a private window, storage switched off) or throw on access: each
// call answers what it could do instead of letting the exception reach the wasm.
EM_JS(char*, tess_storage_get, (const char* key), {
  try {
    const value = window.localStorage.getItem(UTF8ToString(key));
    if (value === null) return 0;
    const size = lengthBytesUTF8(value) + 1;
    const out = _malloc(size);
    stringToUTF8(value, out, size);
    return out;
  } catch (e) {
    return 0;
  }
});

// 1 when stored, 0 when the browser refused (quota, storage off).
EM_JS(int, tess_storage_set, (const char* key, const char* value), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(void, tess_storage_remove, (const char* key), {
  try {
    window.localStorage.removeItem(UTF8ToString(key));
  } catch (e) {
  }
});

std::optional<std::string> ReadItem(const std::string& key) {
  char* raw = tess_storage_get(key.c_str());
  if (raw == nullptr) return std::nullopt;
  std::string value(raw);
  std::free(raw);
  return value;
}

}  // namespace

WebPrefsBackend::WebPrefsBackend(std::string storageKey) : storageKey_(std::move(storageKey)) {}

PrefMap WebPrefsBackend::Open() {
  PrefMap values;
  const std::optional<std::string> document = ReadItem(storageKey_);
  if (!document) return values;
  int skipped = 0;
  if (!Decode(*document, &values, &skipped)) {
    const std::string aside = storageKey_ + ".damaged";
    const bool kept = tess_storage_set(aside.c_str(), document->c_str()) == 1;
    tess_storage_remove(storageKey_.c_str());
    Log::Error(fmt::format("Preference store {}: the stored document is damaged ({} bytes); {}; starting from new records",
                           storageKey_, document->size(), kept ? "moved aside to " + aside : "dropped (no room to keep it)"));
    return {};
  }
  if (skipped > 0)
    Log::Warning(fmt::format("Preference store {}: {} value(s) neither a number nor a text were left out", storageKey_,
                             skipped));
  return values;
}

bool WebPrefsBackend::Commit(const PrefChanges&, const PrefMap& all) {
  // The whole document each time: a few kilobytes, and one setItem is the transaction.
  const std::string document = Encode(all);
  if (tess_storage_set(storageKey_.c_str(), document.c_str()) == 1) {
    access_ = PrefsAccess::Writable;
    return true;
  }
  if (access_ == PrefsAccess::Writable)
    Log::Error(fmt::format("Preference store {}: the browser refused {} bytes (storage full or switched off); "
                           "changes are kept in memory",
                           storageKey_, document.size()));
  access_ = PrefsAccess::ReadOnly;
  return false;
}

std::string WebPrefsBackend::Encode(const PrefMap& values) {
  nlohmann::json document = nlohmann::json::object();
  for (const auto& [key, value] : values) {
    if (const int* number = std::get_if<int>(&value))
      document[key] = *number;
    else
      document[key] = std::get<std::string>(value);
  }
  return document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool WebPrefsBackend::Decode(const std::string& text, PrefMap* values, int* skipped) {
  // Flat by construction: a nested member is not ours, and the depth guard keeps a hostile
  // document from growing the parser's stack.
  int depth = 0;
  bool tooDeep = false;
  const nlohmann::json document = nlohmann::json::parse(
      text,
      [&](int d, nlohmann::json::parse_event_t, nlohmann::json&) {
        depth = d;
        if (depth > 2) tooDeep = true;
        return !tooDeep;
      },
      false);
  if (tooDeep || !document.is_object()) return false;
  for (const auto& [key, value] : document.items()) {
    if (value.is_number_integer() && value.get<long long>() >= INT32_MIN && value.get<long long>() <= INT32_MAX)
      (*values)[key] = value.get<int>();
    else if (value.is_string())
      (*values)[key] = value.get<std::string>();
    else
      ++*skipped;
  }
  return true;
}

std::unique_ptr<PrefsBackend> MakePrefsBackend(const std::string& folder, bool) {
  // A browser profile is one player's: no second copy of the game holds the folder, so the lock
  // the desktop takes has nothing to guard here.
  return std::make_unique<WebPrefsBackend>("tessarine:" + folder);
}

}  // namespace engine
