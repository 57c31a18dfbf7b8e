/*
 * Carries strings between C++ and the page's localStorage. The JavaScript functions catch
 * exceptions: a failed read becomes a null pointer, a failed write 0, and a failed removal passes
 * silently.
 */
#include "engine/platform/web/LocalStorage.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

namespace engine::local_storage {
namespace {

EM_JS(char*, tess_storage_get, (const char* key), {
  try {
    const value = window.localStorage.getItem(UTF8ToString(key));
    if (value === null) return 0;
    // The extra byte is for the terminating null: "é" takes 2 + 1 = 3 bytes.
    const size = lengthBytesUTF8(value) + 1;
    const out = _malloc(size);
    stringToUTF8(value, out, size);
    return out;
  } catch (e) {
    return 0;
  }
});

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

}  // namespace

std::optional<std::string> Get(const std::string& key) {
  char* raw = tess_storage_get(key.c_str());
  if (raw == nullptr) return std::nullopt;
  // The buffer came from _malloc on the JavaScript side, so it is copied and then freed here.
  std::string value(raw);
  std::free(raw);
  return value;
}

bool Set(const std::string& key, const std::string& value) { return tess_storage_set(key.c_str(), value.c_str()) == 1; }

void Remove(const std::string& key) { tess_storage_remove(key.c_str()); }

}  // namespace engine::local_storage
