/*
 * Fixes the text form of records and the rules for reading it back. A record names its members
 * once in a static Fields template, which serves both encoding and decoding, and may add a
 * Validate check on the decoded values. Decoding is all or nothing: bad syntax, a wrong type, a
 * failed check or too much nesting gives an empty result and a reason in the optional string.
 * Missing and unknown members are no error.
 */
#include "sdk/prefs/JsonFields.h"

#include <gtest/gtest.h>

namespace KV {
namespace {

// The gap before Blue shows that the number stored is the enumerator's value and not its position,
// which would be 2.
enum class Colour : int { Red = 0, Green = 1, Blue = 7 };

// The scalar defaults are not zero, so a member left at its default can be told from one that was
// decoded as zero or false.
struct Sample {
  int count = 5;
  bool on = true;
  std::string label = "start";
  Colour colour = Colour::Green;
  std::vector<int> numbers;
  std::vector<std::vector<bool>> grid;

  // The record type is deduced, so the same list can take a const record to write from or a
  // mutable one to fill. The order of the calls is the order of the encoded members, and the
  // strings are the stored keys, so renaming one orphans saved values.
  template <class R, class V>
  static void Fields(R& r, V& v) {
    v.Field("count", r.count);
    v.Field("on", r.on);
    v.Field("label", r.label);
    v.Field("colour", r.colour);
    v.Field("numbers", r.numbers);
    v.Field("grid", r.grid);
  }
};

struct Bounded {
  int value = 0;
  template <class R, class V>
  static void Fields(R& r, V& v) {
    v.Field("value", r.value);
  }
  // Sets why only on refusal. The bound is inclusive: 10 passes and 11 does not.
  bool Validate(std::string& why) const {
    if (value <= 10) return true;
    why = "value above 10";
    return false;
  }
};

TEST(JsonFields, EncodesMembersInDeclarationOrderWithoutWhitespace) {
  Sample s;
  s.count = -3;
  s.on = false;
  s.label = "a \"b\"";
  s.colour = Colour::Blue;
  s.numbers = {1, 2};
  s.grid = {{true, false}, {}};
  EXPECT_EQ(Json::EncodeRecord(s),
            R"({"count":-3,"on":false,"label":"a \"b\"","colour":7,"numbers":[1,2],"grid":[[true,false],[]]})");
}

TEST(JsonFields, DecodesAnyMemberOrderAndKeepsConstructorValuesForMissingMembers) {
  // Members come in another order, "unknown" is skipped with its nested object, and "on" and
  // "label" are left out to show that they keep their defaults.
  auto s = Json::DecodeRecord<Sample>(R"({"grid":[[false]],"colour":0,"unknown":{"x":1},"count":9})");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->count, 9);
  EXPECT_EQ(s->colour, Colour::Red);
  EXPECT_EQ(s->grid, (std::vector<std::vector<bool>>{{false}}));
  EXPECT_TRUE(s->on);
  EXPECT_EQ(s->label, "start");
}

TEST(JsonFields, RoundTripsARecordAndAListOfRecords) {
  Sample s;
  // The smallest int is written as a subtraction because 2147483648 does not fit an int, so
  // negating that literal would give a wider type.
  s.numbers = {2147483647, -2147483647 - 1};
  s.label = "é✓";
  auto back = Json::DecodeRecord<Sample>(Json::EncodeRecord(s));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->numbers, s.numbers);
  EXPECT_EQ(back->label, s.label);

  std::vector<Sample> list(2);
  list[1].count = 42;
  const std::string text = Json::EncodeRecordList(list);
  EXPECT_EQ(text.front(), '[');
  auto listBack = Json::DecodeRecordList<Sample>(text);
  ASSERT_TRUE(listBack);
  ASSERT_EQ(listBack->size(), 2u);
  EXPECT_EQ((*listBack)[1].count, 42);
}

TEST(JsonFields, UnreadableTextCountsAsAbsentWithAReason) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // Text that does not parse, then a wrong outermost value, then members of the wrong type, where
  // the reason names the member. Numbers are neither rounded nor wrapped: 4294967296 is 2 to the
  // power 32 and would become 0 if cut to 32 bits.
  const Case cases[] = {
      {"", "not valid JSON"},
      {"{\"count\":1", "not valid JSON"},
      {"[1,2]", "not a JSON object"},
      {"null", "not a JSON object"},
      {R"({"count":"1"})", "\"count\""},
      {R"({"count":1.5})", "\"count\""},
      {R"({"count":4294967296})", "\"count\""},
      {R"({"on":1})", "\"on\""},
      {R"({"label":null})", "\"label\""},
      {R"({"numbers":[1,"2"]})", "\"numbers\""},
      {R"({"numbers":{"0":1}})", "\"numbers\""},
      {R"({"grid":[true]})", "\"grid\""},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(Json::DecodeRecord<Sample>(c.text, &why)) << c.text;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.text << " gave: " << why;
  }
}

// A list nested `depth` deep.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// What an attacker stored: a deep member followed by a second one. The library builds an
// ordered object by copying members, recursively, so this used to overflow the stack.
TEST(JsonFields, DocumentsNestedTooDeepAreRefusedBeforeAnythingIsBuilt) {
  const std::string deep = Nested(100000);
  const std::string cases[] = {
      R"({"numbers":)" + deep + R"(,"count":1})",
      R"({"grid":)" + Nested(65) + R"(,"count":1})",
      "[" + deep + "]",
  };
  for (const std::string& text : cases) {
    std::string why;
    EXPECT_FALSE(Json::DecodeRecord<Sample>(text, &why)) << text.size();
    EXPECT_EQ(why, "nested deeper than 64");
    EXPECT_FALSE(Json::DecodeRecordList<Sample>(text, &why));
    EXPECT_EQ(why, "nested deeper than 64");
    // An object is no int list either, but the depth reason wins because nesting is checked before
    // the shape.
    EXPECT_FALSE(Json::DecodeIntList(text, &why));
    EXPECT_EQ(why, "nested deeper than 64");
  }
  // Up to the limit a document is parsed, and brackets inside strings are no nesting at all.
  std::string why;
  // The object adds one level to the 63 lists, which makes exactly 64. That passes the depth
  // check, and the refusal comes from the type of "grid" instead.
  EXPECT_FALSE(Json::DecodeRecord<Sample>(R"({"grid":)" + Nested(63) + "}", &why));
  EXPECT_NE(why.find("\"grid\""), std::string::npos) << why;
  // The escaped quote does not end the string, so the brace after it is still text. A depth scan
  // that ignored escapes would lose its place here.
  auto s = Json::DecodeRecord<Sample>(R"({"label":")" + std::string(1000, '[') + R"(\"{","count":2})");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->count, 2);
}

TEST(JsonFields, ARecordFailingItsOwnCheckCountsAsAbsent) {
  EXPECT_TRUE(Json::DecodeRecord<Bounded>(R"({"value":10})"));
  std::string why;
  EXPECT_FALSE(Json::DecodeRecord<Bounded>(R"({"value":11})", &why));
  EXPECT_EQ(why, "value above 10");
  EXPECT_FALSE(Json::DecodeRecordList<Bounded>(R"([{"value":1},{"value":11}])", &why));
  // Elements are numbered from 0, so this is the second one. One bad element refuses the whole
  // list.
  EXPECT_NE(why.find("element 1"), std::string::npos) << why;
  EXPECT_FALSE(Json::DecodeRecordList<Bounded>(R"([{"value":1},3])", &why));
}

TEST(JsonFields, ListsOfPlainValues) {
  EXPECT_EQ(Json::EncodeValue(std::vector<int>{2, 0, 1}), "[2,0,1]");
  EXPECT_EQ(Json::EncodeValue(std::vector<std::string>{"a", "b"}), R"(["a","b"])");
  EXPECT_EQ(Json::DecodeIntList("[3, 4]"), (std::vector<int>{3, 4}));
  // An empty list is a value and not a failure; an empty optional would not compare equal to it.
  EXPECT_EQ(Json::DecodeStringList("[]"), std::vector<std::string>{});
  EXPECT_FALSE(Json::DecodeIntList(R"([1,"x"])"));
  EXPECT_FALSE(Json::DecodeStringList(R"({"a":1})"));
}

TEST(JsonFields, TextThatIsNotUtf8IsStillEncoded) {
  Sample s;
  // The byte 0xFF cannot occur in UTF-8. The test asks only that the encoded text can be read
  // again, not that the byte survives.
  s.label = std::string("bad \xff byte");
  const std::string text = Json::EncodeRecord(s);
  EXPECT_TRUE(Json::DecodeRecord<Sample>(text)) << text;
}

}  // namespace
}  // namespace KV
