#include "engine/prefs/web/WebPrefsBackend.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/base/JsonDepth.h"
#include "engine/base/Log.h"
#include "engine/platform/web/LocalStorage.h"

namespace engine {

WebPrefsBackend::WebPrefsBackend(std::string storageKey) : storageKey_(std::move(storageKey)) {}

PrefMap WebPrefsBackend::Open() {
  PrefMap values;
  const std::optional<std::string> document = local_storage::Get(storageKey_);
  if (!document) return values;
  int skipped = 0;
  if (!Decode(*document, &values, &skipped)) {
    const std::string aside = storageKey_ + ".damaged";
    const bool kept = local_storage::Set(aside, *document);
    local_storage::Remove(storageKey_);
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
  if (local_storage::Set(storageKey_, document)) {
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
  nlohmann::ordered_json document = nlohmann::ordered_json::object();
  for (const auto& [key, value] : values) {
    if (const int* number = std::get_if<int>(&value))
      document[key] = *number;
    else
      document[key] = std::get<std::string>(value);
  }
  return document.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool WebPrefsBackend::Decode(const std::string& text, PrefMap* values, int* skipped) {
  // Flat by construction: a member nested deeper than one object or list is not ours, and
  // refusing the text before parsing keeps a hostile document from reaching the library.
  if (JsonDepth::Exceeds(text, 2)) return false;
  const nlohmann::ordered_json document = nlohmann::ordered_json::parse(text, nullptr, false);
  if (!document.is_object()) return false;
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
