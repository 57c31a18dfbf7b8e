/*
 * Pins the order in which a frame calls component hooks and wakes routines. A recording component
 * appends a word to one shared list from each hook and from a looping routine; the test runs a
 * step, compares the whole list, then clears it. Since whole lists are compared, an extra call
 * fails as surely as a missing one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Engine.h"

namespace {

using engine::Component;
using engine::Engine;
using engine::Routine;

// Global, so it outlives the component and still holds OnDestroy after the object is gone.
std::vector<std::string> gCalls;

class Recorder : public Component {
 protected:
  void Awake() override { gCalls.push_back("Awake"); }
  void OnEnable() override { gCalls.push_back("OnEnable"); }
  void Start() override {
    gCalls.push_back("Start");
    StartRoutine(Loop());
  }
  void FixedUpdate() override { gCalls.push_back("FixedUpdate"); }
  void Update() override { gCalls.push_back("Update"); }
  void LateUpdate() override { gCalls.push_back("LateUpdate"); }
  void OnApplicationPause(bool p) override { gCalls.push_back(p ? "Pause" : "Resume"); }
  void OnDisable() override { gCalls.push_back("OnDisable"); }
  void OnDestroy() override { gCalls.push_back("OnDestroy"); }

 private:
  // Started from Start, after that frame's fixed phase, so its first wake comes one frame later.
  Routine Loop() {
    while (true) {
      co_await engine::WaitFixedStep();
      gCalls.push_back("routine:fixed");
      co_await engine::NextFrame();
      gCalls.push_back("routine:frame");
    }
  }
};

TEST(FrameOrder, HooksRunInTheDocumentedOrder) {
  gCalls.clear();
  Engine e;
  auto* o = e.GetScene().CreateObject("rec");
  o->AddComponent<Recorder>();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"Awake", "OnEnable"}));
  gCalls.clear();

  // 0.02 s: exactly one fixed step; the fixed phase comes before Start, so the first frame's
  // fixed step misses the not-yet-started component.
  e.Frame(0.02);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"Start", "Update", "LateUpdate"}));
  gCalls.clear();

  e.Frame(0.02);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"FixedUpdate", "routine:fixed", "Update", "LateUpdate"}));
  gCalls.clear();

  // "The next frame" is a later frame than the fixed step that woke the routine.
  e.Frame(0.01);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"Update", "routine:frame", "LateUpdate"}));
  gCalls.clear();

  e.ApplicationPause(true);
  e.ApplicationPause(false);
  // Switching the object off already calls OnDisable, so the destroy that follows must not call it
  // again. OnDestroy waits for the next frame.
  o->SetActive(false);
  e.GetScene().Destroy(o);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"Pause", "Resume", "OnDisable"}));
  gCalls.clear();
  e.Frame(0.01);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"OnDestroy"}));
}

}  // namespace
