/*
 * Checks two UI helpers: one turns an HTML colour string into a Color, the other finds the
 * anchored position that puts one rect object over another. The colour tests feed in plain strings
 * and watch the log, which is what tells a failed parse from a real black. The position test
 * builds a small canvas tree in an engine, applies the returned position and compares where both
 * objects end up.
 */
#include "sdk/util/UIUtils.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"

namespace engine {
// Found by the test framework through the colour's namespace.
static void PrintTo(const Color& c, std::ostream* os) {
  *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
}  // namespace engine

namespace KV {
namespace {

TEST(UIUtilsTest, ColorWithHtmlStrReadsHexAndNames) {
  using engine::Color;
  // Short forms double each digit, so the 8 in #0f08 becomes 0x88 = 136. Upper and lower case are
  // equal, in hex digits as in names.
  struct Case {
    const char* text;
    Color color;
  } cases[] = {
      {"#F00", Color::FromBytes(255, 0, 0)},
      {"#0f08", Color::FromBytes(0, 255, 0, 136)},
      {"#1A2b3C", Color::FromBytes(0x1a, 0x2b, 0x3c)},
      {"#11223344", Color::FromBytes(0x11, 0x22, 0x33, 0x44)},
      {"red", Color::FromBytes(255, 0, 0)},
      {"Orange", Color::FromBytes(255, 165, 0)},
      {"darkblue", Color::FromBytes(0, 0, 160)},
      {"lightblue", Color::FromBytes(173, 216, 230)},
      {"grey", Color::FromBytes(128, 128, 128)},
      {"gray", Color::FromBytes(128, 128, 128)},
      {"teal", Color::FromBytes(0, 128, 128)},
      {"magenta", Color::FromBytes(255, 0, 255)},
  };
  engine::LogCapture log;
  for (const auto& c : cases) EXPECT_EQ(UIUtils::ColorWithHtmlStr(c.text), c.color) << c.text;
  EXPECT_TRUE(log.Lines().empty());
}

TEST(UIUtilsTest, UnparsableColorIsBlackWithAWarning) {
  // Covers digit counts that fit no form (0, 2, 5 and 7), letters outside hex, a missing # and a
  // known name with more letters after it.
  for (const char* text : {"", "#", "#12", "#12345", "#GGGGGG", "FF0000", "reddish", "#1234567"}) {
    // A new capture for each text, so the count of 1 belongs to that text alone.
    engine::LogCapture log;
    EXPECT_EQ(UIUtils::ColorWithHtmlStr(text), engine::Color::Black()) << '"' << text << '"';
    ASSERT_EQ(log.Lines().size(), 1u) << text;
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
    EXPECT_NE(log.Lines()[0].text.find(std::string("[KV] Parse html color str : ") + text + " error!"),
              std::string::npos);
  }
}

TEST(UIUtilsTest, SwitchToRectTransformPlacesTheTargetOverTheSource) {
  engine::Engine e;
  auto& scene = e.GetScene();
  engine::SceneObject* canvas = scene.CreateRectObject("Canvas");
  canvas->SetSizeDelta({1080, 1920});
  engine::SceneObject* panel = scene.CreateRectObject("Panel", canvas);
  panel->SetAnchoredPosition({-200, 300});
  engine::SceneObject* from = scene.CreateRectObject("Icon", panel);
  from->Rt().pivot = {0, 1};
  from->SetAnchoredPosition({40, -60});
  engine::SceneObject* to = scene.CreateRectObject("Flyer", canvas);
  // Parent, pivot and anchors all differ between the two objects, so the conversion has to account
  // for each of them.
  to->Rt().anchorMin = to->Rt().anchorMax = {1, 0};
  to->SetAnchoredPosition({-100, 100});

  // The result is expressed in the terms of the target's own parent and anchors, so it is assigned
  // as its anchored position before the positions are compared.
  const engine::Vec2 target = UIUtils::SwitchToRectTransform(*from, *to);
  to->SetAnchoredPosition(target);
  EXPECT_NEAR(to->Position().x, from->Position().x, 1e-3);
  EXPECT_NEAR(to->Position().y, from->Position().y, 1e-3);

  engine::SceneObject* sibling = scene.CreateRectObject("Sibling", panel);
  sibling->SetAnchoredPosition({5, 5});
  const engine::Vec2 same = UIUtils::SwitchToRectTransform(*from, *sibling);
  EXPECT_NEAR(same.x, from->AnchoredPosition().x, 1e-3);
  EXPECT_NEAR(same.y, from->AnchoredPosition().y, 1e-3);
}

}  // namespace
}  // namespace KV
