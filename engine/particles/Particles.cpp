#include "engine/particles/Particles.h"

#include <algorithm>

#include "engine/particles/ParticleSystem.h"

namespace engine {

Particles::Particles(Engine& /*engine*/) {}

Particles::~Particles() {
  for (ParticleSystem* s : systems_) s->registry_ = nullptr;
}

void Particles::Register(ParticleSystem* system) {
  if (system->registry_ == this) return;
  system->registry_ = this;
  system->registryIndex_ = systems_.size();
  systems_.push_back(system);
}

void Particles::Unregister(ParticleSystem* system) {
  if (system->registry_ != this) return;
  const size_t index = system->registryIndex_;
  systems_[index] = systems_.back();
  systems_[index]->registryIndex_ = index;
  systems_.pop_back();
  system->registry_ = nullptr;
}

uint64_t Particles::NextSeed() {
  // splitmix64 of the creation count: well-spread seeds from a plain counter.
  uint64_t z = ++created_ * 0x9e3779b97f4a7c15ULL;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

void Particles::OnTweens(float dt) {
  // Simulating runs no game code, so the list cannot change under the walk.
  for (ParticleSystem* s : systems_) s->Simulate(dt);
}

bool Particles::Busy() const {
  return std::any_of(systems_.begin(), systems_.end(), [](const ParticleSystem* s) { return s->IsAlive(); });
}

int Particles::LiveParticleCount() const {
  int n = 0;
  for (const ParticleSystem* s : systems_) n += s->particleCount();
  return n;
}

}  // namespace engine
