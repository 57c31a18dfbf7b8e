/*
 * Checks what an Image computes for drawing: its filled outline, its rectangle inside the box, its
 * final colour, and the values that tweens write into it. The tests share one filled bar built by
 * ImageTest on the UiFixture canvas. The parameterised cases set the fill fields and compare
 * FillShape() with a listed polygon, while the tween tests step the engine by frames before
 * reading the values back.
 */
#include <memory>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITweens.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

// A 200 x 100 filled image with its pivot in the middle: local x -100..100, y -50..50.
class ImageTest : public UiFixture {
 protected:
  ImageTest() {
    image = Box("bar", {0, 0}, {200, 100})->GetComponent<Image>();
    image->type = Image::Type::Filled;
  }
  // Not owned here: it goes with its scene object, which one test destroys.
  Image* image;
};

// Expected corners are in the image's local units. They are compared index by index, so the
// starting corner and the counter-clockwise order matter as well as the outline.
struct FillCase {
  const char* name;
  Image::FillMethod method;
  int origin;
  bool clockwise;
  float amount;
  std::vector<Vec2> shape;
};

class FillCases : public ImageTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillCases, TheFilledPartIsTheExpectedPolygon) {
  const FillCase& c = GetParam();
  image->fillMethod = c.method;
  image->fillOrigin = c.origin;
  image->fillClockwise = c.clockwise;
  image->SetFillAmount(c.amount);
  const std::vector<Vec2> shape = image->FillShape();
  // The generated test names hold just an index, so this puts the readable name into a failure
  // message.
  SCOPED_TRACE(c.name);
  // Has to stop the test on a mismatch, because the loop below indexes both lists by the size of
  // one.
  ASSERT_EQ(shape.size(), c.shape.size());
  for (size_t i = 0; i < shape.size(); ++i) ExpectNear(shape[i], c.shape[i], 1e-3f);
}

using M = Image::FillMethod;
// A straight fill takes its share of one side: 0.25 of 200 is 50, so x runs -100..-50 from the
// left; 0.3 of 100 is 30, so y runs 20..50 from the top. Radial sweeps stretch with the rectangle:
// an eighth from the bottom ends in the corner (-100, -50), where a true 45 degrees would meet the
// edge at (-50, -50).
INSTANTIATE_TEST_SUITE_P(
    Fills, FillCases,
    ::testing::Values(
        FillCase{"horizontal from the left, a quarter", M::Horizontal, Image::Left, true, 0.25f, {{-100, -50}, {-50, -50}, {-50, 50}, {-100, 50}}},
        FillCase{"horizontal from the right, a quarter", M::Horizontal, Image::Right, true, 0.25f, {{50, -50}, {100, -50}, {100, 50}, {50, 50}}},
        FillCase{"vertical from the top, 0.3", M::Vertical, Image::Top, true, 0.3f, {{-100, 20}, {100, 20}, {100, 50}, {-100, 50}}},
        FillCase{"nothing at 0", M::Horizontal, Image::Left, true, 0, {}},
        FillCase{"radial whole at 1", M::Radial360, Image::Origin360Top, true, 1, {{-100, -50}, {100, -50}, {100, 50}, {-100, 50}}},
        // A quarter clockwise from the top covers the top-right quarter: centre, right middle,
        // top-right corner, top middle (counter-clockwise order).
        FillCase{"radial quarter clockwise from the top", M::Radial360, Image::Origin360Top, true, 0.25f,
                 {{0, 0}, {100, 0}, {100, 50}, {0, 50}}},
        FillCase{"radial quarter counter-clockwise from the top", M::Radial360, Image::Origin360Top, false, 0.25f,
                 {{0, 0}, {0, 50}, {-100, 50}, {-100, 0}}},
        FillCase{"radial eighth clockwise from the bottom", M::Radial360, Image::Origin360Bottom, true, 0.125f,
                 {{0, 0}, {-100, -50}, {0, -50}}},
        FillCase{"radial 3/8 counter-clockwise from the right", M::Radial360, Image::Origin360Right, false, 0.375f,
                 {{0, 0}, {100, 0}, {100, 50}, {-100, 50}}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(ImageTest, FillAmountIsHeldToZeroToOne) {
  image->SetFillAmount(1.7f);
  EXPECT_EQ(image->FillAmount(), 1);
  image->SetFillAmount(-0.2f);
  EXPECT_EQ(image->FillAmount(), 0);
}

TEST_F(ImageTest, NativeSizeAndPreservedAspectFollowTheSprite) {
  auto sprite = std::make_shared<Sprite>(Sprite{.name = "block", .path = "", .size = {128, 64}, .pixelsPerUnit = 200});
  image->sprite = sprite;
  image->type = Image::Type::Simple;
  SceneObject* o = image->GetSceneObject();
  // Stretched anchors would add the parent's size to sizeDelta, so SetNativeSize has to bring them
  // together for the sprite's size to hold. The result is half of 128 x 64, since 200 pixels per
  // unit is twice 100.
  o->Rt().anchorMin = {0, 0};
  o->Rt().anchorMax = {1, 1};
  image->SetNativeSize();
  EXPECT_EQ(o->Rt().anchorMax, o->Rt().anchorMin);
  ExpectNear(o->RectSize(), {64, 32});

  o->SetSizeDelta({100, 100});
  image->preserveAspect = true;
  const Rect r = image->DrawRect();  // 2:1 in a square: full width, half height, centred
  EXPECT_FLOAT_EQ(r.width, 100);
  EXPECT_FLOAT_EQ(r.height, 50);
  EXPECT_FLOAT_EQ(r.y, -25);
}

TEST_F(ImageTest, DrawColorMultipliesTintAndEveryCanvasGroupAbove) {
  SceneObject* o = image->GetSceneObject();
  o->AddComponent<CanvasGroup>()->alpha = 0.5f;
  canvasObject->AddComponent<CanvasGroup>()->alpha = 0.5f;
  // Alpha is 0.8 x 1 x 0.5 x 0.5 = 0.2. The groups scale alpha alone: red stays 1 x 0.5 and green
  // 0.5 x 1.
  image->color = {1, 0.5f, 1, 0.8f};
  image->tint = {0.5f, 1, 1, 1};
  const Color c = image->DrawColor();
  EXPECT_FLOAT_EQ(c.r, 0.5f);
  EXPECT_FLOAT_EQ(c.g, 0.5f);
  EXPECT_FLOAT_EQ(c.a, 0.2f);
  // Cuts off the canvas's group but keeps the image's own: 0.8 x 0.5 = 0.4.
  o->GetComponent<CanvasGroup>()->ignoreParentGroups = true;
  EXPECT_FLOAT_EQ(image->DrawColor().a, 0.4f);
}

TEST_F(ImageTest, ColourFadeAndFillTweensRunOnTheFrameClock) {
  image->SetFillAmount(0);
  DOFillAmount(image, 1, 1).SetEase(Ease::Linear);
  DOFade(image, 0, 0.5f).SetEase(Ease::Linear);
  auto* group = image->GetSceneObject()->AddComponent<CanvasGroup>();
  DOFade(group, 0.2f, 0.5f).SetEase(Ease::Linear);
  // A quarter of a second: the one-second fill is at 0.25, and the half-second fades are halfway,
  // the group's at 1 - 0.8 / 2 = 0.6.
  e.StepFrames(15);
  EXPECT_NEAR(image->FillAmount(), 0.25f, 1e-3f);
  EXPECT_NEAR(image->color.a, 0.5f, 1e-3f);
  EXPECT_NEAR(group->alpha, 0.6f, 1e-3f);
  e.StepFrames(45);
  EXPECT_NEAR(image->FillAmount(), 1, 1e-4f);
  EXPECT_NEAR(image->color.a, 0, 1e-4f);

  // The fade left alpha at 0, so this tween has to bring alpha back along with the colour, and end
  // exactly on its target.
  DOColor(image, {1, 0, 0, 1}, 0.5f).SetEase(Ease::Linear);
  e.StepFrames(30);
  EXPECT_EQ(image->color, (Color{1, 0, 0, 1}));
}

TEST_F(ImageTest, ATweenOfADestroyedImageDiesWithIt) {
  TweenHandle h = DOFillAmount(image, 0, 1);
  e.StepFrames(5);
  // The image pointer must not be used from here on. The tween had 55 of its 60 frames left, and
  // the frames below cover them.
  e.GetScene().Destroy(image->GetSceneObject());
  e.StepFrames(60);  // under ASan a write to the dead image would show here
  EXPECT_FALSE(h.IsActive());
}

}  // namespace
}  // namespace uitest
