#pragma once
#include "engine/base/Math.h"
#include "engine/tween/Tweens.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;

// Colour, alpha and fill tweens of widgets, on the generic Tweens::To: each dies quietly with
// its widget. They start from the widget's value when the tween first runs, and answer the
// handle for easing, delay and callbacks.
TweenHandle DOColor(Graphic* graphic, Color to, float duration);
TweenHandle DOFade(Graphic* graphic, float alpha, float duration);
TweenHandle DOFade(CanvasGroup* group, float alpha, float duration);
TweenHandle DOFillAmount(Image* image, float amount, float duration);

}  // namespace engine
