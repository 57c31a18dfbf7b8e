/*
 * Places box and circle colliders in a scene and asks which of them holds a point or stops a ray.
 * Queries take the engine and a layer mask and need no step before them, so they see a moved,
 * hidden or destroyed object at once. Case tables put points just inside and just outside an edge,
 * so a test fails when a boundary shifts slightly.
 */
#include "engine/physics/Physics2D.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/runtime/Engine.h"

namespace engine {
namespace {

constexpr int kBoardLayer = 9;
constexpr int kBoardMask = 1 << kBoardLayer;

// Colliders sit on the board layer unless told otherwise, and Hit asks for that layer by default.
// Positions are local to the parent.
class Physics2DTest : public ::testing::Test {
 protected:
  BoxCollider2D* Box(const char* name, Vec3 at, Vec2 size, int layer = kBoardLayer, SceneObject* parent = nullptr) {
    SceneObject* o = e.GetScene().CreateObject(name, parent);
    o->SetLayer(layer);
    o->SetLocalPosition(at);
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = size;
    return box;
  }
  CircleCollider2D* Circle(const char* name, Vec3 at, float radius, int layer = kBoardLayer) {
    SceneObject* o = e.GetScene().CreateObject(name);
    o->SetLayer(layer);
    o->SetLocalPosition(at);
    auto* circle = o->AddComponent<CircleCollider2D>();
    circle->radius = radius;
    return circle;
  }
  Collider2D* Hit(Vec2 p, int mask = kBoardMask) { return Physics2D::OverlapPoint(e, p, mask); }

  Engine e;
};

TEST_F(Physics2DTest, PointTestHonoursTheLayerMask) {
  // A box of 0.8 around (1, 1) reaches from 0.6 to 1.4 on both axes, edges included. The UI box
  // fills the same square, so the mask alone decides between them.
  BoxCollider2D* cell = Box("BoardCell", {1, 1, 0}, {0.8f, 0.8f});
  BoxCollider2D* ui = Box("Button", {1, 1, 0}, {0.8f, 0.8f}, 5);
  struct Case {
    const char* name;
    Vec2 point;
    int mask;
    Collider2D* expected;
  } cases[] = {
      {"board layer alone finds the cell", {1.3f, 0.7f}, kBoardMask, cell},
      {"the cell's corner is inside", {1.4f, 1.4f}, kBoardMask, cell},
      {"just past the cell's edge", {1.41f, 1.f}, kBoardMask, nullptr},
      {"board masked out: the UI layer's box", {1.f, 1.f}, 1 << 5, ui},
      {"neither layer in the mask", {1.f, 1.f}, (1 << 8) | (1 << 10), nullptr},
      {"empty mask", {1.f, 1.f}, LayerMask::kNothing, nullptr},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, Hit(c.point, c.mask)) << c.name;
}

TEST_F(Physics2DTest, BoxFollowsRotationScaleAndOffset) {
  // A 2 x 1 box turned a quarter: 1 wide and 2 tall in the world, centred on (5, 0).
  BoxCollider2D* turned = Box("Turned", {5, 0, 0}, {2, 1});
  turned->GetSceneObject()->SetLocalRotation(90);
  // A 1 x 1 box at 45 degrees, stretched 3 along its own x, under a parent that halves
  // everything: a diamond-like shape 1.5 along the diagonal, 0.5 across.
  SceneObject* half = e.GetScene().CreateObject("Half");
  half->SetLocalScale({0.5f, 0.5f, 1});
  half->SetLocalPosition({0, 5, 0});
  BoxCollider2D* skewed = Box("Stretched", {0, 0, 0}, {1, 1}, kBoardLayer, half);
  skewed->GetSceneObject()->SetLocalRotation(45);
  skewed->GetSceneObject()->SetLocalScale({3, 1, 1});
  // Offset is in local units, so it turns and scales with the object.
  BoxCollider2D* shifted = Box("Shifted", {-5, 0, 0}, {1, 1});
  // Scaled by 2 and turned by 180 degrees the offset becomes (-2, 0), so the box centres on (-7,
  // 0) and spans -8 to -6 along x.
  shifted->offset = {1, 0};
  shifted->GetSceneObject()->SetLocalScale({2, 2, 1});
  shifted->GetSceneObject()->SetLocalRotation(180);

  // This is the cosine of 45 degrees, so (0.7 * d, 0.7 * d) lies 0.7 from the centre. Half the
  // shape's length is 3 * 0.5 / 2 = 0.75 and half its breadth 0.25: 0.7 along and 0.2 across are
  // inside, 0.3 across is outside.
  const float d = 0.7071f;
  struct Case {
    const char* name;
    Vec2 point;
    Collider2D* expected;
  } cases[] = {
      {"turned: along the world y", {5, 0.95f}, turned},
      {"turned: its old width no longer reaches", {5.9f, 0}, nullptr},
      {"stretched: far along the diagonal", {0.7f * d, 5 + 0.7f * d}, skewed},
      {"stretched: across the diagonal", {0.3f * d, 5 - 0.3f * d}, nullptr},
      {"stretched: inside across", {0.2f * d, 5 - 0.2f * d}, skewed},
      {"shifted: offset turned to the left", {-7, 0}, shifted},
      {"shifted: not where the offset points unturned", {-3, 0}, nullptr},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, Hit(c.point)) << c.name;

  // The debug overlay's outline of the turned box: 1 wide, 2 tall.
  const Rect bounds = turned->WorldBounds();
  EXPECT_NEAR(4.5f, bounds.x, 1e-5f);
  EXPECT_NEAR(-1.f, bounds.y, 1e-5f);
  EXPECT_NEAR(1.f, bounds.width, 1e-5f);
  EXPECT_NEAR(2.f, bounds.height, 1e-5f);
}

TEST_F(Physics2DTest, CircleEdgeAndScale) {
  CircleCollider2D* round = Circle("Round", {0, 0, 0}, 0.5f);
  // The point (0.9, 0.9) fits the square around this circle but lies 1.27 from the centre, so a
  // test of bounds alone would wrongly accept it.
  round->GetSceneObject()->SetLocalScale({2, 2, 1});  // world radius 1
  // The larger scale factor sets the radius, 0.5 * 3 = 1.5, so the circle ends at 11.5 along x,
  // between the last two points.
  CircleCollider2D* tall = Circle("Tall", {10, 0, 0}, 0.5f);
  tall->GetSceneObject()->SetLocalScale({1, 3, 1});  // stays round, radius 1.5
  struct Case {
    const char* name;
    Vec2 point;
    Collider2D* expected;
  } cases[] = {
      {"on the rim", {1, 0}, round},
      {"on the rim at 45 degrees", {0.70710678f, 0.70710678f}, round},
      {"just outside", {1.01f, 0}, nullptr},
      {"box corner outside the circle", {0.9f, 0.9f}, nullptr},
      {"non-uniform scale: larger factor along x too", {11.45f, 0}, tall},
      {"non-uniform scale: outside", {11.55f, 0}, nullptr},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, Hit(c.point)) << c.name;
}

TEST_F(Physics2DTest, InactiveDisabledAndDyingCollidersNeverHit) {
  BoxCollider2D* box = Box("Cell", {0, 0, 0}, {1, 1});
  SceneObject* parent = e.GetScene().CreateObject("Parent");
  BoxCollider2D* child = Box("Child", {3, 0, 0}, {1, 1}, kBoardLayer, parent);

  // Each switch is undone before the next is tried, so a miss has a single cause.
  box->GetSceneObject()->SetActive(false);
  EXPECT_EQ(nullptr, Hit({0, 0})) << "inactive object";
  box->GetSceneObject()->SetActive(true);
  EXPECT_EQ(box, Hit({0, 0})) << "active again";

  box->SetEnabled(false);
  EXPECT_EQ(nullptr, Hit({0, 0})) << "disabled collider";
  box->SetEnabled(true);

  parent->SetActive(false);
  EXPECT_EQ(nullptr, Hit({3, 0})) << "inactive parent";
  parent->SetActive(true);
  EXPECT_EQ(child, Hit({3, 0}));

  // A collider added to an inactive object waits for it to become active.
  SceneObject* hidden = e.GetScene().CreateObject("Hidden");
  hidden->SetActive(false);
  hidden->SetLayer(kBoardLayer);
  hidden->SetLocalPosition({6, 0, 0});
  hidden->AddComponent<BoxCollider2D>();
  EXPECT_EQ(nullptr, Hit({6, 0}));

  const int before = e.Get<Physics2D>().RegisteredCount();
  // The removal is completed by the next step, but the object must stop answering at once; the
  // count is therefore compared only after the step.
  e.GetScene().Destroy(box->GetSceneObject());
  EXPECT_EQ(nullptr, Hit({0, 0})) << "destroy pending";
  e.StepFrames(1);
  EXPECT_EQ(nullptr, Hit({0, 0}));
  EXPECT_EQ(before - 1, e.Get<Physics2D>().RegisteredCount()) << "a destroyed collider leaves the registry";
}

TEST_F(Physics2DTest, TopmostOfOverlappingCollidersAnswers) {
  // Both boxes hold the origin, but only Under, from -1 to 1, reaches -0.8; Over starts at -0.5.
  BoxCollider2D* under = Box("Under", {0, 0, 0}, {2, 2});
  BoxCollider2D* over = Box("Over", {0.5f, 0, 0}, {2, 2});
  EXPECT_EQ(over, Hit({0, 0})) << "the later sibling draws on top";
  EXPECT_EQ(under, Hit({-0.8f, 0})) << "only the lower one reaches there";

  over->GetSceneObject()->SetAsFirstSibling();
  EXPECT_EQ(under, Hit({0, 0})) << "moved below";

  // A child draws above its parent even when the parent has a later component.
  BoxCollider2D* child = Box("Child", {0, 0, 0}, {1, 1}, kBoardLayer, under->GetSceneObject());
  auto* parentCircle = under->GetSceneObject()->AddComponent<CircleCollider2D>();
  // Topmost first: the child above its parent, then the parent's components with the later one in
  // front, then Over, which was moved to first sibling and so lies lowest.
  const std::vector<Collider2D*> expected{child, parentCircle, under, over};
  EXPECT_EQ(expected, Physics2D::OverlapPointAll(e, {0, 0}, kBoardMask));
}

TEST_F(Physics2DTest, RaycastReachAndZeroDirection) {
  BoxCollider2D* near = Box("Near", {2, 0, 0}, {1, 1});
  CircleCollider2D* far = Circle("Far", {4, 0, 0}, 0.5f);

  RaycastHit2D hit = Physics2D::Raycast(e, {0, 0}, {1, 0}, 1.f, kBoardMask);
  EXPECT_FALSE(hit) << "a reach of 1 stops short of the box at 1.5";
  // Both colliders lie on the ray and the nearer one answers. The direction is 2 long, yet the
  // distance comes out as 1.5 world units, so its length must not scale the result.
  hit = Physics2D::Raycast(e, {0, 0}, {2, 0}, 10.f, kBoardMask);
  EXPECT_EQ(near, hit.collider);
  EXPECT_NEAR(1.5f, hit.distance, 1e-5f);
  EXPECT_NEAR(1.5f, hit.point.x, 1e-5f);
  hit = Physics2D::Raycast(e, {6, 0}, {-1, 0}, 10.f, kBoardMask);
  EXPECT_EQ(far, hit.collider);
  EXPECT_NEAR(1.5f, hit.distance, 1e-5f);

  // A zero direction with a reach is a point test: it finds what holds the point, nothing else.
  EXPECT_EQ(near, Physics2D::Raycast(e, {2.2f, 0.3f}, {0, 0}, 1.f, kBoardMask).collider);
  // The point lies in the gap between Near, ending at 2.5, and Far, starting at 3.5. Both are
  // within the reach of 1, so the reach must play no part.
  EXPECT_FALSE(Physics2D::Raycast(e, {3, 0}, {0, 0}, 1.f, kBoardMask));
  EXPECT_FALSE(Physics2D::Raycast(e, {2, 0}, {0, 0}, 1.f, 1 << 5)) << "masked out";
}

TEST_F(Physics2DTest, LayerMaskByNames) {
  e.Get<Physics2D>().SetLayerName(kBoardLayer, "Board");
  // Board gives bit 9 and Default bit 0, together 513; the unknown name adds nothing.
  EXPECT_EQ(kBoardMask | 1, LayerMask::GetMask(e, {"Board", "Default", "NoSuchLayer"}));
  EXPECT_EQ(5, LayerMask::NameToLayer(e, "UI"));
  EXPECT_EQ(-1, LayerMask::NameToLayer(e, ""));
  EXPECT_EQ("Board", LayerMask::LayerToName(e, kBoardLayer));
  // Layers run from 0 to 31. Shifting an int by 32 or by a negative number is undefined in C++, so
  // numbers outside that range give an empty mask.
  EXPECT_EQ(0, LayerMask::Bit(32));
  EXPECT_EQ(0, LayerMask::Bit(-1));
  EXPECT_TRUE(LayerMask::Contains(LayerMask::kEverything, 31));
}

}  // namespace
}  // namespace engine
