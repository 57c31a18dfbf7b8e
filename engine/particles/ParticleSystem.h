#pragma once
#include <cstdint>
#include <vector>

#include "engine/base/Random.h"
#include "engine/particles/ParticleModules.h"
#include "engine/scene/Component.h"

namespace engine {

class Particles;

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

// A small 2-D emitter. The engine's Particles service steps every active system once a frame in
// the animation phase (after Update and routines, before LateUpdate), so what a game step starts
// is simulated and drawn in the same frame. Drawing reads the live particles, their tiles and
// world placement; nothing here draws.
//
// States: stopped -> Play -> playing (emitting while inside its duration, or forever when
// looping) -> a non-looping system whose duration is over and whose particles are all gone
// stops by itself. Stop ends emission and, by default, lets the live particles finish; Clear
// removes them. Deactivating the object stops and clears the system.
//
// The spread (directions, sizes, lifetimes drawn between bounds) comes from the system's own
// seeded source, never the engine's, so effects cannot shift a seeded game's deal.
class ParticleSystem : public Component {
 public:
  ~ParticleSystem() override;

  // `withChildren` applies the call to the systems on the objects below as well.
  void Play(bool withChildren = true);
  void Pause(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  // Stop, clear and play again from the start of the cycle.
  void Restart(bool withChildren = true);
  // Emits `count` particles now, playing or not.
  void Emit(int count);

  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return state_ == State::Stopped; }
  bool isEmitting() const;
  // Emitting or with particles still alive.
  bool IsAlive() const;
  // Seconds into the current cycle.
  float time() const { return static_cast<float>(time_); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& GetParticles() const { return particles_; }

  // --- for the renderer
  Vec3 WorldPosition(const Particle& p) const;
  float WorldSize(const Particle& p) const;
  // The tile of the sheet the particle shows now (0 when the animation is off).
  int TileIndex(const Particle& p) const;
  // That tile as a rectangle of the sheet in 0..1 units (origin bottom-left).
  Rect TileRect(const Particle& p) const;

  // Advances the system by dt seconds; the Particles service calls it once a frame.
  void Simulate(float dt);

  ParticleMainModule main;
  ParticleEmissionModule emission;
  ParticleShapeModule shape;
  ParticleColorOverLifetimeModule colorOverLifetime;
  ParticleSizeOverLifetimeModule sizeOverLifetime;
  ParticleTextureSheetAnimationModule textureSheetAnimation;
  ParticleRendererModule renderer;
  // Non-zero: every Play from stopped replays the same spread. Zero: a seed is taken from the
  // order in which systems were created, and each Play continues its stream.
  uint32_t randomSeed = 0;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Particles;
  enum class State { Stopped, Playing, Paused };

  template <class F>
  void ForSelfAndChildren(bool withChildren, F&& f);
  void PlaySelf();
  void StopSelf(ParticleStopBehavior behavior);
  void Age(double dt);
  void EmitOver(double from, double to);
  void EmitOne();
  void UpdateLook(Particle& p) const;
  int FrameCount() const;

  State state_ = State::Stopped;
  double time_ = 0;           // seconds since Play, less the start delay
  double emitCarry_ = 0;      // fractional particles owed by the rate
  bool autoPlayPending_ = false;
  std::vector<Particle> particles_;
  Random random_;
  uint64_t autoSeed_ = 0;
  Particles* registry_ = nullptr;
  size_t registryIndex_ = 0;
};

}  // namespace engine
