/*
 * Reads a configuration document by AdConfig's rules and reports what each entry comes to, without
 * touching the live configuration. Run builds a Checker for one document; CheckEntry sends each
 * entry to the reading for its sort: list, option group, priorities or unit ids. Items splits
 * values with AdConfig's own parser, and Typed turns them into readings and defaults. Absent
 * entries and the match of priorities with unit ids come last, as they need the whole document.
 * Lines and warnings gather in result_, which Run hands over.
 */
#include "sdk/ads/AdConfigCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "sdk/ads/AdConfig.h"
#include "sdk/ads/AdConfigSchema.h"
#include "sdk/ads/RemoteConfigDocument.h"

namespace KV {
namespace {

using Kind = AdConfigSchema::Kind;

bool Contains(const std::vector<std::string>& list, std::string_view item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// Makes a stray carriage return visible in the report, and escapes quotes so that the end of the
// text stays clear.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\r') out += "\\r";
    else if (c == '"') out += "\\\"";
    else out += c;
  }
  return out + "\"";
}

// The network whose "<name><suffix>" `key` is, or empty.
std::string NetworkOf(std::string_view key, std::string_view suffix) {
  // The size test turns down a bare suffix, which would leave an empty name. The rest must equal a
  // known name in full: with "_b", "admob2_b" gives "admob2" and not "admob", and "x_b" gives
  // nothing.
  if (key.size() <= suffix.size() || !key.ends_with(suffix)) return {};
  const std::string name(key.substr(0, key.size() - suffix.size()));
  return Contains(AdConfigSchema::NetworkNames(), name) ? name : std::string();
}

class Checker {
 public:
  explicit Checker(std::string_view text) {
    bool isJson = false;
    doc_ = RemoteConfigDocument::FromEither(text, &isJson);
    for (const std::string& problem : doc_.problems) Warn(problem);
    Line(fmt::format("{} form, {} entries", isJson ? "JSON" : "text", doc_.entries.size()));
  }

  AdConfigCheck::Result Run() {
    for (const auto& [entry, value] : doc_.entries) CheckEntry(entry, value);
    for (const AdConfigSchema::ListEntry& list : AdConfigSchema::Lists())
      if (!doc_.entries.Contains(list.entry)) Line(fmt::format("{} (absent): empty list", list.entry));
    // Groups that AdConfig parses while loading are printed even when absent, with empty options,
    // so that their defaults can be seen; groups without `loaded` are left out.
    for (const AdConfigSchema::Group& group : AdConfigSchema::Groups())
      if (group.loaded && !doc_.entries.Contains(group.entry)) PrintGroup(group, {}, " (absent)");
    CheckPrioritiesHaveIds();
    // Moves the result out, so a Checker serves for one Run.
    return std::move(result_);
  }

 private:
  void Line(std::string text) { result_.lines.push_back(std::move(text)); }
  void Warn(std::string text) { result_.warnings.push_back(std::move(text)); }

  // The group's items as AdConfig reads them, warning about items it skips or overrides.
  AdConfigOpts Items(std::string_view entry, std::string_view value) {
    // Serves the warnings only: the pairs returned come from AdConfig's parser, so this loop must
    // keep to the same rules for skipping and repeated keys.
    std::set<std::string, std::less<>> seen;
    for (std::string_view item : AdConfigSchema::Split(value, ';')) {
      if (item.empty()) continue;
      const size_t equals = item.find('=');
      if (equals == std::string_view::npos)
        Warn(fmt::format("{}: the item {} has no \"=\"; skipped", entry, Quoted(item)));
      else if (equals == 0)
        Warn(fmt::format("{}: the item {} has an empty key; skipped", entry, Quoted(item)));
      else if (!seen.insert(std::string(item.substr(0, equals))).second)
        Warn(fmt::format("{}: the key {} appears more than once; the last value wins", entry, item.substr(0, equals)));
    }
    return AdConfig::ParserParams2Dict(value);
  }

  // The value's reading under its kind, warning when it is not of that kind.
  std::string Typed(std::string_view entry, std::string_view key, Kind kind, const std::string* value,
                    int32_t defaultInt) {
    // A null value stands for a missing item and gives the default reading; text that is no number
    // also ends here, through the recursive call below. A flag "x" with default 0 is warned about
    // and then reads "off (default)".
    if (!value) {
      if (kind == Kind::Text) return "\"\" (default)";
      return fmt::format("{} (default)", kind == Kind::Flag ? (defaultInt == 1 ? "on" : "off") : std::to_string(defaultInt));
    }
    if (kind == Kind::Text) {
      if (value->ends_with('\r')) Warn(fmt::format("{}: {} ends with a carriage return, which is part of the value", entry, key));
      return Quoted(*value);
    }
    const std::optional<int32_t> number = AdConfigSchema::ParseInt(*value);
    if (!number) {
      Warn(fmt::format("{}: {}={} is not a 32-bit integer; AdConfig takes {}", entry, key, Quoted(*value), defaultInt));
      return Typed(entry, key, kind, nullptr, defaultInt);
    }
    if (kind == Kind::Integer) return std::to_string(*number);
    // AdConfig compares a flag with 1, so 2 or -1 is a valid number that still reads as off; only
    // 0 and 1 pass without a warning.
    if (*number != 0 && *number != 1) Warn(fmt::format("{}: the flag {}={} is off: only 1 switches it on", entry, key, *number));
    return *number == 1 ? "on" : "off";
  }

  void CheckEntry(const std::string& entry, const std::string& value) {
    const auto& lists = AdConfigSchema::Lists();
    // Fixed entry names are tried first; ids entries are then recognised by a network name plus
    // IdsSuffix, and what is left is shown with a warning.
    if (auto it = std::find_if(lists.begin(), lists.end(), [&](const auto& l) { return entry == l.entry; }); it != lists.end())
      return CheckList(*it, value);
    if (const AdConfigSchema::Group* group = AdConfigSchema::FindGroup(entry)) return CheckGroup(*group, value);
    const auto& priorities = AdConfigSchema::Priorities();
    if (auto it = std::find_if(priorities.begin(), priorities.end(), [&](const auto& p) { return entry == p.entry; });
        it != priorities.end())
      return CheckPriorities(*it, value);
    if (const std::string network = NetworkOf(entry, AdConfigSchema::IdsSuffix); !network.empty())
      return CheckIds(entry, network, value);
    Line(fmt::format("{} = {}", entry, Quoted(value)));
    Warn(fmt::format("{}: no part of the SDK reads this entry", entry));
  }

  void CheckList(const AdConfigSchema::ListEntry& list, const std::string& value) {
    Line(list.entry);
    std::vector<std::string> taken;
    // Follows AdConfig::ParseList: text that is no number counts as 0, and any state but 0 takes
    // the key, so "fb=-1" is taken. A key missing from ProviderKeys is warned about but still
    // listed, as AdConfig does not filter keys either.
    for (const auto& [key, state] : Items(list.entry, value)) {
      const std::optional<int32_t> number = AdConfigSchema::ParseInt(state);
      if (!number) Warn(fmt::format("{}: {}={} is not a 32-bit integer; taken as 0", list.entry, key, Quoted(state)));
      if (list.providerKeys && !Contains(AdConfigSchema::ProviderKeys(), key))
        Warn(fmt::format("{}: {} is not a provider key (known: {})", list.entry, key,
                         fmt::join(AdConfigSchema::ProviderKeys(), " ")));
      const bool on = number.value_or(0) != 0;
      if (on) taken.push_back(key);
      Line(fmt::format("  {:<16} {:<6} {}", key, number.value_or(0), on ? "taken" : "ignored"));
    }
    Line(fmt::format("  -> [{}]", fmt::join(taken, ", ")));
  }

  void PrintGroup(const AdConfigSchema::Group& group, const AdConfigOpts& opts, std::string_view note) {
    Line(fmt::format("{}{}", group.entry, note));
    for (const AdConfigSchema::Field& field : group.fields) {
      // Indexed by the numeric value of Kind, so the names must keep the order in which Kind
      // declares its values.
      static constexpr const char* kKinds[] = {"integer", "flag", "text"};
      std::string reading = Typed(group.entry, field.key, field.kind, opts.Find(field.key), field.defaultInt);
      // With keepsCurrent a missing item has no fixed default, because AdConfig then keeps what
      // the member holds.
      if (field.keepsCurrent && !opts.Contains(field.key)) reading = "the value already held (default)";
      Line(fmt::format("  {:<16} {:<8} {}", field.key, kKinds[static_cast<int>(field.kind)], reading));
    }
  }

  void CheckGroup(const AdConfigSchema::Group& group, const std::string& value) {
    const AdConfigOpts opts = Items(group.entry, value);
    PrintGroup(group, opts, "");
    for (const auto& item : opts) {
      const std::string& key = item.first;
      const auto& fields = group.fields;
      if (std::none_of(fields.begin(), fields.end(), [&](const auto& f) { return key == f.key; }))
        Warn(fmt::format("{}: no part of the SDK reads the key {}", group.entry, key));
    }
  }

  void CheckPriorities(const AdConfigSchema::PriorityGroup& group, const std::string& value) {
    Line(group.entry);
    for (const auto& [key, inner] : Items(group.entry, value)) {
      // The suffix has to fit the entry: "admob_f" under banner_opts is warned about and not
      // listed.
      if (NetworkOf(key, group.suffix).empty()) {
        Warn(fmt::format("{}: no network reads the key {} (keys are a network name and {}; networks: {})", group.entry,
                         key, group.suffix, fmt::join(AdConfigSchema::NetworkNames(), " ")));
        continue;
      }
      Line(fmt::format("  {:<16} {:<8} {}", key, "integer", Typed(group.entry, key, Kind::Integer, &inner, 0)));
    }
  }

  void CheckIds(const std::string& entry, const std::string& network, const std::string& value) {
    Line(entry);
    for (const auto& item : Items(entry, value)) {
      const std::string& key = item.first;
      // Beside AppKey, a key must carry this entry's own network name and one of the priority
      // suffixes: in admob's entry "admob_b" is known and "fb_b" is not.
      const bool known = key == AdConfigSchema::AppKey ||
                         std::any_of(AdConfigSchema::Priorities().begin(), AdConfigSchema::Priorities().end(),
                                     [&](const auto& p) { return key == network + p.suffix; });
      if (!known) {
        Warn(fmt::format("{}: no part of the SDK reads the key {}", entry, key));
        continue;
      }
      Line(fmt::format("  {:<16} {:<8} {}", key, "text", Typed(entry, key, Kind::Text, &item.second, 0)));
    }
  }

  // An adapter with a priority but no unit id for that kind stops every request of it.
  void CheckPrioritiesHaveIds() {
    // Pairs each priority above 0 with its unit id, which is kept under the same key in the
    // network's ids entry. With banner_opts "admob_b=5;fb_b=0" only admob_b is looked up; a
    // priority of 0, or one that is no number, is passed over.
    for (const AdConfigSchema::PriorityGroup& group : AdConfigSchema::Priorities()) {
      const std::string* value = doc_.entries.Find(group.entry);
      if (!value) continue;
      // Calls the parser directly, because Items would repeat the warnings CheckEntry has already
      // given.
      for (const auto& [key, inner] : AdConfig::ParserParams2Dict(*value)) {
        const std::string network = NetworkOf(key, group.suffix);
        // The cross-promotion unit shows campaigns, not network units: it has no ids.
        if (network.empty() || network == "own" || AdConfigSchema::ParseInt(inner).value_or(0) <= 0) continue;
        const std::string idsEntry = network + AdConfigSchema::IdsSuffix;
        const std::string* ids = doc_.entries.Find(idsEntry);
        // A missing ids entry, a missing key and an empty id all end as empty text and bring the
        // same warning, which adds "(absent)" only for a missing entry.
        const std::string id = ids ? AdConfig::GetOptAsString(AdConfig::ParserParams2Dict(*ids), key, "") : "";
        if (id.empty())
          Warn(fmt::format("{}: {}={} but {} has no {} unit id", group.entry, key, inner,
                           ids ? idsEntry : idsEntry + " (absent)", key));
      }
    }
  }

  RemoteConfigDocument doc_;
  AdConfigCheck::Result result_;
};

}  // namespace

AdConfigCheck::Result AdConfigCheck::Run(std::string_view document) { return Checker(document).Run(); }

}  // namespace KV
