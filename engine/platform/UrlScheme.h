#pragma once
#include <string>
#include <string_view>

namespace engine {

// The lower-cased scheme of an absolute URL (RFC 3986: a letter, then letters, digits, "+",
// "-" or "."), or empty when `url` does not start with one. Allow-lists compare against it.
std::string UrlScheme(std::string_view url);

}  // namespace engine
