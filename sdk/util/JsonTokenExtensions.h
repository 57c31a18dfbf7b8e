#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace KV {

// Helpers over the JSON reader. A token is addressed by its JSON pointer inside a document.
class JsonTokenExtensions {
 public:
  // True when the trimmed text is "{...}" or "[...]" and parses; a parse failure writes its
  // message to the engine log.
  static bool IsValidJson(std::string_view text);
  // Replaces the property that holds the token at `token` by one named `newName` with the
  // same value. A token that is not a property of an object ("The parent is missing."), or a
  // name already taken in that object, is an error: logged, the document unchanged, false.
  static bool Rename(nlohmann::ordered_json& document, const nlohmann::json_pointer<std::string>& token,
                     const std::string& newName);
};

}  // namespace KV
