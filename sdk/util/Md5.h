#pragma once
#include <string>
#include <string_view>

namespace KV {

// The MD5 digest of the bytes as 32 lower-case hexadecimal digits. Used to name cached files
// and to compare downloads, never for security.
std::string Md5Hex(std::string_view bytes);

}  // namespace KV
