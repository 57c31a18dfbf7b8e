/*
 * Checks JSON text and renames properties inside a parsed document. Both operations report failure
 * by returning false and writing to the engine log, though text that is not bracketed is turned
 * down without a log line.
 */
#include "sdk/util/JsonTokenExtensions.h"

#include <nlohmann/json.hpp>

#include "engine/base/JsonDepth.h"
#include "engine/base/Log.h"

namespace KV {
namespace {

std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

bool JsonTokenExtensions::IsValidJson(std::string_view text) {
  text = Trim(text);
  // This also protects front() and back() below, which must not be called on empty text.
  if (text.size() < 2) return false;
  const bool object = text.front() == '{' && text.back() == '}';
  const bool array = text.front() == '[' && text.back() == ']';
  if (!object && !array) return false;
  // Depth is checked before the parser builds a value, since handling a deeply nested one can
  // exhaust the stack.
  if (engine::JsonDepth::Exceeds(text)) {
    engine::Log::Info("IsValidJson: " + engine::JsonDepth::Refusal(text));
    return false;
  }
  try {
    const auto parsed = nlohmann::ordered_json::parse(text);
    (void)parsed;
    return true;
  } catch (const nlohmann::ordered_json::exception& e) {  // a parse error, or a number beyond a double
    engine::Log::Info(e.what());
    return false;
  }
}

bool JsonTokenExtensions::Rename(nlohmann::ordered_json& document, const nlohmann::ordered_json::json_pointer& token,
                                 const std::string& newName) {
  // An empty pointer means the whole document, which has no parent. Checking contains first also
  // keeps the lookup below from creating missing entries.
  if (token.empty() || !document.contains(token)) {
    engine::Log::Error("The parent is missing.");
    return false;
  }
  nlohmann::ordered_json& parent = document[token.parent_pointer()];
  if (!parent.is_object()) {
    engine::Log::Error("The parent is missing.");
    return false;
  }
  const std::string& oldName = token.back();
  // This must come before the check for a taken name, which would otherwise reject renaming a
  // property to itself.
  if (newName == oldName) return true;
  if (parent.contains(newName)) {
    engine::Log::Error("Rename: the object already has a property named \"" + newName + "\"");
    return false;
  }
  // An ordered object appends new keys, so the property moves to the end: renaming a to c in
  // {"a":1,"b":2} gives {"b":2,"c":1}.
  parent[newName] = std::move(parent[oldName]);
  parent.erase(oldName);
  return true;
}

}  // namespace KV
