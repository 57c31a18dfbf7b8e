/*
 * Turns the text of a campaign document into plain structs, keeping what can be used and logging
 * what cannot. FromJson refuses the whole document only for its depth, its syntax or a root that
 * is not an object; below that, a fault costs one entry. ReadApp builds each app through the
 * ReadField overloads and ReadPictures, which share one convention: an absent field is fine, and
 * false means a value of the wrong type.
 */
#include "sdk/promo/JsonSelfAd.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/base/JsonDepth.h"
#include "sdk/util/KVLog.h"

namespace KV {
namespace {

using json = nlohmann::ordered_json;

// The start of a value for a log line; a document's bytes need not be valid UTF-8.
std::string Excerpt(const json& value) {
  // The replace handler matters: by default dump throws on invalid UTF-8. The cut counts bytes, so
  // it may split a character.
  return value.dump(-1, ' ', false, json::error_handler_t::replace).substr(0, 80);
}

void Skip(const std::string& what) { KVLog::Warning(KVLog::TAG, "SelfAd: " + what + "; skipped"); }

bool ReadInt(const json& value, int32_t& out) {
  if (!value.is_number_integer()) return false;
  // Unsigned values are compared as unsigned: 18446744073709551615 read as int64_t would turn into
  // -1 and pass the range check. A number written with a fraction, such as 1.0, was already
  // refused above.
  if (value.is_number_unsigned()) {
    const auto v = value.get<uint64_t>();
    if (v > static_cast<uint64_t>(INT32_MAX)) return false;
    out = static_cast<int32_t>(v);
    return true;
  }
  const auto v = value.get<int64_t>();
  if (v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int32_t>(v);
  return true;
}

// The field `key` of an app entry: absent keeps the default; false when present with the wrong type.
bool ReadField(const json& entry, const char* key, std::string& out) {
  auto it = entry.find(key);
  if (it == entry.end()) return true;
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

bool ReadField(const json& entry, const char* key, int32_t& out) {
  auto it = entry.find(key);
  return it == entry.end() || ReadInt(*it, out);
}

bool ReadPictures(const json& entry, const std::string& appId, std::vector<std::string>& out) {
  auto it = entry.find("portrait_pic");
  if (it == entry.end()) return true;
  if (!it->is_array()) return false;
  for (const json& pic : *it) {
    // Tested before the entry is looked at, so a list of exactly 8 texts gives no log line.
    // Entries that are not texts do not count towards the cap.
    if (out.size() == JsonSelfAd::kMaxPortraits) {
      Skip(fmt::format("app {} lists more than {} portrait pictures; the rest are", appId, JsonSelfAd::kMaxPortraits));
      break;
    }
    if (pic.is_string()) out.push_back(pic.get<std::string>());
    else Skip(fmt::format("a portrait picture of app {} is not a text: {}", appId, Excerpt(pic)));
  }
  return true;
}

std::optional<JsonSelfAdJsonApp> ReadApp(const json& entry, size_t index) {
  if (!entry.is_object()) {
    Skip(fmt::format("app entry {} is not an object", index));
    return std::nullopt;
  }
  JsonSelfAdJsonApp app;
  // Read before the other fields because the later log lines name the app by its id. An absent id
  // passes ReadField and is caught by the empty test.
  if (!ReadField(entry, "id", app.id) || app.id.empty()) {
    Skip(fmt::format("app entry {} has no package id", index));
    return std::nullopt;
  }
  // The chain stops at the first bad field, so one log line names one field even if several are
  // wrong.
  const char* wrong = nullptr;
  if (!ReadField(entry, "url", app.url)) wrong = "url";
  else if (!ReadField(entry, "priority", app.priority)) wrong = "priority";
  else if (!ReadField(entry, "title", app.title)) wrong = "title";
  else if (!ReadField(entry, "desc", app.desc)) wrong = "desc";
  else if (!ReadField(entry, "reward", app.reward)) wrong = "reward";
  else if (!ReadPictures(entry, app.id, app.portrait_pic)) wrong = "portrait_pic";
  if (wrong) {
    Skip(fmt::format("app {} has a \"{}\" of the wrong type", app.id, wrong));
    return std::nullopt;
  }
  return app;
}

}  // namespace

std::optional<JsonSelfAd> JsonSelfAd::FromJson(std::string_view text, std::string& why) {
  // The nesting is measured on the raw text, before the parser builds anything from it.
  if (engine::JsonDepth::Exceeds(text, kMaxDepth)) {
    why = "the document is " + engine::JsonDepth::Refusal(text, kMaxDepth);
    return std::nullopt;
  }
  // With exceptions turned off, a syntax error comes back as a discarded value; empty text ends up
  // there too.
  const json doc = json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded()) {
    why = "the document is not JSON";
    return std::nullopt;
  }
  if (!doc.is_object()) {
    why = "the document is not a JSON object";
    return std::nullopt;
  }
  JsonSelfAd out;
  if (auto icons = doc.find("icon"); icons != doc.end()) {
    if (!icons->is_array()) {
      Skip("\"icon\" is not a list");
    } else {
      for (const json& entry : *icons) {
        // This cap counts the icons accepted, so entries that are not texts leave room for later
        // ones.
        if (out.icon.size() == kMaxIcons) {
          Skip(fmt::format("the document lists more than {} icons; the rest are", kMaxIcons));
          break;
        }
        if (entry.is_string()) out.icon.push_back(entry.get<std::string>());
        else Skip("an icon entry is not a text: " + Excerpt(entry));
      }
    }
  }
  if (auto apps = doc.find("app"); apps != doc.end()) {
    if (!apps->is_array()) {
      Skip("\"app\" is not a list");
    } else {
      size_t index = 0;
      for (const json& entry : *apps) {
        // Unlike the icon cap, this one counts the entries looked at: after 32 faulty apps a sound
        // 33rd is not read. The index also numbers the entries in ReadApp's log lines, from 0.
        if (index == kMaxApps) {
          Skip(fmt::format("the document lists more than {} apps; the rest are", kMaxApps));
          break;
        }
        if (auto app = ReadApp(entry, index++)) out.app.push_back(std::move(*app));
      }
    }
  }
  return out;
}

}  // namespace KV
