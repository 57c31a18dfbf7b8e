#pragma once
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "engine/resources/Sprite.h"

namespace engine {

// A number drawn uniformly between two bounds for each particle; one value when they agree.
struct MinMaxFloat {
  float min = 0, max = 0;
  constexpr MinMaxFloat() = default;
  constexpr MinMaxFloat(float value) : min(value), max(value) {}  // NOLINT: a constant reads as itself
  constexpr MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
  float Draw(Random& random) const { return min == max ? min : random.Range(min, max); }
  constexpr bool operator==(const MinMaxFloat&) const = default;
};

enum class ParticleSimulationSpace { Local, World };

struct ParticleMainModule {
  float duration = 5;  // seconds of one emission cycle
  bool loop = true;
  float startDelay = 0;
  MinMaxFloat startLifetime = 5;
  MinMaxFloat startSpeed = 5;   // world units per second
  MinMaxFloat startSize = 1;    // world units
  MinMaxFloat startRotation = 0;  // degrees
  Color startColor = Color::White();
  float gravityModifier = 0;  // times 9.81 world units per second squared, downwards
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  // Off by default: a template builder adds the component before it configures it, and nothing
  // should burst out of 64 board cells at start-up. When on, the system plays at the first step
  // after its object becomes active.
  bool playOnAwake = false;
  int maxParticles = 1000;
};

struct ParticleBurst {
  float time = 0;  // seconds into the cycle
  int count = 1;
  constexpr bool operator==(const ParticleBurst&) const = default;
};

struct ParticleEmissionModule {
  bool enabled = true;
  float rateOverTime = 10;  // particles per second
  std::vector<ParticleBurst> bursts;
  void SetBurst(int index, ParticleBurst burst) {
    if (index < 0) return;
    if (static_cast<size_t>(index) >= bursts.size()) bursts.resize(index + 1);
    bursts[index] = burst;
  }
};

enum class ParticleShapeType { Circle, Cone, Edge };

// Where particles are born and which way they fly, in the system's own frame (turned with it).
// With the shape off they are born at the origin and do not move on their own.
struct ParticleShapeModule {
  bool enabled = true;
  ParticleShapeType shapeType = ParticleShapeType::Cone;
  float radius = 1;
  float radiusThickness = 1;  // 0: born on the rim; 1: anywhere inside the circle
  float arc = 360;            // degrees of the circle used, from its +x axis
  float angle = 25;           // the cone's half-opening, degrees either side of +y
};

struct ParticleColorOverLifetimeModule {
  bool enabled = false;
  // Multiplies the start colour, blended from `start` at birth to `end` at death.
  Color start = Color::White();
  Color end = Color::White();
};

struct ParticleSizeOverLifetimeModule {
  bool enabled = false;
  float start = 1, end = 1;  // multipliers of the start size
};

enum class ParticleSheetMode { Grid, Sprites };
enum class ParticleSheetTimeMode { Lifetime, FPS };
enum class ParticleSheetAnimation { WholeSheet, SingleRow };
enum class ParticleSheetRowMode { Custom, Random };

// Texture-sheet animation: the picture of a particle is one tile of a sheet of numTilesX by
// numTilesY, read left to right, rows from the top. A single-row animation plays the tiles of
// one row, the row fixed (rowIndex) or drawn per particle.
struct ParticleTextureSheetAnimationModule {
  bool enabled = false;
  ParticleSheetMode mode = ParticleSheetMode::Grid;
  int numTilesX = 1, numTilesY = 1;
  ParticleSheetTimeMode timeMode = ParticleSheetTimeMode::Lifetime;
  ParticleSheetAnimation animation = ParticleSheetAnimation::WholeSheet;
  ParticleSheetRowMode rowMode = ParticleSheetRowMode::Custom;
  // Kept as set, so callers read back what they wrote; a row outside the sheet draws the
  // nearest row that exists.
  int rowIndex = 0;
  // The frame over one cycle runs linearly from frameOverTimeStart to frameOverTimeEnd, as
  // fractions of the frames of the animation.
  float frameOverTimeStart = 0, frameOverTimeEnd = 1;
  float startFrame = 0;  // tiles added to every frame
  int cycleCount = 1;    // cycles over a particle's life (Lifetime mode)
  float fps = 30;        // frames per second (FPS mode)
  std::vector<SpritePtr> sprites;  // Sprites mode: one sprite per frame
};

struct ParticleRendererModule {
  SpritePtr texture;  // the sheet (or the single picture) every particle draws
  int sortingOrder = 0;
};

// One live particle. Positions are in the simulation space (see ParticleSystem::WorldPosition).
struct Particle {
  Vec3 position{};
  Vec2 velocity{};
  Color startColor = Color::White();
  Color color = Color::White();  // current: the start colour through colour over lifetime
  float startSize = 1;
  float size = 1;                // current: the start size through size over lifetime
  float rotation = 0;            // degrees
  double age = 0;                // seconds since birth
  float startLifetime = 1;
  int sheetRow = 0;              // the row drawn for a random-row animation
  float NormalizedAge() const { return startLifetime > 0 ? Clamp01(static_cast<float>(age / startLifetime)) : 1.f; }
};

}  // namespace engine
