#pragma once
#include <optional>
#include <string>

namespace engine::local_storage {

// The page's localStorage. It may be missing (a private window, storage switched off) or throw
// on access: each call answers what it could do instead of letting the exception reach the wasm.
std::optional<std::string> Get(const std::string& key);
// False when the browser refused (quota, storage off).
bool Set(const std::string& key, const std::string& value);
void Remove(const std::string& key);

}  // namespace engine::local_storage
