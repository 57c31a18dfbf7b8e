/*
 * Walks from an object up through its parents and combines the active groups it meets into one
 * alpha or one yes or no. An object under no group gets alpha 1 and yes.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Calls f(group) for each group that applies to `object`, nearest first, until f answers false.
template <class F>
void ForEachGroup(const SceneObject* object, F f) {
  for (const SceneObject* o = object; o; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      auto* g = dynamic_cast<const CanvasGroup*>(c.get());
      if (!g || !g->IsActiveAndEnabled()) continue;
      if (!f(*g)) return;
      // Tested after f, so this group's own values still count.
      if (g->ignoreParentGroups) return;
    }
  }
}

}  // namespace

float CanvasGroup::InheritedAlpha(const SceneObject* object) {
  float a = 1;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    a *= g.alpha;
    return true;
  });
  return a;
}

bool CanvasGroup::AllowsInteraction(const SceneObject* object) {
  bool allowed = true;
  // The assignment is also the return value, so the first group that says no ends the walk.
  ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.interactable; });
  return allowed;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject* object) {
  bool allowed = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.blocksRaycasts; });
  return allowed;
}

}  // namespace engine
