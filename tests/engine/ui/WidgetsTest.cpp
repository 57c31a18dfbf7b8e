/*
 * Drives toggles, a toggle group and a slider through taps, drags and direct setters, then checks
 * both the resulting state and the list of reported changes. Listeners added during setup append
 * to vectors, so a test can tell a silent change from a reported one and spot a duplicate report.
 * Pointer input goes through the UiFixture helpers, which run a frame for each press, move and
 * release.
 */
#include <vector>

#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

class ToggleTest : public UiFixture {
 protected:
  // The toggle starts out on. `changes` is kept by pointer, so it has to outlive any change the
  // toggle can still report.
  Toggle* MakeToggle(const char* name, Vec2 at, std::vector<bool>* changes) {
    SceneObject* o = Box(name, at, {80, 80});
    SceneObject* mark = Box("mark", {0, 0}, {40, 40}, o);
    // The mark covers the middle of the box, where the tests tap; this leaves the box itself as
    // the raycast target.
    mark->GetComponent<Image>()->raycastTarget = false;
    auto* t = o->AddComponent<Toggle>();
    t->graphic = mark->GetComponent<Image>();
    t->onValueChanged.AddListener([changes](bool on) { changes->push_back(on); });
    return t;
  }
};

TEST_F(ToggleTest, AClickFlipsItAndReportsEveryChangeOnce) {
  std::vector<bool> changes;
  Toggle* t = MakeToggle("t", {0, 0}, &changes);
  Graphic* mark = t->graphic.Get();
  Tap({0, 0});
  EXPECT_FALSE(t->IsOn());
  EXPECT_EQ(mark->crossAlpha, 0);
  Tap({0, 0});
  EXPECT_TRUE(t->IsOn());
  EXPECT_EQ(mark->crossAlpha, 1);
  t->SetIsOn(true);              // no change, no report
  t->SetIsOnWithoutNotify(false);
  t->SetIsOn(true);
  // The two taps give false and true. The last true is there because the silent switch-off made
  // the final SetIsOn(true) a real change.
  EXPECT_EQ(changes, (std::vector<bool>{false, true, true}));
  t->interactable = false;
  Tap({0, 0});
  EXPECT_TRUE(t->IsOn());
}

TEST_F(ToggleTest, AGroupKeepsOneOn) {
  std::vector<bool> a, b;
  auto* group = canvasObject->AddComponent<ToggleGroup>();
  Toggle* ta = MakeToggle("a", {-100, 0}, &a);
  Toggle* tb = MakeToggle("b", {100, 0}, &b);
  // Both toggles start on, so b is switched off before joining, silently to keep its list empty.
  tb->SetIsOnWithoutNotify(false);
  ta->SetGroup(group);
  tb->SetGroup(group);
  Tap({100, 0});
  EXPECT_TRUE(tb->IsOn());
  EXPECT_FALSE(ta->IsOn());
  EXPECT_EQ(group->ActiveToggle(), tb);
  Tap({100, 0});  // switching the only one off is not allowed
  EXPECT_TRUE(tb->IsOn());
  // One entry each: b's tap also reported a going off, and the refused tap reported nothing.
  EXPECT_EQ(a, (std::vector<bool>{false}));
  EXPECT_EQ(b, (std::vector<bool>{true}));
  group->allowSwitchOff = true;
  Tap({100, 0});
  EXPECT_FALSE(group->AnyTogglesOn());
}

// A 400-wide slider centred at canvas (0, 0): its track runs x -200..200.
class SliderTest : public UiFixture {
 protected:
  SliderTest() {
    SceneObject* o = Box("slider", {0, 0}, {400, 40});
    SceneObject* fillArea = e.GetScene().CreateRectObject("fillArea", o);
    fillArea->Rt().anchorMin = {0, 0};
    fillArea->Rt().anchorMax = {1, 1};
    fillArea->SetSizeDelta({0, 0});
    fill = e.GetScene().CreateRectObject("fill", fillArea);
    fill->SetSizeDelta({0, 0});
    handle = e.GetScene().CreateRectObject("handle", fillArea);
    handle->SetSizeDelta({20, 0});
    slider = o->AddComponent<Slider>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    // The range is set before the listener is added, so `values` starts empty for each test.
    slider->SetMaxValue(10);
    slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
  }
  SceneObject* fill;
  SceneObject* handle;
  Slider* slider;
  std::vector<float> values;
};

TEST_F(SliderTest, ValuesAreClampedAndRoundedToWholeNumbers) {
  struct Case {
    float set;
    bool whole;
    float expected;
  };
  for (const Case c : {Case{2.5f, false, 2.5f}, Case{-3, false, 0}, Case{12, false, 10}, Case{2.4f, true, 2}, Case{7.6f, true, 8}}) {
    // Comes before SetValue so that the rounding mode is in force when the value arrives. Rounding
    // is to the nearest: 7.6 gives 8.
    slider->SetWholeNumbers(c.whole);
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->Value(), c.expected) << "set " << c.set << " whole " << c.whole;
  }
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
  // 2.5 of 10 is a quarter of the 400-wide track: -200 + 100 puts the fill's right edge and the
  // handle at x -100.
  slider->SetValue(2.5f);
  EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.25f);
  Vec3 c[4];
  fill->WorldCorners(c);
  ExpectNear(c[0].xy() * 100, {-200, -20});
  ExpectNear(c[2].xy() * 100, {-100, 20});
  ExpectNear(handle->Position().xy() * 100, {-100, 0});
}

TEST_F(SliderTest, PressingAndDraggingSetTheValueFromTheFirstPixel) {
  Press({-100, 0});
  EXPECT_FLOAT_EQ(slider->Value(), 2.5f);
  // 102 of 400 units along the track is 0.255, so the value is 2.55.
  MoveTo({-98, 0});  // below the drag threshold: a slider follows anyway
  EXPECT_NEAR(slider->Value(), 2.55f, 1e-4f);
  MoveTo({500, 0});  // past the end
  EXPECT_FLOAT_EQ(slider->Value(), 10);
  Release({500, 0});
  // One report each for the press and the two moves; the release adds none.
  ASSERT_EQ(values.size(), 3u);
  EXPECT_FLOAT_EQ(values.back(), 10);
  slider->SetWholeNumbers(true);
  // A tap in the middle would otherwise set 5.
  slider->interactable = false;
  Tap({0, 0});
  EXPECT_FLOAT_EQ(slider->Value(), 10);
}

}  // namespace
}  // namespace uitest
