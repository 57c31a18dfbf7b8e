/*
 * Checks the easing curves at two levels: through a live tween stepped by engine frames, and by
 * calling EaseValue directly. The tween tests write to a local float through a setter lambda, so
 * the result can be read right after each frame. A table of hand-worked values feeds the
 * parameterised test, while the direct tests rely mostly on relations between curves.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/runtime/Engine.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

struct EaseCase {
  const char* name;
  Ease ease;
  float at0, at25, at50, at100;
};

// Values from the closed forms, worked by hand:
//   OutQuad     1 - (1 - t)^2
//   InOutCubic  4 t^3 below one half, 1 - (2 - 2t)^3 / 2 above
//   OutBack     1 + 2.70158 (t - 1)^3 + 1.70158 (t - 1)^2
//   OutBounce   7.5625 t^2 below 1/2.75, 7.5625 (t - 1.5/2.75)^2 + 0.75 below 2/2.75, ...
const EaseCase kCases[] = {
    {"Linear", Ease::Linear, 0, 0.25f, 0.5f, 1},
    {"OutQuad", Ease::OutQuad, 0, 0.4375f, 0.75f, 1},
    {"InOutCubic", Ease::InOutCubic, 0, 0.0625f, 0.5f, 1},
    {"OutBack", Ease::OutBack, 0, 1 - 2.70158f * 0.421875f + 1.70158f * 0.5625f, 1 - 2.70158f * 0.125f + 1.70158f * 0.25f, 1},
    {"OutBounce", Ease::OutBounce, 0, 0.47265625f, 0.765625f, 1},
};

class EaseTableTest : public ::testing::TestWithParam<EaseCase> {};

// The tween, stepped frame by frame, shows the curve's value at each time: a zero-length first
// frame starts it, then frames of a quarter of its duration.
TEST_P(EaseTableTest, TweenFollowsTheCurveAtChosenTimes) {
  const EaseCase& c = GetParam();
  Engine e;
  // Starts away from every at0 in the table, so the first check passes only if the zero-length
  // frame has really called the setter.
  float value = -1;
  e.Get<Tweens>()
      .To<float>(nullptr, [&] { return 0.f; }, [&](float v) { value = v; }, 100.f, 1.f)
      .SetEase(c.ease);
  e.Frame(0);
  EXPECT_NEAR(value, 100 * c.at0, 1e-3) << c.name << " at t = 0";
  e.Frame(0.25);
  EXPECT_NEAR(value, 100 * c.at25, 1e-3) << c.name << " at t = 0.25";
  e.Frame(0.25);
  EXPECT_NEAR(value, 100 * c.at50, 1e-3) << c.name << " at t = 0.5";
  // Quarters add up exactly in binary, so these frames reach the full duration and the check can
  // ask for equality without a tolerance.
  e.Frame(0.25);
  e.Frame(0.25);
  EXPECT_EQ(value, 100 * c.at100) << c.name << " at t = 1 lands exactly";
}

INSTANTIATE_TEST_SUITE_P(Curves, EaseTableTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
  // The loop needs consecutive enumerators from Linear up to Custom; a curve placed after Custom
  // would go untested.
  for (int i = static_cast<int>(Ease::Linear); i < static_cast<int>(Ease::Custom); ++i) {
    const Ease ease = static_cast<Ease>(i);
    EXPECT_NEAR(EaseValue(ease, 0), 0, 1e-6) << "ease #" << i;
    EXPECT_NEAR(EaseValue(ease, 1), 1, 1e-6) << "ease #" << i;
  }
}

TEST(EaseTest, InOutCurvesPassTheMiddleAndMirrorTheirHalves) {
  const Ease inOut[] = {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
                        Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutElastic, Ease::InOutBounce};
  for (Ease ease : inOut) {
    EXPECT_NEAR(EaseValue(ease, 0.5f), 0.5f, 1e-5) << static_cast<int>(ease);
    // With InOutCubic, 0.2 gives 4 * 0.008 = 0.032 and 0.8 gives 1 - 0.064 / 2 = 0.968, which add
    // up to 1.
    EXPECT_NEAR(EaseValue(ease, 0.2f) + EaseValue(ease, 0.8f), 1, 1e-4) << static_cast<int>(ease);
  }
}

TEST(EaseTest, InAndOutAreMirrorImages) {
  const std::pair<Ease, Ease> pairs[] = {{Ease::InSine, Ease::OutSine},   {Ease::InQuad, Ease::OutQuad},
                                         {Ease::InCubic, Ease::OutCubic}, {Ease::InQuart, Ease::OutQuart},
                                         {Ease::InQuint, Ease::OutQuint}, {Ease::InExpo, Ease::OutExpo},
                                         {Ease::InCirc, Ease::OutCirc},   {Ease::InBack, Ease::OutBack},
                                         {Ease::InElastic, Ease::OutElastic}, {Ease::InBounce, Ease::OutBounce}};
  for (auto [in, out] : pairs)
    for (float t : {0.1f, 0.3f, 0.7f})
      EXPECT_NEAR(EaseValue(in, t), 1 - EaseValue(out, 1 - t), 1e-5) << static_cast<int>(in) << " at " << t;
}

TEST(EaseTest, BackOvershootAndElasticAmplitudeFollowTheirParameters) {
  EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1);  // the classic tenth of overshoot
  // The cubic factor is the overshoot plus one, so zero overshoot leaves 1 + (t - 1)^3, which is
  // OutCubic.
  EXPECT_NEAR(EaseValue(Ease::OutBack, 0.7f, {.overshootOrAmplitude = 0}), EaseValue(Ease::OutCubic, 0.7f), 1e-6);
  // 2^-1 sin((1 - 0.75) 2pi / 3) + 1 = 1.25; amplitude 2 moves the phase so the peak lands at 0.1.
  EXPECT_NEAR(EaseValue(Ease::OutElastic, 0.1f), 1.25f, 1e-5);
  // Half of full strength is left at 0.1, so the peak is 2 * 0.5 + 1 = 2.
  EXPECT_NEAR(EaseValue(Ease::OutElastic, 0.1f, {.overshootOrAmplitude = 2}), 2.f, 1e-4);
}

TEST(EaseTest, CustomCurveDrivesTheTween) {
  Engine e;
  float value = 0;
  e.Get<Tweens>()
      .To<float>(nullptr, [&] { return 0.f; }, [&](float v) { value = v; }, 10.f, 1.f)
      .SetEase([](float t) { return t < 0.5f ? 0.f : 1.f; });
  e.Frame(0.25);
  EXPECT_EQ(value, 0);
  // Frames are capped at a third of a second, so this one reaches about 0.58 rather than 0.75,
  // still past the step at one half.
  e.Frame(0.5);
  EXPECT_EQ(value, 10);
}

}  // namespace
