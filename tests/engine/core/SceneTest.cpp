/*
 * Checks the scene's object lifetimes, name lookup, activity and transforms, along with the
 * engine's random ranges. Lifetime tests make objects, run frames and count hook calls, because
 * creation and destruction take full effect at frame boundaries. Transform and activity tests run
 * no frames: those answers must be right straight after each call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/runtime/Engine.h"

namespace {

using engine::Component;
using engine::Engine;
using engine::Ref;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

struct Counter : Component {
  int updates = 0, starts = 0;
  void Start() override { ++starts; }
  void Update() override { ++updates; }
};

TEST(Scene, DestroyIsDeferredAndReferencesReadNoneAfterIt) {
  Engine e;
  SceneObject* parent = e.GetScene().CreateObject("parent");
  SceneObject* child = e.GetScene().CreateObject("child", parent);
  // Refs notice when their target goes, which the raw `parent` and `child` pointers cannot do.
  // After the second frame only the Refs are read.
  Ref<SceneObject> parentRef = parent, childRef = child;
  Ref<Counter> counter = child->AddComponent<Counter>();
  e.Frame(0.016);
  e.GetScene().Destroy(parent);
  EXPECT_TRUE(parentRef) << "still there until the end of the frame";
  EXPECT_TRUE(counter);
  e.Frame(0.016);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(counter);
  EXPECT_EQ(e.GetScene().Roots().size(), 0u);
}

TEST(Scene, DestroyedDuringTheFrameGetsNoMoreUpdates) {
  struct Killer : Component {
    SceneObject* victim = nullptr;
    void Update() override {
      // The killer was made first and so updates first; its request comes before the victim's turn
      // in the same frame.
      if (victim) GetEngine().GetScene().Destroy(victim);
      victim = nullptr;
    }
  };
  // Static because a local struct cannot use the function's ordinary variables, and because the
  // count must be readable after the victim is destroyed.
  static int victimUpdates;
  struct Victim : Component {
    void Update() override { ++victimUpdates; }
  };
  victimUpdates = 0;
  Engine e;
  auto* killer = e.GetScene().CreateObject("killer")->AddComponent<Killer>();
  auto* victim = e.GetScene().CreateObject("victim")->AddComponent<Victim>();
  e.Frame(0.016);
  killer->victim = victim->GetSceneObject();
  e.Frame(0.016);
  EXPECT_EQ(victimUpdates, 1) << "a destroy asked for earlier in the frame skips the rest of it";
}

TEST(Scene, ObjectsMadeDuringAWalkJoinAtTheNextFrame) {
  struct Spawner : Component {
    Counter* spawned = nullptr;
    void Update() override {
      // Runs once, so the test follows a single spawned object across both frames.
      if (!spawned) spawned = GetEngine().GetScene().CreateObject("spawned")->AddComponent<Counter>();
    }
  };
  Engine e;
  auto* s = e.GetScene().CreateObject("spawner")->AddComponent<Spawner>();
  e.Frame(0.016);
  ASSERT_NE(s->spawned, nullptr);
  EXPECT_EQ(s->spawned->starts, 0);
  EXPECT_EQ(s->spawned->updates, 0);
  e.Frame(0.016);
  EXPECT_EQ(s->spawned->starts, 1);
  EXPECT_EQ(s->spawned->updates, 1);
}

TEST(Scene, InactiveComponentsStartWhenFirstActive) {
  Engine e;
  SceneObject* o = e.GetScene().CreateObject("o");
  o->SetActive(false);
  auto* c = o->AddComponent<Counter>();
  e.StepFrames(3);
  EXPECT_EQ(c->starts, 0);
  o->SetActive(true);
  // Start and the first Update both come in this frame; the three inactive frames are not made up
  // for.
  e.Frame(0.016);
  EXPECT_EQ(c->starts, 1);
  EXPECT_EQ(c->updates, 1);
}

TEST(Scene, FindByNameAndPath) {
  Engine e;
  SceneObject* root = e.GetScene().CreateObject("Canvas");
  SceneObject* a = e.GetScene().CreateObject("Game", root);
  SceneObject* b = e.GetScene().CreateObject("Score", a);
  EXPECT_EQ(root->Find("Game/Score"), b);
  EXPECT_EQ(e.GetScene().Find("Canvas/Game/Score"), b);
  // A bare name finds an object at any depth, while a path is followed step by step from the top.
  EXPECT_EQ(e.GetScene().Find("Score"), b);
  EXPECT_EQ(b->Path(), "Canvas/Game/Score");
  EXPECT_EQ(root->Find("Game/Nope"), nullptr);
}

TEST(Transform, WorldPositionThroughParentsAndReparenting) {
  Engine e;
  SceneObject* p = e.GetScene().CreateObject("p");
  p->SetLocalPosition({10, 0, 0});
  p->SetLocalRotation(90);
  p->SetLocalScale({2, 2, 1});
  SceneObject* c = e.GetScene().CreateObject("c", p);
  c->SetLocalPosition({1, 0, 0});
  // Scale, then rotation, then position: (1, 0) doubles to (2, 0), turns to (0, 2) and moves to
  // (10, 2).
  Vec3 w = c->Position();
  EXPECT_NEAR(w.x, 10, 1e-5);
  EXPECT_NEAR(w.y, 2, 1e-5);
  // `true` keeps the world placement, so the parent's rotation of 90 and scale of 2 move into the
  // child's local values.
  c->SetParent(nullptr, true);
  EXPECT_NEAR(c->Position().x, 10, 1e-5);
  EXPECT_NEAR(c->Position().y, 2, 1e-5);
  EXPECT_NEAR(c->LocalRotation(), 90, 1e-4);
  EXPECT_NEAR(c->LocalScale().x, 2, 1e-5);
}

TEST(Transform, RectAnchorsPlaceChildrenInTheParentRectangle) {
  Engine e;
  SceneObject* canvas = e.GetScene().CreateRectObject("canvas");
  canvas->SetSizeDelta({1080, 1920});
  SceneObject* topLeft = e.GetScene().CreateRectObject("tl", canvas);
  topLeft->Rt().anchorMin = topLeft->Rt().anchorMax = {0, 1};
  topLeft->Rt().pivot = {0, 1};
  topLeft->SetSizeDelta({200, 100});
  topLeft->SetAnchoredPosition({20, -30});
  EXPECT_EQ(topLeft->LocalPosition(), (Vec3{-540 + 20, 960 - 30, 0}));
  // The pivot is the rectangle's top-left corner, so the rectangle runs right from x = 0 and down
  // to y = -100.
  EXPECT_EQ(topLeft->LocalRect().x, 0);
  EXPECT_EQ(topLeft->LocalRect().y, -100);

  SceneObject* stretch = e.GetScene().CreateRectObject("stretch", canvas);
  stretch->Rt().anchorMin = {0, 0};
  stretch->Rt().anchorMax = {1, 1};
  stretch->SetSizeDelta({-40, -40});
  // With anchors apart, the size delta is added to the anchored span: 1080 - 40 = 1040 and 1920 -
  // 40 = 1880.
  EXPECT_EQ(stretch->RectSize(), (Vec2{1040, 1880}));
  EXPECT_EQ(stretch->LocalPosition(), (Vec3{0, 0, 0}));

  // Setting a rect object's local position moves its anchored position by the same amount.
  topLeft->SetLocalPosition({0, 0, 0});
  // Local position went from (-520, 930) to zero, a move of (520, -930), so the anchored (20, -30)
  // becomes (540, -960).
  EXPECT_EQ(topLeft->AnchoredPosition(), (Vec2{540, -960}));
}

TEST(Random, SeededRangesKeepTheirContract) {
  engine::Random a(42), b(42);
  int hist[5] = {};
  for (int i = 0; i < 50000; ++i) {
    int v = a.Range(0, 5);
    ASSERT_EQ(v, b.Range(0, 5)) << "same seed, same sequence";
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 5);
    ++hist[v];
    float f = a.Range(1.5f, 2.5f);
    // The result is unused, but `b` must draw as often as `a` or the two sequences drift apart.
    b.Range(1.5f, 2.5f);
    ASSERT_GE(f, 1.5f);
    ASSERT_LT(f, 2.5f);
  }
  // 50000 draws over five values average 10000 each, and the fixed seed makes the counts
  // repeatable.
  for (int h : hist) EXPECT_NEAR(h, 10000, 500);
  // An empty range gives its lower bound.
  EXPECT_EQ(a.Range(3, 3), 3);
  EXPECT_EQ(a.Range(-7, -6), -7);
}

}  // namespace

namespace {

// An object is active in the hierarchy when it and all its ancestors are switched on. The hooks
// must fire when that combined state changes, not at each SetActive call.
TEST(Scene, ActivityFollowsAncestorsThroughSetActiveAndReparenting) {
  struct Hooks : engine::Component {
    int enables = 0, disables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
  };
  engine::Engine e;
  auto& scene = e.GetScene();
  engine::SceneObject* top = scene.CreateObject("top");
  engine::SceneObject* mid = scene.CreateObject("mid", top);
  engine::SceneObject* leaf = scene.CreateObject("leaf", mid);
  engine::SceneObject* off = scene.CreateObject("off");
  off->SetActive(false);
  auto* hooks = leaf->AddComponent<Hooks>();
  EXPECT_EQ(hooks->enables, 1);

  top->SetActive(false);
  EXPECT_FALSE(leaf->ActiveInHierarchy());
  EXPECT_TRUE(leaf->ActiveSelf());
  EXPECT_EQ(hooks->disables, 1);
  mid->SetActive(false);  // already inactive through its parent: no hooks
  top->SetActive(true);
  // `top` is on again but `mid` is still off, so the leaf stays inactive and OnEnable must wait
  // for `mid`.
  EXPECT_FALSE(leaf->ActiveInHierarchy());
  mid->SetActive(true);
  EXPECT_TRUE(leaf->ActiveInHierarchy());
  EXPECT_EQ(hooks->enables, 2);

  leaf->SetParent(off);
  EXPECT_FALSE(leaf->ActiveInHierarchy()) << "moved under an inactive object";
  EXPECT_EQ(hooks->disables, 2);
  engine::SceneObject* born = scene.CreateObject("born", off);
  EXPECT_FALSE(born->ActiveInHierarchy()) << "made under an inactive object";
  // The leaf's own switch was never turned off, so leaving the inactive parent is enough to enable
  // it a third time.
  leaf->SetParent(nullptr);
  EXPECT_TRUE(leaf->ActiveInHierarchy());
  EXPECT_EQ(hooks->enables, 3);
}

}  // namespace
