#pragma once
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace uitest {

using namespace engine;

// A main camera at the origin and a canvas scaled for 1080 x 1920: one canvas unit is one
// pixel, and canvas point (x, y) is screen pixel (540 + x, 960 + y).
class UiFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  UiFixture() {
    cameraObject = e.GetScene().CreateObject("Main Camera");
    camera = cameraObject->AddComponent<Camera>();
    camera->isMain = true;
    canvasObject = e.GetScene().CreateRectObject("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
    scaler = canvasObject->AddComponent<CanvasScaler>();
    canvas->Refresh();
  }

  // A rect of `size` centred at canvas point `centre`, with an Image as its raycast target.
  SceneObject* Box(const char* name, Vec2 centre, Vec2 size, SceneObject* parent = nullptr) {
    SceneObject* o = e.GetScene().CreateRectObject(name, parent ? parent : canvasObject);
    o->SetAnchoredPosition(centre);
    o->SetSizeDelta(size);
    o->AddComponent<Image>();
    return o;
  }
  // A box with a Button counting its clicks.
  Button* CountingButton(const char* name, Vec2 centre, Vec2 size, int* clicks, SceneObject* parent = nullptr) {
    Button* b = Box(name, centre, size, parent)->AddComponent<Button>();
    b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }

  static Vec2 Screen(Vec2 canvasPoint) { return {540 + canvasPoint.x, 960 + canvasPoint.y}; }

  void Frame() { e.Frame(kFrame); }
  void Press(Vec2 canvasPoint) {
    e.GetInput().PointerDown(Screen(canvasPoint));
    Frame();
  }
  void MoveTo(Vec2 canvasPoint) {
    e.GetInput().PointerMove(Screen(canvasPoint));
    Frame();
  }
  void Release(Vec2 canvasPoint) {
    e.GetInput().PointerUp(Screen(canvasPoint));
    Frame();
  }
  void Tap(Vec2 canvasPoint) {
    Press(canvasPoint);
    Release(canvasPoint);
  }

  Engine e;
  SceneObject* cameraObject;
  Camera* camera;
  SceneObject* canvasObject;
  Canvas* canvas;
  CanvasScaler* scaler;
};

inline void ExpectNear(Vec2 actual, Vec2 expected, float tol = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
}

}  // namespace uitest
