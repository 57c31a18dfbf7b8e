/*
 * Runs particle effects inside a real engine and checks counts, ages, tiles and positions after a
 * known number of steps. A helper builds a system whose only source is one burst, so a test knows
 * how many particles must exist; the test then changes settings, starts the system and steps the
 * engine. A frame is 1/60 s, and particles have age 0 at the end of the frame that bears them, so
 * tests step one frame to emit before they measure a lifetime.
 */
#include "engine/particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/particles/Particles.h"
#include "engine/runtime/Engine.h"

namespace engine {
namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  // One burst of `count` at the start of a short, non-looping cycle; no rate.
  ParticleSystem* Burst(const char* name, int count, float lifetime, SceneObject* parent = nullptr) {
    SceneObject* o = e.GetScene().CreateObject(name, parent);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->main.duration = 0.2f;
    ps->main.loop = false;
    ps->main.startLifetime = lifetime;
    ps->main.startSpeed = {1, 3};
    // Without a rate the burst alone decides the count, and at time 0 it fires in the first frame
    // after Play.
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {{0, count}};
    return ps;
  }
  Engine e;
};

TEST_F(ParticleSystemTest, PlayStopPauseAndClear) {
  ParticleSystem* ps = Burst("Flash", 8, 1);
  EXPECT_TRUE(ps->isStopped());
  e.StepFrames(3);
  EXPECT_EQ(0, ps->particleCount()) << "nothing plays before Play";

  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  e.StepFrames(1);
  EXPECT_EQ(8, ps->particleCount());
  EXPECT_TRUE(e.Get<Particles>().Busy());

  ps->Pause();
  EXPECT_TRUE(ps->isPaused());
  const double ageBefore = ps->GetParticles()[0].age;
  e.StepFrames(30);
  EXPECT_EQ(ageBefore, ps->GetParticles()[0].age) << "paused particles do not age";
  ps->Play();
  EXPECT_TRUE(ps->isPlaying()) << "Play resumes a paused system";

  // Stop ends emission only, so the eight particles keep the service busy until Clear removes
  // them.
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(8, ps->particleCount()) << "a plain stop lets the particles finish";
  EXPECT_TRUE(e.Get<Particles>().Busy());
  ps->Clear();
  EXPECT_EQ(0, ps->particleCount());
  EXPECT_FALSE(e.Get<Particles>().Busy());

  ps->Play();
  e.StepFrames(1);
  ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(0, ps->particleCount());

  // Hiding the object stops and clears it; playing it while hidden does nothing.
  ps->Play();
  e.StepFrames(1);
  ps->GetSceneObject()->SetActive(false);
  EXPECT_TRUE(ps->isStopped());
  EXPECT_EQ(0, ps->particleCount());
  ps->Play();
  EXPECT_TRUE(ps->isStopped());
  // The Play made while hidden left the system stopped, so the cycle is started anew once the
  // object is shown.
  ps->GetSceneObject()->SetActive(true);
  ps->Restart();
  e.StepFrames(1);
  EXPECT_EQ(8, ps->particleCount()) << "Restart bursts again from the start of the cycle";
}

TEST_F(ParticleSystemTest, ParticlesExpireAtTheirLifetimeAndTheSystemStops) {
  ParticleSystem* ps = Burst("Falldown", 10, 0.5f);
  ps->Play();
  e.StepFrames(1);  // born in this frame, age 0
  ASSERT_EQ(10, ps->particleCount());
  e.StepFrames(29);  // age 29/60 s
  EXPECT_EQ(10, ps->particleCount());
  // The 0.2 s cycle ended after 12 frames, so only the live particles keep the system playing
  // here.
  EXPECT_TRUE(ps->isPlaying()) << "still playing while particles live";
  e.StepFrames(1);  // age 30/60 s = the lifetime
  EXPECT_EQ(0, ps->particleCount());
  EXPECT_FALSE(ps->isPlaying()) << "a finished non-looping system stops by itself";
  EXPECT_FALSE(e.Get<Particles>().Busy());

  // Lifetimes drawn between bounds end between them.
  ParticleSystem* spread = Burst("Spread", 50, 0);
  spread->main.startLifetime = {0.25f, 0.75f};
  spread->Play();
  e.StepFrames(1);
  // At 0.24 s no particle has reached the shortest lifetime, 0.25. At 0.54 s some of the 50 have
  // gone and some remain. At 0.84 s even the longest lifetime, 0.75, has passed.
  e.StepSeconds(0.24);
  EXPECT_EQ(50, spread->particleCount());
  e.StepSeconds(0.3);
  EXPECT_GT(50, spread->particleCount());
  EXPECT_LT(0, spread->particleCount());
  e.StepSeconds(0.3);
  EXPECT_EQ(0, spread->particleCount());
}

TEST_F(ParticleSystemTest, StartColourAndSheetRowAreKeptAndDrawn) {
  ParticleSystem* ps = Burst("Falldown", 4, 1);
  const Color mint{0.2f, 0.8f, 0.6f, 1};
  ps->main.startColor = mint;
  auto& sheet = ps->textureSheetAnimation;
  sheet.enabled = true;
  sheet.numTilesX = 6;
  sheet.numTilesY = 7;
  sheet.mode = ParticleSheetMode::Grid;
  sheet.timeMode = ParticleSheetTimeMode::Lifetime;
  sheet.animation = ParticleSheetAnimation::SingleRow;
  sheet.rowMode = ParticleSheetRowMode::Custom;
  sheet.rowIndex = 3;
  ps->GetSceneObject()->SetActive(false);  // hidden and shown again around the change
  ps->GetSceneObject()->SetActive(true);
  ps->Restart();
  e.StepFrames(1);

  EXPECT_EQ(mint, ps->main.startColor);
  EXPECT_EQ(3, ps->textureSheetAnimation.rowIndex);
  EXPECT_EQ(ParticleSheetAnimation::SingleRow, ps->textureSheetAnimation.animation);
  ASSERT_EQ(4, ps->particleCount());
  const Particle& first = ps->GetParticles()[0];
  EXPECT_EQ(mint, first.color);
  // Tiles are numbered along the rows, so row 3 of a sheet 6 tiles wide starts at 3 * 6 = 18.
  EXPECT_EQ(18, ps->TileIndex(first)) << "row 3, first frame";
  const Rect tile = ps->TileRect(first);
  EXPECT_NEAR(0.f, tile.x, 1e-6f);
  // The rectangle's y grows upwards while rows count downwards: row 3 ends 4/7 below the top, so
  // its lower edge lies at 1 - 4/7 = 3/7.
  EXPECT_NEAR(1.f - 4.f / 7.f, tile.y, 1e-6f) << "rows count from the top of the sheet";
  EXPECT_NEAR(1.f / 6.f, tile.width, 1e-6f);

  // Over its life the particle walks the six frames of its row.
  struct Step {
    int frames;
    int tile;
  } steps[] = {{10, 19}, {20, 21}, {29, 23}};  // ages 1/6, 1/2 and 59/60 of the lifetime
  // The steps add up to 10, 30 and 59 frames of a 60-frame life. The column is the share of life
  // times 6, rounded down: 1/6 gives 1, 1/2 gives 3 and 59/60 gives 5, each added to 18. Stopping
  // at 59 keeps the particles alive.
  for (const auto& s : steps) {
    e.StepFrames(s.frames);
    ASSERT_EQ(4, ps->particleCount());
    EXPECT_EQ(s.tile, ps->TileIndex(ps->GetParticles()[0])) << "age " << ps->GetParticles()[0].age;
  }

  // A row off the sheet (a colour without a row) reads back as set and draws the nearest row.
  sheet.rowIndex = -1;
  EXPECT_EQ(-1, ps->textureSheetAnimation.rowIndex);
  EXPECT_EQ(5, ps->TileIndex(ps->GetParticles()[0]));
  sheet.rowIndex = 9;
  EXPECT_EQ(6 * 6 + 5, ps->TileIndex(ps->GetParticles()[0]));
}

TEST_F(ParticleSystemTest, RandomRowsStayOnTheSheet) {
  // With 200 particles over 7 rows it is all but certain that each row turns up, which the last
  // check demands.
  ParticleSystem* ps = Burst("Smoke", 200, 1);
  auto& sheet = ps->textureSheetAnimation;
  sheet.enabled = true;
  sheet.numTilesX = 6;
  sheet.numTilesY = 7;
  sheet.animation = ParticleSheetAnimation::SingleRow;
  sheet.rowMode = ParticleSheetRowMode::Random;
  ps->Play();
  e.StepFrames(1);
  std::vector<bool> seen(7);
  for (const Particle& p : ps->GetParticles()) {
    ASSERT_GE(p.sheetRow, 0);
    ASSERT_LT(p.sheetRow, 7);
    seen[p.sheetRow] = true;
    EXPECT_EQ(p.sheetRow * 6, ps->TileIndex(p));
  }
  EXPECT_EQ(std::vector<bool>(7, true), seen);
}

TEST_F(ParticleSystemTest, LoopingBurstsRepeatAndTheRateIsMet) {
  ParticleSystem* ps = Burst("Sparkle", 3, 10);
  ps->main.loop = true;
  ps->main.duration = 1;
  ps->emission.bursts = {{0, 3}, {0.5f, 2}};
  ps->Play();
  // The time goes just past 2 s so that the burst opening the third cycle counts too. A lifetime
  // of 10 s keeps all 13 particles alive.
  e.StepSeconds(2.01);
  EXPECT_EQ(3 + 2 + 3 + 2 + 3, ps->particleCount()) << "bursts at 0, 0.5, 1, 1.5 and 2 s";
  EXPECT_TRUE(ps->isEmitting());

  ParticleSystem* rate = Burst("Stream", 0, 10);
  rate->emission.bursts.clear();
  rate->emission.rateOverTime = 30;
  rate->main.duration = 1;
  rate->main.maxParticles = 1000;
  rate->Play();
  e.StepSeconds(2);
  EXPECT_EQ(30, rate->particleCount()) << "a one-second cycle at 30 per second, then silence";
  EXPECT_FALSE(rate->isEmitting());

  rate->main.loop = true;
  rate->main.maxParticles = 40;
  rate->Restart();
  // Three seconds at 30 per second would give 90 particles, all still alive, so only maxParticles
  // can hold the count at 40.
  e.StepSeconds(3);
  EXPECT_EQ(40, rate->particleCount()) << "the cap holds";
}

TEST_F(ParticleSystemTest, SpreadIsSeededAndLeavesTheEngineRandomAlone) {
  // This engine runs no effects and serves as the yardstick: its first random number matches that
  // of the tested engine only if the particles drew none there.
  Engine fresh;
  ParticleSystem* a = Burst("A", 20, 1);
  ParticleSystem* b = Burst("B", 20, 1);
  a->shape.shapeType = b->shape.shapeType = ParticleShapeType::Circle;
  a->randomSeed = b->randomSeed = 77;
  a->Play();
  b->Play();
  e.StepFrames(5);
  ASSERT_EQ(a->particleCount(), b->particleCount());
  for (int i = 0; i < a->particleCount(); ++i) {
    EXPECT_EQ(a->GetParticles()[i].position, b->GetParticles()[i].position) << i;
    EXPECT_EQ(a->GetParticles()[i].velocity, b->GetParticles()[i].velocity) << i;
  }
  const Vec3 firstRun = a->GetParticles()[3].position;
  // Restart has to rewind the random source as well as the clock, or the particle would land
  // elsewhere.
  a->Restart();
  e.StepFrames(5);
  EXPECT_EQ(firstRun, a->GetParticles()[3].position) << "a fixed seed replays the same spread";

  b->randomSeed = 78;
  b->Restart();
  e.StepFrames(5);
  EXPECT_NE(a->GetParticles()[3].position, b->GetParticles()[3].position);

  EXPECT_EQ(fresh.GetRandom().Next(), e.GetRandom().Next()) << "effects never draw from the game's source";
}

TEST_F(ParticleSystemTest, LocalParticlesFollowTheirObjectWorldOnesStay) {
  ParticleSystem* local = Burst("Local", 1, 5);
  ParticleSystem* world = Burst("World", 1, 5);
  for (ParticleSystem* ps : {local, world}) {
    ps->shape.enabled = false;  // born at the origin, not moving
    ps->GetSceneObject()->SetPosition({1, 1, 0});
  }
  world->main.simulationSpace = ParticleSimulationSpace::World;
  local->Play();
  world->Play();
  e.StepFrames(1);
  // The objects move after the birth and no step follows, so the local particle must be placed by
  // the object's current transform and the world one by its own position.
  for (ParticleSystem* ps : {local, world}) {
    ps->GetSceneObject()->SetPosition({4, 2, 0});
    ps->GetSceneObject()->SetLocalScale({2, 2, 1});
  }
  EXPECT_EQ(Vec3(4, 2, 0), local->WorldPosition(local->GetParticles()[0]));
  EXPECT_EQ(Vec3(1, 1, 0), world->WorldPosition(world->GetParticles()[0]));
  EXPECT_FLOAT_EQ(2.f, local->WorldSize(local->GetParticles()[0]));
}

TEST_F(ParticleSystemTest, ColourAndSizeOverLifetime) {
  ParticleSystem* ps = Burst("Fade", 1, 1);
  ps->main.startColor = {1, 0.5f, 0, 1};
  ps->main.startSize = 2;
  ps->colorOverLifetime = {.enabled = true, .start = Color::White(), .end = {1, 1, 1, 0}};
  ps->sizeOverLifetime = {.enabled = true, .start = 1, .end = 0.5f};
  ps->Play();
  e.StepFrames(1);
  // Halfway through a 1 s life alpha has gone from 1 to 0.5 and the size factor from 1 to 0.75,
  // giving 2 * 0.75 = 1.5. The tolerance of 0.02 covers one frame, which shifts either value by
  // 1/60. Green stays at 0.5 because white leaves it unchanged.
  e.StepSeconds(0.5);
  const Particle& p = ps->GetParticles()[0];
  EXPECT_NEAR(0.5f, p.color.a, 0.02f);
  EXPECT_NEAR(0.5f, p.color.g, 1e-6f);
  EXPECT_NEAR(1.5f, p.size, 0.02f);
  EXPECT_EQ(ps->main.startColor, p.startColor);
}

TEST_F(ParticleSystemTest, PlayOnAwakeWaitsForTheFirstStepAndChildrenFollow) {
  SceneObject* o = e.GetScene().CreateObject("Effect");
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->main.playOnAwake = true;  // set after the component was added, as a builder does
  EXPECT_TRUE(ps->isStopped());
  e.StepFrames(1);
  EXPECT_TRUE(ps->isPlaying());

  ParticleSystem* parent = Burst("Bomb", 1, 1);
  ParticleSystem* child = Burst("Smoke", 1, 1, parent->GetSceneObject());
  parent->Play();
  EXPECT_TRUE(child->isPlaying());
  parent->Stop(false);
  EXPECT_TRUE(child->isPlaying()) << "withChildren false leaves the child alone";
  // The parent is already stopped, yet the call must still reach the child.
  parent->Stop();
  EXPECT_TRUE(child->isStopped());
}

}  // namespace
}  // namespace engine
