#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/tween/TweenAnimation.h"
#include "sdk/dialogs/KVView.h"
#include "ui/framework/UIDialog.h"
#include "ui/framework/UIFloatDialog.h"
#include "tests/sdk/dialogs/NotedView.h"
#include "tests/support/TempFolder.h"

namespace tess::test {

using KV::test::Journal;
using KV::test::Noted;

class Screen : public Noted<UIDialog> {};
class Popup : public Noted<UIFloatDialog> {};

// A player data folder of its own (the sound switch is stored), a canvas and helpers that make
// screens and dialogs with opening animations: each animation moves a child of the view from
// x 0 to x 100 in its duration, so where the child stands tells how far the animation got.
class ViewsTest : public ::testing::Test {
 protected:
  ViewsTest() : e(engine::EngineConfig{.dataDir = folder_.Path()}) {
    canvas = e.GetScene().CreateRectObject("Canvas");
  }

  template <class T>
  T* MakeView(const std::string& name, const std::vector<float>& animSeconds) {
    engine::SceneObject* o = e.GetScene().CreateRectObject(name, canvas);
    T* view = o->template AddComponent<T>();
    view->journal = &journal;
    for (size_t i = 0; i < animSeconds.size(); ++i) view->anims.push_back(Anim(o, i, animSeconds[i]));
    return view;
  }
  // A moving child "<i>" of `o`, or an empty entry for a duration of 0.
  engine::TweenAnimation* Anim(engine::SceneObject* o, size_t i, float seconds) {
    if (seconds <= 0) return nullptr;
    engine::SceneObject* mover = e.GetScene().CreateRectObject(std::to_string(i), o);
    auto* anim = mover->AddComponent<engine::TweenAnimation>();
    anim->animationType = engine::TweenAnimationType::LocalMove;
    anim->endValueV3 = {100, 0, 0};
    anim->duration = seconds;
    anim->easeType = engine::Ease::Linear;
    anim->autoPlay = false;
    return anim;
  }
  static float X(const engine::Ref<engine::TweenAnimation>& anim) {
    return anim->GetSceneObject()->LocalPosition().x;
  }

  void Frame() { e.Frame(1.0 / 60.0); }
  void Seconds(double s) { e.StepSeconds(s); }
  void Note(const std::string& what) { journal.push_back(what); }

 private:
  // Removed after the engine has closed its store.
  test_support::TempFolder folder_{"tess-ui"};

 protected:
  engine::Engine e;
  engine::SceneObject* canvas = nullptr;
  Journal journal;
};

}  // namespace tess::test
