#pragma once
#include <functional>

namespace engine {

// The Penner easing curves, plus a caller's own curve (Ease::Custom with a function). Every
// curve maps 0 to 0 and 1 to 1; Back and Elastic overshoot in between.
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
  Custom,
};

// A caller's curve over normalised time; it should map 0 to 0 and 1 to 1.
using EaseCurve = std::function<float(float)>;

struct EaseParams {
  // Back: the overshoot; Elastic: the amplitude. Negative picks the curve's own default
  // (1.70158, a tenth of overshoot, for Back; 1 for Elastic).
  float overshootOrAmplitude = -1;
  // Elastic only: the period as a fraction of the tween; 0 picks 0.3 (0.45 for InOut).
  float period = 0;
};

// The eased value of `t` in [0, 1]. Ease::Custom without a curve reads as Linear.
float EaseValue(Ease ease, float t, EaseParams params = {});

}  // namespace engine
