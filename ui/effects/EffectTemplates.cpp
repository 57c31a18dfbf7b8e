#include "ui/effects/EffectTemplates.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/effects/GainedPropBomb.h"
#include "ui/effects/GainedPropRow.h"
#include "ui/effects/GainedStar.h"
#include "ui/effects/UIEFBomb.h"
#include "ui/effects/UIEFRocket.h"
#include "ui/effects/UIFlyText.h"
#include "ui/layout/Layout.h"

namespace tess {

namespace {
using engine::Color;
using engine::Engine;
using engine::SceneObject;
using engine::Vec2;
using Layout::Picture;

constexpr float kCell = 80;  // a board cell
constexpr Color kGold = Color::FromBytes(255, 206, 72);
constexpr Color kFlyTextInk = Color::FromBytes(255, 236, 140);
constexpr Color kFlyTextOutline = Color::FromBytes(58, 30, 8);

SceneObject* Root(Engine& e, const char* name, SceneObject* parent) {
  return e.GetScene().CreateRectObject(name, parent);
}

// Each particle fades out over its life while its size goes to `endSize` times its start.
void FadeAway(engine::ParticleSystem* ps, float endSize) {
  ps->colorOverLifetime.enabled = true;
  ps->colorOverLifetime.end = Color{1, 1, 1, 0};
  ps->sizeOverLifetime.enabled = true;
  ps->sizeOverLifetime.end = endSize;
}

// A burst thrown every way from within `radius`, each particle at a drawn speed and size and
// turned at random, fading out as it shrinks. Speeds and sizes are canvas units.
engine::ParticleSystem* FadingBurst(Engine& e, const char* name, SceneObject* parent, int count, float lifetime,
                                    engine::MinMaxFloat speed, engine::MinMaxFloat size, float radius,
                                    const char* texture) {
  engine::ParticleSystem* ps = Layout::Burst(e, name, parent, count, lifetime, 0, 0, texture);
  ps->shape.shapeType = engine::ParticleShapeType::Circle;
  ps->shape.radius = radius;
  ps->main.startSpeed = speed;
  ps->main.startSize = size;
  ps->main.startRotation = {0, 360};
  FadeAway(ps, 0.4f);
  return ps;
}

SceneObject* BuildGainedStar(Engine& e, SceneObject* parent) {
  SceneObject* root = Root(e, "GainedStar", parent);
  root->SetSizeDelta({72, 72});
  root->AddComponent<GainedStar>();
  engine::Image* halo = Picture(e, "Halo", root, "Textures/Effects/glow", {150, 150});
  halo->color = Color::FromBytes(255, 214, 90, 150);
  Picture(e, "Star", root, "Textures/Effects/star", {76, 76});
  return root;
}

template <class Effect>
SceneObject* BuildGainedProp(Engine& e, SceneObject* parent, const char* name, const char* icon) {
  SceneObject* root = Root(e, name, parent);
  root->SetSizeDelta({300, 300});
  auto* effect = root->AddComponent<Effect>();
  engine::Image* glow = Picture(e, "Bg01", root, "Textures/Effects/prop_glow", {300, 300});
  engine::Image* rays = Picture(e, "Bg02", root, "Textures/Effects/prop_rays", {340, 340});
  effect->mBg01 = glow;
  effect->mBg02 = rays;
  effect->mPropIcon = Picture(e, "PropIcon", root, icon, {150, 150})->GetSceneObject();
  return root;
}

SceneObject* BuildRocket(Engine& e, SceneObject* parent) {
  SceneObject* root = Root(e, "UIEFRocket", parent);
  root->SetSizeDelta({kCell * 8, kCell});
  auto* rocket = root->AddComponent<UIEFRocket>();
  engine::Image* range = Picture(e, "Range", root, "Textures/Board/range_row", {kCell * 8, kCell});
  rocket->mRange = range->GetSceneObject();
  // The rocket sets off from the row's left end, so it sweeps along the cells as they clear.
  rocket->mRocket = Picture(e, "Rocket", root, "Textures/Props/rocket", {150, 110}, {-kCell * 3.5f, 0})->GetSceneObject();
  // Sparks left behind in the world as the rocket sweeps on: a stream, not a burst. World speeds
  // are world units (a cell is 0.8).
  engine::ParticleSystem* trail =
      FadingBurst(e, "Trail", rocket->mRocket, 0, 0.4f, {0.2f, 0.6f}, {22, 38}, 14, "Textures/Effects/spark");
  trail->GetSceneObject()->SetLocalPosition({-50, 0, 0});
  trail->main.loop = true;
  trail->main.playOnAwake = true;
  trail->main.simulationSpace = engine::ParticleSimulationSpace::World;
  trail->main.startColor = kGold;
  trail->emission.rateOverTime = 70;
  return root;
}

SceneObject* BuildBomb(Engine& e, SceneObject* parent) {
  SceneObject* root = Root(e, "UIEFBomb", parent);
  root->SetSizeDelta({kCell * 3, kCell * 3});
  auto* bomb = root->AddComponent<UIEFBomb>();
  engine::Image* range = Picture(e, "Range", root, "Textures/Board/range_bomb", {kCell * 3, kCell * 3});
  bomb->mRange = range->GetSceneObject();
  bomb->mBomb = Picture(e, "Bomb", root, "Textures/Props/bomb", {150, 150})->GetSceneObject();
  SceneObject* blast = Root(e, "Blast", root);
  bomb->mEffect01 = FadingBurst(e, "Sparks", blast, 34, 0.7f, {260, 560}, {44, 78}, 30, "Textures/Effects/spark");
  bomb->mEffect01->main.startColor = kGold;
  // A white-hot flash the size of the area, under the sparks; it plays with them.
  engine::ParticleSystem* flash =
      FadingBurst(e, "Flash", bomb->mEffect01->GetSceneObject(), 1, 0.35f, {0, 0}, {300, 300}, 0, "Textures/Effects/glow");
  flash->main.startColor = Color::FromBytes(255, 236, 180);
  FadeAway(flash, 1.5f);
  flash->GetSceneObject()->SetAsFirstSibling();
  bomb->mEffect02 = FadingBurst(e, "Smoke", blast, 12, 1.0f, {60, 160}, {130, 200}, 60, "Textures/Effects/smoke");
  FadeAway(bomb->mEffect02, 1.4f);
  return root;
}

SceneObject* BuildFlyText(Engine& e, SceneObject* parent) {
  SceneObject* root = Root(e, "UIFlyText", parent);
  root->SetSizeDelta({320, 120});
  auto* fly = root->AddComponent<UIFlyText>();
  // A dark rim drawn behind the ink keeps the points readable over any square or star.
  for (Vec2 at : {Vec2{-5, 0}, Vec2{5, 0}, Vec2{0, -5}, Vec2{0, 5}, Vec2{-4, -4}, Vec2{4, 4}, Vec2{-4, 4}, Vec2{4, -4}}) {
    engine::Text* rim = Layout::Label(e, "Rim", root, "", UIFlyText::FONTSIZE, {320, 120}, at);
    rim->color = kFlyTextOutline;
    fly->mOutline.push_back(rim);
  }
  fly->mText = Layout::Label(e, "Text", root, "", UIFlyText::FONTSIZE, {320, 120});
  fly->mText->color = kFlyTextInk;
  // The motion: a pop to full size, a rise of a cell and a half, and a fade over the last half.
  engine::TweenAnimation* pop = Layout::PopIn(root, {0.6f, 0.6f, 1}, 0.2f);
  pop->autoPlay = true;
  auto* rise = root->AddComponent<engine::TweenAnimation>();
  rise->animationType = engine::TweenAnimationType::LocalMove;
  rise->isRelative = true;
  rise->endValueV3 = {0, kCell * 1.5f, 0};
  rise->duration = UIFlyText::LIFETIME;
  rise->easeType = engine::Ease::OutCubic;
  auto* fade = root->AddComponent<engine::TweenAnimation>();
  fade->animationType = engine::TweenAnimationType::Fade;
  fade->getFloat = [fly] { return fly->Alpha(); };
  fade->setFloat = [fly](float a) { fly->SetAlpha(a); };
  fade->endValueFloat = 0;
  fade->delay = UIFlyText::LIFETIME * 0.45f;
  fade->duration = UIFlyText::LIFETIME * 0.5f;
  fade->easeType = engine::Ease::InQuad;
  return root;
}
}  // namespace

void RegisterEffectTemplates(Engine& engine) {
  engine::Templates& t = engine.GetTemplates();
  auto add = [&t](const char* name, engine::Templates::Builder builder) {
    if (!t.Has(name)) t.Register(name, std::move(builder));
  };
  add("GainedStar", BuildGainedStar);
  add("GainedPropRow", [](Engine& e, SceneObject* p) {
    return BuildGainedProp<GainedPropRow>(e, p, "GainedPropRow", "Textures/Props/rocket");
  });
  add("GainedPropBomb", [](Engine& e, SceneObject* p) {
    return BuildGainedProp<GainedPropBomb>(e, p, "GainedPropBomb", "Textures/Props/bomb");
  });
  add("UIEFRocket", BuildRocket);
  add("UIEFBomb", BuildBomb);
  add("UIFlyText", BuildFlyText);
}

SceneObject* SpawnEffect(SceneObject* parent, const char* name) {
  if (!parent) return nullptr;
  Engine& engine = parent->GetEngine();
  if (!engine.GetTemplates().Has(name)) RegisterEffectTemplates(engine);
  SceneObject* object = engine.GetTemplates().Instantiate(engine, name, parent);
  if (!object) return nullptr;
  object->SetLocalPosition({0, 0, 0});
  object->SetLocalScale(engine::Vec3::One());
  return object;
}

}  // namespace tess
