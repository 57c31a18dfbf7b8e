#pragma once
#include <cstdint>
#include <vector>

#include "engine/runtime/EngineService.h"

namespace engine {

class Engine;
class ParticleSystem;

// Steps every active particle system once a frame (the animation phase) and tells the shell
// whether any particle is in flight.
class Particles : public EngineService {
 public:
  explicit Particles(Engine& engine);
  ~Particles() override;

  void OnTweens(float dt) override;
  bool Busy() const override;

  int ActiveSystemCount() const { return static_cast<int>(systems_.size()); }
  int LiveParticleCount() const;

 private:
  friend class ParticleSystem;
  void Register(ParticleSystem* system);
  void Unregister(ParticleSystem* system);
  uint64_t NextSeed();

  std::vector<ParticleSystem*> systems_;
  uint64_t created_ = 0;
};

}  // namespace engine
