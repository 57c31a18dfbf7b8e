/*
 * Checks how an orthographic camera converts between screen, viewport and world, and which camera
 * counts as the main one. Each test builds its own Engine and puts cameras in its scene through
 * one helper, so nothing carries over between tests. No frame is run: the answers must hold as
 * soon as a size, transform or flag is set.
 */
#include "engine/camera/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/runtime/Engine.h"

namespace engine {
namespace {

void ExpectNear(Vec3 expected, Vec3 actual, float tolerance = 1e-3f) {
  EXPECT_NEAR(expected.x, actual.x, tolerance) << "x";
  EXPECT_NEAR(expected.y, actual.y, tolerance) << "y";
  EXPECT_NEAR(expected.z, actual.z, tolerance) << "z";
}

// orthographicSize is half the visible height. The default z of -10 puts the plane z = 0 ten units
// ahead, which is why most screen points below carry z = 10.
Camera* MakeCamera(Engine& e, float size, Vec3 at = {0, 0, -10}) {
  SceneObject* o = e.GetScene().CreateObject("Main Camera");
  o->SetPosition(at);
  auto* cam = o->AddComponent<Camera>();
  cam->orthographicSize = size;
  return cam;
}

// `screen` is in pixels from the bottom-left corner, with z as the distance from the camera;
// `world` is the matching point, and the test checks the pair in both directions.
struct ScreenCase {
  const char* name;
  int width, height;
  Vec3 screen;
  Vec3 world;
};

// The canvas sets orthographicSize = 1920 / 200 = 9.6: the reference screen is 10.8 x 19.2
// world units, 100 pixels a unit. A wider, shorter screen keeps the height and shows more width.
TEST(Camera, ScreenToWorldAtTwoScreenSizesAndBack) {
  const ScreenCase cases[] = {
      {"reference centre", 1080, 1920, {540, 960, 10}, {0, 0, 0}},
      {"reference bottom-left", 1080, 1920, {0, 0, 10}, {-5.4f, -9.6f, 0}},
      {"reference top-right", 1080, 1920, {1080, 1920, 10}, {5.4f, 9.6f, 0}},
      {"reference off-centre", 1080, 1920, {740, 460, 10}, {2.f, -5.f, 0}},
      {"tablet centre", 1536, 2048, {768, 1024, 10}, {0, 0, 0}},
      {"tablet top-right", 1536, 2048, {1536, 2048, 10}, {7.2f, 9.6f, 0}},
      {"tablet quarter", 1536, 2048, {384, 512, 10}, {-3.6f, -4.8f, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    e.Screen().width = c.width;
    e.Screen().height = c.height;
    Camera* cam = MakeCamera(e, 9.6f);
    ExpectNear(c.world, cam->ScreenToWorldPoint(c.screen));
    ExpectNear(c.screen, cam->WorldToScreenPoint(c.world));
  }
}

TEST(Camera, FollowsItsObjectsPositionAndRotation) {
  Engine e;
  // The screen size is left at the engine's default, which these numbers need to be 1080 x 1920.
  Camera* cam = MakeCamera(e, 9.6f, {3, -2, -10});
  ExpectNear({3, -2, 0}, cam->ScreenToWorldPoint({540, 960, 10}));
  ExpectNear({4, -2, 0}, cam->ScreenToWorldPoint({640, 960, 10}));

  // Turned a quarter to the left, the screen's right points to world up.
  cam->GetSceneObject()->SetRotation(90);
  ExpectNear({3, -1, 0}, cam->ScreenToWorldPoint({640, 960, 10}));
  ExpectNear({640, 960, 10}, cam->WorldToScreenPoint({3, -1, 0}));
}

TEST(Camera, ViewportMapsTheScreenAsUnitSquare) {
  Engine e;
  Camera* cam = MakeCamera(e, 9.6f);
  ExpectNear({-5.4f, 9.6f, 0}, cam->ViewportToWorldPoint({0, 1, 10}));
  // The view is 10.8 x 19.2 units, so x = 2.7 / 10.8 + 0.5 = 0.75 and y = -4.8 / 19.2 + 0.5 =
  // 0.25.
  ExpectNear({0.75f, 0.25f, 10}, cam->WorldToViewportPoint({2.7f, -4.8f, 0}));
  EXPECT_NEAR(0.5625f, cam->aspect(), 1e-5f);
  const Rect view = cam->ViewRect();
  EXPECT_NEAR(-5.4f, view.x, 1e-4f);
  EXPECT_NEAR(19.2f, view.height, 1e-4f);
}

TEST(Camera, ZeroSizedScreenGivesFiniteAnswers) {
  Engine e;
  e.Screen().width = 0;
  e.Screen().height = 0;
  Camera* cam = MakeCamera(e, 5);
  // A plain division by the zero width or height would give infinity or NaN. The test asks for
  // finite numbers, not for particular ones.
  const Vec3 p = cam->ScreenToWorldPoint({10, 10, 0});
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  EXPECT_TRUE(std::isfinite(cam->aspect()));
}

TEST(Camera, MainPrefersTheFlaggedEnabledActiveCamera) {
  Engine e;
  EXPECT_EQ(nullptr, Camera::Main(e));

  Camera* plain = MakeCamera(e, 5);
  Camera* flaggedButDisabled = MakeCamera(e, 5);
  flaggedButDisabled->isMain = true;
  flaggedButDisabled->SetEnabled(false);
  Camera* flaggedButInactive = MakeCamera(e, 5);
  flaggedButInactive->isMain = true;
  flaggedButInactive->GetSceneObject()->SetActive(false);
  EXPECT_EQ(plain, Camera::Main(e)) << "no usable flagged camera: the first camera";

  // Made after `plain`, so the flag has to outweigh creation order.
  Camera* flagged = MakeCamera(e, 5);
  flagged->isMain = true;
  EXPECT_EQ(flagged, Camera::Main(e));

  plain->SetEnabled(false);
  flagged->SetEnabled(false);
  EXPECT_EQ(nullptr, Camera::Main(e));
}

}  // namespace
}  // namespace engine
