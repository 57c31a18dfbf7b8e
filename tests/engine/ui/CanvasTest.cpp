/*
 * Checks how the canvas follows the screen and camera: scale factor, canvas size, world position
 * and the safe area rectangle. Tests change the fixture's screen, scaler or camera and then run a
 * frame, because the layout is brought up to date there, and compare the corners after projecting
 * them back to screen pixels.
 */
#include <cmath>

#include "engine/ui/SafeArea.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

// One screen and what it should give. The factor is screen pixels per canvas unit, so canvasSize
// is the screen size divided by it.
struct ScalerCase {
  int width, height;
  float match;
  float factor;
  Vec2 canvasSize;
};

class CanvasScalerCases : public UiFixture, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(CanvasScalerCases, CanvasSizeAndCameraFollowTheScreen) {
  const ScalerCase c = GetParam();
  e.Screen().width = c.width;
  e.Screen().height = c.height;
  scaler->matchWidthOrHeight = c.match;
  Frame();
  SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " match " << c.match);
  EXPECT_NEAR(canvas->ScaleFactor(), c.factor, 1e-4f);
  ExpectNear(canvas->CanvasSize(), c.canvasSize, 0.05f);
  ExpectNear(canvasObject->RectSize(), c.canvasSize, 0.05f);
  // The orthographic size is half the view's height in world units of 100 canvas units, hence the
  // 200: a height of 1920 gives 9.6.
  EXPECT_NEAR(camera->orthographicSize, c.canvasSize.y / 200, 1e-3f);
  // The canvas covers the camera's view exactly: its corners are the screen's corners.
  Vec3 corners[4];
  canvasObject->WorldCorners(corners);
  // Corner 0 is the bottom left and corner 2 the top right.
  ExpectNear(camera->WorldToScreenPoint(corners[0]).xy(), {0, 0}, 0.05f);
  ExpectNear(camera->WorldToScreenPoint(corners[2]).xy(), {float(c.width), float(c.height)}, 0.05f);
}

// The blend at 0.5 is the geometric mean of the width and height factors.
const float kBlend = std::sqrt((1536.f / 1080.f) * (2048.f / 1920.f));

// The reference is 1080 x 1920. Match 0 follows the width and 1 the height: 2048 / 1920 = 1.0667,
// and 1536 / 1.0667 = 1440.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScalerCases,
                         ::testing::Values(ScalerCase{1080, 1920, 0, 1, {1080, 1920}},
                                           ScalerCase{1080, 2340, 0, 1, {1080, 2340}},
                                           ScalerCase{1536, 2048, 1, 2048.f / 1920.f, {1440, 1920}},
                                           ScalerCase{1536, 2048, 0.5f, kBlend, {1536 / kBlend, 2048 / kBlend}},
                                           ScalerCase{540, 960, 0, 0.5f, {1080, 1920}}));

class CanvasTest : public UiFixture {};

TEST_F(CanvasTest, OneWorldUnitIsOneHundredCanvasUnitsAndTheCanvasFollowsTheCamera) {
  cameraObject->SetPosition({3, -2, -10});
  Frame();
  ExpectNear(canvasObject->Position().xy(), {3, -2});
  SceneObject* box = Box("box", {100, 200}, {10, 10});
  // The box's offset of (100, 200) is (1, 2) in world units, added to the camera's (3, -2).
  ExpectNear(box->Position().xy(), {4, 0});
  // Screen pixels still land on the same canvas points.
  ExpectNear(camera->WorldToScreenPoint(box->Position()).xy(), Screen({100, 200}));
}

TEST_F(CanvasTest, AWindowResizeIsFollowedInTheNextFrame) {
  // Lays the canvas out for the old size first, so that the resize is a real change.
  Frame();
  e.Screen().width = 1080;
  e.Screen().height = 2340;
  Frame();
  ExpectNear(canvas->CanvasSize(), {1080, 2340});
  // 2340 / 200 = 11.7.
  EXPECT_NEAR(camera->orthographicSize, 11.7f, 1e-4f);
}

TEST_F(CanvasTest, SafeAreaFitsItsRectAndFollowsChanges) {
  e.Screen().width = 1080;
  e.Screen().height = 2340;
  // Given as x, y, width and height in pixels, so the top edge is 100 + 2140 = 2240.
  e.Screen().safeArea = {0, 100, 1080, 2140};
  SceneObject* safe = e.GetScene().CreateRectObject("safe", canvasObject);
  safe->AddComponent<SafeArea>();
  Frame();
  Vec3 c[4];
  safe->WorldCorners(c);
  ExpectNear(camera->WorldToScreenPoint(c[0]).xy(), {0, 100}, 0.05f);
  ExpectNear(camera->WorldToScreenPoint(c[2]).xy(), {1080, 2240}, 0.05f);

  // The second area moves the sides instead of the top and bottom: 40 + 1000 = 1040 is the right
  // edge.
  e.Screen().safeArea = {40, 0, 1000, 2340};
  Frame();
  safe->WorldCorners(c);
  ExpectNear(camera->WorldToScreenPoint(c[0]).xy(), {40, 0}, 0.05f);
  ExpectNear(camera->WorldToScreenPoint(c[2]).xy(), {1040, 2340}, 0.05f);
}

}  // namespace
}  // namespace uitest
