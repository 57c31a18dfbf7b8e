#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KV {

// One promoted app as the campaign document lists it.
struct JsonSelfAdJsonApp {
  std::vector<std::string> portrait_pic{};  // "file name,priority" each
  std::string url{};
  int32_t priority = 0;
  std::string id{};
  std::string title{};
  std::string desc{};
  int32_t reward = 0;
};

// The campaign document: {"icon": ["file,priority,package", ...], "app": [{...}, ...]}.
//
// Whatever the asset server sends, reading it never throws and never builds more than the caps
// below: an entry of the wrong shape (an icon that is not a text, an app that is not an object,
// an app field of the wrong type, an app without an id) is left out with a log line, entries past
// a cap are left out with one line, and a missing "icon" or "app" reads as an empty list.
struct JsonSelfAd {
  static constexpr std::size_t kMaxIcons = 64;
  static constexpr std::size_t kMaxApps = 32;
  static constexpr std::size_t kMaxPortraits = 8;  // per app
  static constexpr int kMaxDepth = 8;              // the document needs 4

  std::vector<std::string> icon{};
  std::vector<JsonSelfAdJsonApp> app{};

  // None, with the reason in `why`, when the text is not a JSON object (or nests too deep).
  static std::optional<JsonSelfAd> FromJson(std::string_view text, std::string& why);
};

}  // namespace KV
