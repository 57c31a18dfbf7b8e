#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace KV {

class AdConfig;

// What the SDK reads from the ad configuration document: one table that both AdConfig's load
// and the operators' checker (AdConfigCheck) walk, so the two can never disagree about a key,
// its type or its default.
struct AdConfigSchema {
  enum class Kind { Integer, Flag, Text };

  struct Field {
    const char* key;
    Kind kind;
    int32_t defaultInt = 0;  // Integer and Flag (0 or 1); a Text default is always empty
    // The AdConfig member the load writes; none for keys other parts read on demand.
    std::variant<std::monostate, int32_t AdConfig::*, bool AdConfig::*, std::string AdConfig::*> member{};
    // The default is whatever the member already holds (a host may have set it).
    bool keepsCurrent = false;
  };

  struct Group {
    const char* entry;
    std::vector<Field> fields;
    // Parsed into AdConfig's fields at load, in this order; else read on demand.
    bool loaded = false;
  };

  // An entry whose items are provider keys or ad-break texts with integer values.
  struct ListEntry {
    const char* entry;
    std::vector<std::string> AdConfig::*list;
    bool providerKeys;  // items are provider keys (else any text)
  };

  // A priority group: "<network name><suffix>" for every network.
  struct PriorityGroup {
    const char* entry;
    const char* suffix;
  };

  // "ad_provider", "adm_provider", "ad_break", in load order.
  static const std::vector<ListEntry>& Lists();
  // The loaded groups (in load order) and the groups read on demand.
  static const std::vector<Group>& Groups();
  static const Group* FindGroup(std::string_view entry);
  static const std::vector<PriorityGroup>& Priorities();
  // The keys of "ad_provider" and "adm_provider": what the game's adapter factory creates.
  static const std::vector<std::string>& ProviderKeys();
  // The networks' own names, which key their "_ids" entries and priorities ("pnet" starts the
  // network named "pnet2").
  static const std::vector<std::string>& NetworkNames();
  static constexpr const char* IdsSuffix = "_ids";
  static constexpr const char* AppKey = "app_key";

  // A decimal 32-bit integer (blanks around it and a sign allowed), or none.
  static std::optional<int32_t> ParseInt(std::string_view text);
  // `text` split at every `separator`, empty pieces kept ("a;;b" is three).
  static std::vector<std::string_view> Split(std::string_view text, char separator);
};

}  // namespace KV
