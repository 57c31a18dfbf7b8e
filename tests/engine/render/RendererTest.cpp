#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

// A 1080 x 1920 off-screen frame: canvas point (x, y) is pixel (540 + x, 960 - y) of the picture.
class RendererTest : public ::testing::Test {
 protected:
  Engine e;
  Renderer* renderer = nullptr;
  SceneObject* canvas = nullptr;

  void SetUp() override {
    renderer = &e.Get<Renderer>();
    ASSERT_TRUE(renderer->CreateOffscreen(1080, 1920));
    auto* cam = e.GetScene().CreateObject("Main Camera")->AddComponent<Camera>();
    cam->isMain = true;
    cam->backgroundColor = Color::FromBytes(10, 20, 40);
    canvas = e.GetScene().CreateRectObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
  }

  Image* Cell(const char* sprite, Vec2 at, Vec2 size = {80, 80}) {
    SceneObject* o = e.GetScene().CreateRectObject(sprite, canvas);
    o->SetAnchoredPosition(at);
    o->SetSizeDelta(size);
    auto* img = o->AddComponent<Image>();
    img->sprite = e.GetResources().LoadSprite(sprite);
    return img;
  }

  Color PixelAt(Vec2 canvasPoint) {
    Color c;
    EXPECT_TRUE(renderer->ReadPixel(static_cast<int>(540 + canvasPoint.x), static_cast<int>(960 - canvasPoint.y), &c));
    return c;
  }

  static float Distance(Color a, Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
  }
};

TEST_F(RendererTest, APlacedSquareShowsItsColourAndAnEmptyCellTheBoardBackground) {
  ASSERT_TRUE(e.GetResources().LoadSprite("Textures/Block/block_red"));
  ASSERT_TRUE(e.GetResources().LoadSprite("Textures/Board/cell_empty"));
  Cell("Textures/Board/cell_empty", {-100, 0});
  Cell("Textures/Block/block_red", {100, 0});
  e.Frame(1.0 / 60);

  const Color red = Color::FromBytes(251, 22, 22);
  const Color block = PixelAt({100, 0});
  const Color empty = PixelAt({-100, 0});
  const Color background = PixelAt({-400, 700});
  EXPECT_LT(Distance(background, Color::FromBytes(10, 20, 40)), 0.02f) << "the camera's background";
  // The block's face is a shade of its colour: red dominates clearly.
  EXPECT_GT(block.r, 0.6f);
  EXPECT_LT(block.g, 0.35f);
  EXPECT_LT(block.b, 0.35f);
  EXPECT_LT(Distance(block, red), Distance(empty, red));
  // The empty cell is neither the block's colour nor the bare background.
  EXPECT_GT(Distance(empty, block), 0.3f);
}

TEST_F(RendererTest, AFilledImageShowsOnlyItsFilledPart) {
  Image* bar = Cell("none", {0, -300}, {400, 40});
  bar->sprite = nullptr;  // a plain colour quad
  bar->color = Color::FromBytes(255, 255, 255);
  bar->type = Image::Type::Filled;
  bar->fillMethod = Image::FillMethod::Horizontal;
  bar->SetFillAmount(0.5f);
  e.Frame(1.0 / 60);
  EXPECT_GT(PixelAt({-150, -300}).g, 0.95f) << "left half filled";
  EXPECT_LT(PixelAt({150, -300}).g, 0.2f) << "right half shows the background";
}

TEST_F(RendererTest, TextIsDrawnInItsColourWhereItsRectIs) {
  SceneObject* o = e.GetScene().CreateRectObject("score", canvas);
  o->SetSizeDelta({600, 200});
  auto* text = o->AddComponent<Text>();
  text->text = "8888";
  text->fontSize = 150;
  text->color = Color::FromBytes(255, 220, 0);
  e.Frame(1.0 / 60);
  int lit = 0;
  for (int x = -300; x < 300; x += 4) {
    const Color c = PixelAt({static_cast<float>(x), 0});
    if (c.r > 0.8f && c.g > 0.6f && c.b < 0.3f) ++lit;
  }
  EXPECT_GT(lit, 10) << "the glyphs cross the middle line of the rect";
  EXPECT_LT(PixelAt({0, 400}).r, 0.1f) << "nothing above the rect";
}

TEST_F(RendererTest, ATurnedImageIsDrawnTurned) {
  Image* bar = Cell("none", {0, 0}, {400, 40});
  bar->sprite = nullptr;
  bar->color = Color::FromBytes(255, 255, 255);
  bar->GetSceneObject()->SetLocalRotation(90);
  Image* block = Cell("Textures/Block/block_red", {300, 300}, {160, 40});
  block->GetSceneObject()->SetLocalRotation(90);
  e.Frame(1.0 / 60);
  EXPECT_GT(PixelAt({0, 150}).g, 0.95f) << "a quarter turn stands the bar upright";
  EXPECT_LT(PixelAt({150, 0}).g, 0.2f) << "nothing left where the unturned bar would lie";
  EXPECT_GT(PixelAt({300, 360}).r, 0.6f) << "a turned sprite too";
  EXPECT_LT(PixelAt({360, 300}).r, 0.2f);
}

TEST_F(RendererTest, WhatLiesUnderAScreenFillingImageShowsOnlyWhileThatImageIsTranslucent) {
  Image* red = Cell("none", {0, 0}, {200, 200});
  red->sprite = nullptr;
  red->color = Color::FromBytes(255, 0, 0);
  // The game's background is an opaque sprite the size of the screen.
  Image* cover = Cell("Textures/Game/background", {0, 0}, {1080, 1920});
  e.Frame(1.0 / 60);
  EXPECT_LT(PixelAt({0, 0}).r, 0.3f) << "an opaque cover hides the square";

  struct Case {
    const char* what;
    bool sprite;
    float alpha;
  };
  const Case table[] = {{"a faded sprite", true, 0.5f}, {"a translucent colour", false, 0.5f}};
  for (const Case& c : table) {
    if (!c.sprite) cover->sprite = nullptr;
    cover->color = Color{c.sprite ? 1.f : 0.f, c.sprite ? 1.f : 0.f, c.sprite ? 1.f : 0.f, c.alpha};
    e.Frame(1.0 / 60);
    EXPECT_GT(PixelAt({0, 0}).r, 0.4f) << c.what << " lets the square show through";
  }
}

// A sprite between whole pixel sizes (a scale punch passes through such sizes) is a scaled copy:
// tinted and translucent, it still blends over what lies under it, keeps to its clip and to the
// edge of the screen.
TEST_F(RendererTest, AScaledTintedTranslucentSpriteBlendsInsideItsClip) {
  SceneObject* viewport = e.GetScene().CreateRectObject("viewport", canvas);
  viewport->SetAnchoredPosition({-200, 300});
  viewport->SetSizeDelta({200, 200});
  viewport->AddComponent<RectMask2D>();
  Image* clipped = Cell("Textures/Block/block_mint", {0, 0}, {300, 300});
  clipped->GetSceneObject()->SetParent(viewport, false);
  clipped->GetSceneObject()->SetLocalScale({1.013f, 1.013f, 1});
  Image* square = Cell("none", {300, -300}, {200, 200});
  square->sprite = nullptr;
  square->color = Color::FromBytes(255, 0, 0);
  Image* over = Cell("Textures/Block/block_mint", {300, -300}, {150, 150});
  over->GetSceneObject()->SetLocalScale({1.37f, 1.37f, 1});
  over->color = Color{0, 0, 1, 0.5f};  // the tint keeps blue alone
  Image* edge = Cell("Textures/Block/block_mint", {540, 0}, {150, 150});
  edge->GetSceneObject()->SetLocalScale({1.21f, 1.21f, 1});
  e.Frame(1.0 / 60);

  const Color background = Color::FromBytes(10, 20, 40);
  EXPECT_GT(Distance(PixelAt({-200, 300}), background), 0.3f) << "the clipped sprite shows inside its viewport";
  EXPECT_LT(Distance(PixelAt({-200 + 130, 300}), background), 0.02f) << "and not outside it";
  EXPECT_LT(Distance(PixelAt({-200, 300 - 130}), background), 0.02f);
  const Color mixed = PixelAt({300, -300});
  EXPECT_NEAR(mixed.r, 0.5f, 0.03f) << "half of the red square under it";
  EXPECT_LT(mixed.g, 0.03f) << "the tint takes green away";
  EXPECT_GT(mixed.b, 0.2f) << "and keeps the sprite's blue";
  EXPECT_GT(Distance(PixelAt({530, 0}), background), 0.3f) << "a copy across the screen's edge shows its part";

  // Drawn again into the kept layer (a square moving on top keeps the rest steady).
  Image* mover = Cell("none", {0, -600}, {100, 100});
  mover->sprite = nullptr;
  for (int frame = 0; frame < 4; ++frame) {
    mover->GetSceneObject()->SetAnchoredPosition({frame * 5.f, -600});
    e.Frame(1.0 / 60);
  }
  EXPECT_EQ(renderer->LastCachedItems(), 4u) << "the scaled sprites are in the kept layer";
  EXPECT_LT(Distance(PixelAt({-200 + 130, 300}), background), 0.02f) << "where the clip still holds";
}

// Pixels where the engine's renderer (which keeps the picture's unchanged front between draws)
// differs by more than a level from a fresh renderer drawing everything.
int PixelsUnlikeAFreshDraw(Engine& e, const Renderer& kept) {
  Renderer fresh(e);
  fresh.SetDrawEachFrame(false);
  fresh.SetLayerCache(false);
  EXPECT_TRUE(fresh.CreateOffscreen(1080, 1920));
  fresh.Draw();
  int unlike = 0;
  for (int y = 0; y < 1920; y += 2)
    for (int x = 0; x < 1080; x += 2) {
      Color a, b;
      kept.ReadPixel(x, y, &a);
      fresh.ReadPixel(x, y, &b);
      if (std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 1.5f / 255) ++unlike;
    }
  return unlike;
}

TEST_F(RendererTest, TheKeptFrontHonoursClipsAndOutlivesTheTextureCachesRelease) {
  // A viewport clipping a larger sprite, a text, then a square that moves every frame.
  SceneObject* viewport = e.GetScene().CreateRectObject("viewport", canvas);
  viewport->SetAnchoredPosition({-200, 300});
  viewport->SetSizeDelta({200, 200});
  viewport->AddComponent<RectMask2D>();
  SceneObject* inside = e.GetScene().CreateRectObject("inside", viewport);
  inside->SetSizeDelta({400, 400});
  inside->AddComponent<Image>()->sprite = e.GetResources().LoadSprite("Textures/Block/block_red");
  SceneObject* label = e.GetScene().CreateRectObject("label", canvas);
  label->SetSizeDelta({600, 200});
  auto* text = label->AddComponent<Text>();
  text->text = "1234";
  text->fontSize = 120;
  Image* mover = Cell("none", {0, -300}, {120, 120});
  mover->sprite = nullptr;
  mover->color = Color::FromBytes(250, 250, 250);

  auto moveOn = [&, x = 0.f]() mutable {
    mover->GetSceneObject()->SetAnchoredPosition({x += 3, -300});
    e.Frame(1.0 / 60);
  };
  for (int frame = 0; frame < 3; ++frame) moveOn();
  EXPECT_EQ(renderer->LastCachedItems(), 2u) << "the clipped sprite and the text";
  EXPECT_EQ(PixelsUnlikeAFreshDraw(e, *renderer), 0);
  EXPECT_LT(PixelAt({-200, 300}).g, 0.35f) << "the clipped sprite shows inside the viewport";
  EXPECT_LT(Distance(PixelAt({-340, 300}), Color::FromBytes(10, 20, 40)), 0.02f) << "and not outside it";

  // Well past the time the texture cache keeps an unused texture: the kept layer is still right
  // and was not redrawn, so what it was drawn from stayed alive.
  const int rebuilds = renderer->LayerRebuilds();
  for (int frame = 0; frame < 800; ++frame) moveOn();
  EXPECT_EQ(renderer->LayerRebuilds(), rebuilds);
  text->text = "5678";
  moveOn();
  moveOn();
  EXPECT_EQ(PixelsUnlikeAFreshDraw(e, *renderer), 0) << "a changed text inside the layer";

  // Items changed inside the layer are redrawn there, in the rectangles they cover before and
  // after, with whatever lies under and over them; a change of most of the screen redraws it.
  struct Case {
    const char* what;
    std::function<void()> act;
    bool repaired;
  };
  const std::vector<Case> cases = {
      {"a text wrapping far past its rect", [&] { text->text = "12345678 12345678 12345678 12345678"; }, true},
      {"a recoloured clipped sprite", [&] { inside->GetComponent<Image>()->color = Color{0.2f, 1, 0.2f, 1}; }, true},
      {"the clipped sprite moved in its viewport", [&] { inside->SetAnchoredPosition({60, -40}); }, true},
      {"the clipped sprite turned", [&] { inside->SetLocalRotation(30); }, true},
      {"a text emptied", [&] { text->text.clear(); }, true},
      {"a text back", [&] { text->text = "90"; }, true},
      {"the viewport opened over most of the screen",
       [&] {
         viewport->SetSizeDelta({1000, 1800});
         inside->SetSizeDelta({1080, 1920});
       },
       false},
  };
  for (const Case& c : cases) {
    const int repairs = renderer->LayerRepairs();
    c.act();
    moveOn();
    EXPECT_EQ(PixelsUnlikeAFreshDraw(e, *renderer), 0) << c.what;
    EXPECT_EQ(renderer->LayerRepairs() > repairs, c.repaired) << c.what;
    EXPECT_EQ(renderer->LastCachedItems(), c.repaired ? 2u : 0u) << c.what;
    for (int frame = 0; frame < 3; ++frame) moveOn();  // the front is steady again
    EXPECT_EQ(renderer->LastCachedItems(), 2u) << "after " << c.what;
  }
}

// On the off-screen picture (SDL's software renderer, as in a window without a GPU) the picture
// itself keeps the front: whatever was drawn over it must be undone where it was, also when it
// moved far, went over another item, or is gone.
TEST_F(RendererTest, WhatWasDrawnOverTheKeptFrontIsUndoneWhereItWas) {
  SceneObject* label = e.GetScene().CreateRectObject("label", canvas);
  label->SetAnchoredPosition({0, 400});
  label->SetSizeDelta({600, 200});
  auto* text = label->AddComponent<Text>();
  text->text = "1234";
  text->fontSize = 120;
  Cell("Textures/Block/block_red", {-300, -500}, {160, 160});
  Image* mover = Cell("Textures/Block/block_mint", {0, -300}, {120, 120});
  SceneObject* m = mover->GetSceneObject();
  for (int frame = 0; frame < 3; ++frame) {
    m->SetAnchoredPosition({frame * 3.f, -300});
    e.Frame(1.0 / 60);
  }
  ASSERT_EQ(renderer->LastCachedItems(), 2u) << "the text and the red block are kept";

  // `kept`: the draw restored parts of the picture rather than drawing all of it.
  struct Case {
    const char* what;
    std::function<void()> act;
    bool kept;
  };
  Image* second = nullptr;
  const std::vector<Case> cases = {
      {"the square jumped across the screen", [&] { m->SetAnchoredPosition({400, 800}); }, true},
      {"the square over the text", [&] { m->SetAnchoredPosition({60, 420}); }, true},
      {"the square over the red block and turned",
       [&] {
         m->SetAnchoredPosition({-280, -470});
         m->SetLocalRotation(20);
       },
       true},
      {"the square hidden", [&] { m->SetActive(false); }, true},
      {"the square back, half off the screen", [&] {
         m->SetActive(true);
         m->SetAnchoredPosition({-560, 0});
       },
       true},
      {"a second square drawn over the first",
       [&] {
         second = Cell("Textures/Block/block_pink", {-540, 30}, {100, 100});
         second->color = Color{1, 1, 1, 0.5f};
       },
       true},
      {"the first square still: it joins the front", [] {}, true},
      {"the second square moved off the first", [&] { second->GetSceneObject()->SetAnchoredPosition({-400, 30}); }, true},
      // An item gone from the front shifts the ones after it: the picture is drawn whole.
      {"the second square switched off", [&] { second->GetSceneObject()->SetActive(false); }, false},
      {"the text changed while the square moved",
       [&] {
         text->text = "99";
         m->SetAnchoredPosition({0, -300});
       },
       true},
  };
  for (const Case& c : cases) {
    c.act();
    e.Frame(1.0 / 60);
    EXPECT_EQ(PixelsUnlikeAFreshDraw(e, *renderer), 0) << c.what;
    EXPECT_EQ(renderer->LastCachedItems() >= 2, c.kept) << c.what;
  }
}

// A frame with a see-through middle breathing over the kept front (the tutorial's glow round the
// board) has only the bands round its middle restored, not everything under it: where its ring
// was, when it grows, shrinks or moves, must still be undone, and what lies in its middle kept.
TEST_F(RendererTest, ABreathingFrameOverTheKeptFrontLeavesNoTraceOfItsRing) {
  const char* cells[] = {"Textures/Block/block_red", "Textures/Block/block_mint", "Textures/Block/block_pink"};
  for (int i = 0; i < 9; ++i) Cell(cells[i % 3], {-320.f + 80 * i, 150.f + (i % 2) * 290}, {80, 80});
  Image* middle = Cell("Textures/Block/block_mint", {0, 170}, {160, 160});
  Image* frame = Cell("Textures/Board/board_glow", {0, 170}, {704, 704});
  SceneObject* f = frame->GetSceneObject();
  // Breathing from its first frame on, so it never joins the kept front: it is drawn over it.
  for (int i = 0; i < 3; ++i) {
    f->SetLocalScale({1 + 0.01f * i, 1 + 0.01f * i, 1});
    e.Frame(1.0 / 60);
  }
  struct Case {
    const char* what;
    std::function<void()> act;
  };
  const std::vector<Case> cases = {
      {"grown a little", [&] { f->SetLocalScale({1.04f, 1.04f, 1}); }},
      {"grown more", [&] { f->SetLocalScale({1.1f, 1.1f, 1}); }},
      {"shrunk well inside where it was", [&] { f->SetLocalScale({0.8f, 0.8f, 1}); }},
      {"moved and stretched", [&] {
         f->SetAnchoredPosition({37, 120});
         f->SetLocalScale({1.05f, 0.95f, 1});
       }},
      {"half off the screen", [&] { f->SetAnchoredPosition({-500, 170}); }},
      {"the cell in its middle changed", [&] {
         f->SetAnchoredPosition({0, 170});
         f->SetLocalScale({0.97f, 0.97f, 1});
         middle->sprite = e.GetResources().LoadSprite("Textures/Block/block_red");
       }},
      {"faded", [&] { frame->color = Color{1, 1, 1, 0.4f}; }},
      {"hidden", [&] { f->SetActive(false); }},
  };
  for (const Case& c : cases) {
    c.act();
    e.Frame(1.0 / 60);
    EXPECT_EQ(PixelsUnlikeAFreshDraw(e, *renderer), 0) << c.what;
    EXPECT_GE(renderer->LastCachedItems(), 9u) << c.what << ": the cells stay kept";
  }
}

TEST_F(RendererTest, ScreenshotIsWritten) {
  Cell("Textures/Block/block_mint", {0, 0});
  e.Frame(1.0 / 60);
  const std::string path = std::string(TESS_BINARY_DIR) + "/render-test-shot.png";
  EXPECT_TRUE(renderer->SavePng(path));
}


// The desktop shell's way of drawing: the render step decides, and only a changed picture (or an
// invalidated one) costs a draw.
TEST_F(RendererTest, TheRenderStepDrawsOnlyWhenThePictureChanged) {
  Image* cell = Cell("Textures/Block/block_red", {0, 0});
  renderer->SetDrawPolicy(Renderer::DrawPolicy::WhenChanged);
  struct Step {
    const char* what;
    std::function<void()> act;
    bool draws;
  };
  const std::vector<Step> steps = {
      {"the first frame", [] {}, true},
      {"nothing moved", [] {}, false},
      {"still nothing", [] {}, false},
      {"a colour changed", [&] { cell->color = Color::FromBytes(0, 200, 0); }, true},
      {"settled again", [] {}, false},
      {"the window was exposed", [&] { renderer->Invalidate(); }, true},
      {"a square moved", [&] { cell->GetSceneObject()->SetAnchoredPosition({200, 0}); }, true},
      {"hidden", [&] { cell->GetSceneObject()->SetActive(false); }, true},
      {"idle while hidden", [] {}, false},
  };
  for (const Step& step : steps) {
    step.act();
    e.Frame(1.0 / 60.0);
    EXPECT_EQ(renderer->DrewLastFrame(), step.draws) << step.what;
  }
  EXPECT_NEAR(Distance(PixelAt({200, 0}), Color::FromBytes(10, 20, 40)), 0, 0.02f) << "the last draw shows it gone";

  renderer->SetDrawPolicy(Renderer::DrawPolicy::Manual);
  cell->GetSceneObject()->SetActive(true);
  e.Frame(1.0 / 60.0);
  EXPECT_FALSE(renderer->DrewLastFrame()) << "a manual renderer draws only when asked";
}

}  // namespace
