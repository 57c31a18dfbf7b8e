#include <vector>

#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

// A 500 x 100 row centred at canvas (0, 0) (x -250..250, y -50..50) with three children of
// widths 100, 50 and 80 and height 40.
class LayoutGroupTest : public UiFixture {
 protected:
  LayoutGroupTest() {
    row = e.GetScene().CreateRectObject("row", canvasObject);
    row->SetSizeDelta({500, 100});
    group = row->AddComponent<HorizontalLayoutGroup>();
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    for (float w : {100.f, 50.f, 80.f}) {
      SceneObject* c = e.GetScene().CreateRectObject("item", row);
      c->SetSizeDelta({w, 40});
      items.push_back(c);
    }
  }
  // Each child's left edge, right edge and vertical centre, in canvas units.
  std::vector<Vec3> Edges() const {
    std::vector<Vec3> out;
    for (SceneObject* c : items) {
      Vec3 w[4];
      c->WorldCorners(w);
      out.push_back({w[0].x * 100, w[2].x * 100, (w[0].y + w[2].y) * 50});
    }
    return out;
  }
  SceneObject* row;
  HorizontalLayoutGroup* group;
  std::vector<SceneObject*> items;
};

void ExpectEdges(const std::vector<Vec3>& actual, const std::vector<Vec3>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, 1e-2f) << "child " << i << " left";
    EXPECT_NEAR(actual[i].y, expected[i].y, 1e-2f) << "child " << i << " right";
    EXPECT_NEAR(actual[i].z, expected[i].z, 1e-2f) << "child " << i << " middle";
  }
}

struct LayoutCase {
  const char* name;
  void (*setup)(HorizontalLayoutGroup&);
  std::vector<Vec3> edges;
};

class LayoutCases : public LayoutGroupTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutCases, ChildrenArePlacedInARow) {
  GetParam().setup(*group);
  group->Rebuild();
  SCOPED_TRACE(GetParam().name);
  ExpectEdges(Edges(), GetParam().edges);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LayoutCases,
    ::testing::Values(
        LayoutCase{"upper left, spacing 10, padding 20/15",
                   [](HorizontalLayoutGroup& g) {
                     g.spacing = 10;
                     g.padding = {.left = 20, .right = 0, .top = 15, .bottom = 0};
                   },
                   {{-230, -130, 15}, {-120, -70, 15}, {-60, 20, 15}}},
        // 230 wide + 20 spacing = 250 of 500: 125 spare on each side.
        LayoutCase{"middle centre",
                   [](HorizontalLayoutGroup& g) {
                     g.spacing = 10;
                     g.childAlignment = TextAnchor::MiddleCenter;
                   },
                   {{-125, -25, 0}, {-15, 35, 0}, {45, 125, 0}}},
        LayoutCase{"lower right",
                   [](HorizontalLayoutGroup& g) { g.childAlignment = TextAnchor::LowerRight; },
                   {{20, 120, -30}, {120, 170, -30}, {170, 250, -30}}},
        // Controlled and expanded: (500 - 20 padding - 20 spacing) shared by three flexible
        // children on top of their preferred widths (none set: 0), heights filling 100 - 20.
        LayoutCase{"control and expand both",
                   [](HorizontalLayoutGroup& g) {
                     g.spacing = 10;
                     g.padding = {.left = 10, .right = 10, .top = 10, .bottom = 10};
                     g.childControlWidth = g.childControlHeight = true;
                     g.childForceExpandWidth = g.childForceExpandHeight = true;
                   },
                   {{-240, -86.67f, 0}, {-76.67f, 76.67f, 0}, {86.67f, 240, 0}}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(LayoutGroupTest, PreferredWidthsAndFlexibleShares) {
  group->childControlWidth = true;
  items[0]->AddComponent<LayoutElement>()->preferredWidth = 100;
  auto* le = items[1]->AddComponent<LayoutElement>();
  le->preferredWidth = 60;
  le->flexibleWidth = 1;
  items[2]->AddComponent<LayoutElement>()->preferredWidth = 40;
  group->Rebuild();
  // 200 preferred of 500: the only flexible child takes the 300 spare.
  ExpectEdges(Edges(), {{-250, -150, 30}, {-150, 210, 30}, {210, 250, 30}});
}

TEST_F(LayoutGroupTest, ChangesAreLaidOutAgainAtTheEndOfTheFrame) {
  Frame();
  items[1]->SetActive(false);
  items[0]->SetSizeDelta({120, 40});
  Frame();
  const auto edges = Edges();
  EXPECT_NEAR(edges[0].y, -130, 1e-2f);
  EXPECT_NEAR(edges[2].x, -130, 1e-2f);  // the inactive child takes no room
  // Left alone, a child moved by hand stays where it was put until something changes.
  items[0]->SetAnchoredPosition({0, 0});
  Frame();
  EXPECT_NEAR(items[0]->AnchoredPosition().x, 0, 1e-3f);
}

}  // namespace
}  // namespace uitest
