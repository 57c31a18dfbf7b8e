/*
 * Starts tweens on the engine's Tweens service from a getter, a setter, a target and a duration.
 * The lambdas hold a raw widget pointer, so they rely on the tween ending with the widget given as
 * first argument. A null widget starts nothing and gives an empty handle.
 */
#include "engine/ui/UITweens.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {

TweenHandle DOColor(Graphic* g, Color to, float duration) {
  if (!g) return {};
  return g->GetEngine().Get<Tweens>().To<Color>(g, [g] { return g->color; }, [g](Color c) { g->color = c; }, to, duration);
}

// Writes only the alpha, so other changes to the colour meanwhile are kept.
TweenHandle DOFade(Graphic* g, float alpha, float duration) {
  if (!g) return {};
  return g->GetEngine().Get<Tweens>().To<float>(g, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, alpha, duration);
}

TweenHandle DOFade(CanvasGroup* group, float alpha, float duration) {
  if (!group) return {};
  return group->GetEngine().Get<Tweens>().To<float>(group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; },
                                                    alpha, duration);
}

TweenHandle DOFillAmount(Image* image, float amount, float duration) {
  if (!image) return {};
  // The target is clamped: 1.5 tweens to 1.
  return image->GetEngine().Get<Tweens>().To<float>(image, [image] { return image->FillAmount(); },
                                                    [image](float f) { image->SetFillAmount(f); }, Clamp01(amount), duration);
}

}  // namespace engine
