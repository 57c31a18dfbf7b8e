/*
 * Checks how anchors, pivot, anchored position and sizeDelta together place a child rect inside
 * its parent. Each case writes the fields straight into the child and reads its world corners back
 * without running a frame.
 */
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

// Rect fields inside a 400 x 200 panel centred at canvas (100, 50); expected corners in canvas
// units (world x 100).
struct RectCase {
  const char* name;
  // Anchors are fractions of the panel, with y upwards, and sizeDelta is added to the span between
  // them. For the 20 inset the span is 400 x 200, less 40 each way gives 360 x 160, and centred on
  // (100, 50) that is x -80..280, y -30..130.
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Vec2 bottomLeft, topRight;
};

class RectLayoutCases : public UiFixture, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectLayoutCases, WorldCornersFollowAnchorsPivotAndSize) {
  const RectCase c = GetParam();
  SceneObject* panel = Box("panel", {100, 50}, {400, 200});
  SceneObject* child = e.GetScene().CreateRectObject(c.name, panel);
  RectFields& rt = child->Rt();
  rt.anchorMin = c.anchorMin;
  rt.anchorMax = c.anchorMax;
  rt.pivot = c.pivot;
  rt.anchoredPosition = c.anchoredPosition;
  rt.sizeDelta = c.sizeDelta;
  Vec3 w[4];
  child->WorldCorners(w);
  SCOPED_TRACE(c.name);
  // Corner 0 is the bottom left and corner 2 the top right.
  ExpectNear(w[0].xy() * 100, c.bottomLeft, 1e-2f);
  ExpectNear(w[2].xy() * 100, c.topRight, 1e-2f);
}

// The panel spans x -100..300, y -50..150.
INSTANTIATE_TEST_SUITE_P(
    Rects, RectLayoutCases,
    ::testing::Values(
        RectCase{"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 40}, {50, 30}, {150, 70}},
        RectCase{"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100}, {-80, 20}, {120, 120}},
        RectCase{"bottom-right, pivot bottom-right", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {50, 50}, {240, -40}, {290, 10}},
        RectCase{"stretched with a 20 inset", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -40}, {-80, -30}, {280, 130}},
        RectCase{"stretched across the top band", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 60}, {-100, 90}, {300, 150}},
        RectCase{"left half, pivot off-centre", {0, 0}, {.5f, 1}, {0, 0}, {10, 0}, {0, 0}, {-90, -50}, {110, 150}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });


}  // namespace
}  // namespace uitest
