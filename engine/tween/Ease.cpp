/*
 * Turns a tween's normalised time into its eased value. EaseValue fills in the defaults for the
 * shape parameters and picks the formula. The power, elastic and bounce families go through the
 * helpers above it, and the rest are written out in the switch. Nothing is stored between calls.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Four parabolas that meet at 1. As 7.5625 is 2.75 squared, the first reaches 1 at t = 1/2.75; the
// next ones dip to 0.75, 0.9375 and 0.984375 in turn.
float OutBounce(float t) {
  constexpr float n1 = 7.5625f, d1 = 2.75f;
  if (t < 1 / d1) return n1 * t * t;
  if (t < 2 / d1) {
    t -= 1.5f / d1;
    return n1 * t * t + 0.75f;
  }
  if (t < 2.5f / d1) {
    t -= 2.25f / d1;
    return n1 * t * t + 0.9375f;
  }
  t -= 2.625f / d1;
  return n1 * t * t + 0.984375f;
}

// Elastic with an amplitude below 1 would never reach the ends, so it is raised to 1, as
// Penner's equations do.
float ElasticPhase(float amplitude, float period) {
  // The shift s solves a * sin(2 * pi * s / p) = 1, which makes OutElastic start at 0. For
  // amplitude 1 that is a quarter period; below 1 asin would have no answer.
  if (amplitude < 1) return period / 4;
  return period / (2 * kPi) * std::asin(1 / amplitude);
}

float OutElastic(float t, float a, float p) {
  // The ends are returned exactly, because at t = 1 the wave is scaled by 2^-10 and not yet zero.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  float s = ElasticPhase(a, p);
  if (a < 1) a = 1;
  return a * std::pow(2.f, -10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
}

float InElastic(float t, float a, float p) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  float s = ElasticPhase(a, p);
  if (a < 1) a = 1;
  t -= 1;
  return -(a * std::pow(2.f, 10 * t) * std::sin((t - s) * 2 * kPi / p));
}

float InOutElastic(float t, float a, float p) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  float s = ElasticPhase(a, p);
  if (a < 1) a = 1;
  // Time now runs from -1 to 1, and both halves give 0.5 at its middle.
  t = 2 * t - 1;
  if (t < 0) return -0.5f * a * std::pow(2.f, 10 * t) * std::sin((t - s) * 2 * kPi / p);
  return 0.5f * a * std::pow(2.f, -10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
}

float Power(float t, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}

float InPower(float t, int n) { return Power(t, n); }
float OutPower(float t, int n) { return 1 - Power(1 - t, n); }
float InOutPower(float t, int n) {
  // The factor makes the halves meet: for n = 3 at t = 0.5 it is 4 * 0.125 = 0.5.
  if (t < 0.5f) return Power(2.f, n - 1) * Power(t, n);
  return 1 - Power(-2 * t + 2, n) / 2;
}

}  // namespace

float EaseValue(Ease ease, float t, EaseParams params) {
  // Zero counts as given: an overshoot of 0 turns InBack into plain t cubed.
  const bool given = params.overshootOrAmplitude >= 0;
  const float s = given ? params.overshootOrAmplitude : 1.70158f;
  const float a = given ? params.overshootOrAmplitude : 1.f;
  switch (ease) {
    // The caller's curve is not passed in here, so Custom can only read as linear.
    case Ease::Linear: case Ease::Custom: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return InPower(t, 2);
    case Ease::OutQuad: return OutPower(t, 2);
    case Ease::InOutQuad: return InOutPower(t, 2);
    case Ease::InCubic: return InPower(t, 3);
    case Ease::OutCubic: return OutPower(t, 3);
    case Ease::InOutCubic: return InOutPower(t, 3);
    case Ease::InQuart: return InPower(t, 4);
    case Ease::OutQuart: return OutPower(t, 4);
    case Ease::InOutQuart: return InOutPower(t, 4);
    case Ease::InQuint: return InPower(t, 5);
    case Ease::OutQuint: return OutPower(t, 5);
    case Ease::InOutQuint: return InOutPower(t, 5);
    case Ease::InExpo: return t <= 0 ? 0 : std::pow(2.f, 10 * t - 10);
    case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo:
      if (t <= 0) return 0;
      if (t >= 1) return 1;
      return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
    // Needs t within [0, 1]: above 1 the root's argument is negative and the result is NaN.
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                      : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Ease::InBack: return (s + 1) * t * t * t - s * t * t;
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + (s + 1) * u * u * u + s * u * u;
    }
    case Ease::InOutBack: {
      float c = s * 1.525f;
      if (t < 0.5f) return (4 * t * t * ((c + 1) * 2 * t - c)) / 2;
      float u = 2 * t - 2;
      return (u * u * ((c + 1) * u + c) + 2) / 2;
    }
    case Ease::InElastic: return InElastic(t, a, params.period > 0 ? params.period : 0.3f);
    case Ease::OutElastic: return OutElastic(t, a, params.period > 0 ? params.period : 0.3f);
    case Ease::InOutElastic: return InOutElastic(t, a, params.period > 0 ? params.period : 0.45f);
    // The In form is the Out form reversed in time and value, and InOut joins the two at half
    // size.
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  return t;
}

}  // namespace engine
