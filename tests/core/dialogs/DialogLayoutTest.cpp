/*
 * Opens each dialog template in turn on three screen shapes and compares world-space rectangles,
 * so a layout that spills off the canvas or stacks two controls fails with the control's path. The
 * screen size goes through the fixture's constructor, because the scene is laid out while the
 * fixture starts up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Toggle.h"
#include "tests/core/dialogs/ContinueFixture.h"

namespace tess::test {
namespace {

struct ScreenSize {
  int width, height;
};

class DialogLayoutTest : public ContinueTest, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  DialogLayoutTest() : ContinueTest(GetParam().width, GetParam().height) {}

  struct Box {
    std::string name;
    float x0, y0, x1, y1;
  };
  // Two opposite corners, 0 and 2, are enough to describe the box, which holds for objects that
  // are not rotated.
  static Box WorldBox(const engine::SceneObject& o) {
    engine::Vec3 c[4];
    o.WorldCorners(c);
    return {o.Path(), c[0].x, c[0].y, c[2].x, c[2].y};
  }
  static bool Inside(const Box& inner, const Box& outer) {
    // The slack absorbs float rounding, so a control that ends exactly on the screen edge still
    // counts as inside.
    constexpr float kSlack = 1e-3f;
    return inner.x0 >= outer.x0 - kSlack && inner.y0 >= outer.y0 - kSlack && inner.x1 <= outer.x1 + kSlack &&
           inner.y1 <= outer.y1 + kSlack;
  }
  // The comparisons are strict, so boxes that only share an edge do not overlap: x ranges 0 to 10
  // and 10 to 20 are apart.
  static bool Overlap(const Box& a, const Box& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
  }
};

// Every dialog fits the canvas of a tall phone, the reference phone and a tablet: the panel and
// every control lie on screen, and no two controls share a spot a finger could hit.
TEST_P(DialogLayoutTest, PanelsAndControlsLieOnScreenAndApart) {
  const Box screen = WorldBox(*control->canvas);
  for (const char* name : {"UIOneMoreChance", "UIContinue", "UIPause", "UITipGuide", "UITipVideoOpen",
                           "UITipVideoUnavailable"}) {
    UIFloatDialog* dialog = UIFloatDialog::Create<UIFloatDialog>(control->canvas, name);
    ASSERT_NE(dialog, nullptr) << name;
    // Shown without its animation, then given one frame, so the boxes are measured at their final
    // size.
    dialog->Show(false);
    Frame();
    engine::SceneObject* root = dialog->GetSceneObject();
    EXPECT_TRUE(Inside(WorldBox(*root->Find("Panel")), screen)) << name;
    std::vector<Box> controls;
    for (auto* b : root->GetComponentsInChildren<UIButton>()) controls.push_back(WorldBox(*b->GetSceneObject()));
    for (auto* t : root->GetComponentsInChildren<engine::Toggle>()) controls.push_back(WorldBox(*t->GetSceneObject()));
    // Without this check a template with no controls would pass, since the loops below would have
    // nothing to compare.
    EXPECT_FALSE(controls.empty()) << name;
    for (size_t i = 0; i < controls.size(); ++i) {
      EXPECT_TRUE(Inside(controls[i], screen)) << controls[i].name;
      for (size_t j = i + 1; j < controls.size(); ++j)
        EXPECT_FALSE(Overlap(controls[i], controls[j])) << controls[i].name << " and " << controls[j].name;
    }
    // Closed before the next template opens, so only one dialog is measured at a time.
    dialog->Close(false);
    Frame();
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, DialogLayoutTest,
                         ::testing::Values(ScreenSize{1080, 1920}, ScreenSize{1080, 2340}, ScreenSize{1536, 2048}),
                         [](const auto& info) {
                           // Names each instance by its size, such as 1080x2340; test names allow
                           // no spaces or punctuation.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace tess::test
