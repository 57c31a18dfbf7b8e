/*
 * Runs small tables of inputs through the JSON helpers: dictionary equality, the test for a valid
 * JSON text, and the renaming of a member in a parsed document. Where a helper refuses its input,
 * a LogCapture created before the call holds the lines it wrote, so the tests check both the
 * answer and the report.
 */
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>

#include "engine/base/Log.h"
#include "sdk/util/DictionaryComparer.h"
#include "sdk/util/JsonTokenExtensions.h"

namespace KV {
namespace {

using json = nlohmann::ordered_json;

TEST(DictionaryComparerTest, SameKeysAndEqualValues) {
  using Map = std::map<std::string, int>;
  // With no comparer given, values are compared for equality, so {a:1} and {a:2} differ.
  const DictionaryComparer<std::string, int> byValue;
  struct Case {
    Map x, y;
    bool equal;
  } cases[] = {
      {{}, {}, true},
      {{{"a", 1}, {"b", 2}}, {{"b", 2}, {"a", 1}}, true},
      {{{"a", 1}}, {{"a", 2}}, false},
      {{{"a", 1}}, {{"b", 1}}, false},
      {{{"a", 1}}, {{"a", 1}, {"b", 2}}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(byValue.Equals(c.x, c.y), c.equal);
    // Swapping the sides matters for {a:1} against {a:1, b:2}: a check that walked only the
    // smaller map would find every key and call them equal.
    EXPECT_EQ(byValue.Equals(c.y, c.x), c.equal);
  }
  // The comparer replaces value equality only: 1 and 3 are both odd, so they match under the same
  // key. The same class also takes an unordered_map.
  const DictionaryComparer<std::string, int> byParity([](int a, int b) { return a % 2 == b % 2; });
  std::unordered_map<std::string, int> odd{{"a", 1}}, alsoOdd{{"a", 3}};
  EXPECT_TRUE(byParity.Equals(odd, alsoOdd));
}

// Only an object or an array counts at the top level, so 42 and "text" are refused although the
// JSON grammar allows them. [1e999] is well formed too, but its number does not fit a double.
TEST(JsonTokenExtensionsTest, IsValidJson) {
  struct Case {
    const char* text;
    bool valid;
  } cases[] = {
      {R"({"a": 1})", true},  {"  [1, 2]\n", true}, {"{}", true},     {"42", false},
      {R"("text")", false},   {"{", false},         {R"({"a": })", false}, {"{} {}", false},
      {"[1, 2}", false},      {"", false},          {"[1e999]", false},
  };
  for (const auto& c : cases) EXPECT_EQ(JsonTokenExtensions::IsValidJson(c.text), c.valid) << c.text;
}

TEST(JsonTokenExtensionsTest, ParseFailureGoesToTheEngineLog) {
  engine::LogCapture log;
  EXPECT_FALSE(JsonTokenExtensions::IsValidJson(R"({"a": })"));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].text.find("parse error"), std::string::npos);
}

// Deeper than the limit is no valid document for us, whatever the brackets say; the line quotes
// only the start of the text.
TEST(JsonTokenExtensionsTest, ADeeplyNestedTextIsNotValidAndIsNotLoggedWhole) {
  engine::LogCapture log;
  // The brackets balance, so depth alone is the reason for refusal.
  const std::string deep = "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + ", \"b\": 1}";
  EXPECT_FALSE(JsonTokenExtensions::IsValidJson(deep));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].text, "IsValidJson: nested deeper than 64 levels; it begins {\"a\": [[[[[[[[[[[[[[[[[[...");
  // The limit is inclusive: 64 nested arrays still pass.
  EXPECT_TRUE(JsonTokenExtensions::IsValidJson(std::string(64, '[') + std::string(64, ']')));
}

TEST(JsonTokenExtensionsTest, RenameKeepsTheValue) {
  json doc = json::parse(R"({"ads": {"old": [1, {"x": true}], "keep": 2}})");
  ASSERT_TRUE(JsonTokenExtensions::Rename(doc, json::json_pointer("/ads/old"), "new"));
  // The renamed member keeps its value; members keep no order.
  EXPECT_EQ(nlohmann::json::parse(doc.dump()), nlohmann::json::parse(R"({"ads": {"new": [1, {"x": true}], "keep": 2}})"));
}

// A rename needs a parent that is an object holding the member. The empty pointer names the root,
// which has no parent, and /list/0 sits in an array. Renaming a to b would collide with the
// existing b.
TEST(JsonTokenExtensionsTest, RenameWithoutAPropertyToReplaceIsAnError) {
  const json original = json::parse(R"({"list": [1, 2], "a": 1, "b": 2})");
  struct Case {
    const char* pointer;
    const char* newName;
    const char* message;
  } cases[] = {
      {"", "x", "The parent is missing."},
      {"/list/0", "x", "The parent is missing."},
      {"/missing", "x", "The parent is missing."},
      {"/a", "b", "already has a property named \"b\""},
  };
  for (const auto& c : cases) {
    // A fresh copy for each case lets the last check show that a refused rename leaves the
    // document untouched.
    json doc = original;
    engine::LogCapture log;
    EXPECT_FALSE(JsonTokenExtensions::Rename(doc, json::json_pointer(c.pointer), c.newName)) << c.pointer;
    EXPECT_TRUE(log.Contains(c.message)) << c.pointer;
    EXPECT_EQ(doc, original);
  }
}

}  // namespace
}  // namespace KV
