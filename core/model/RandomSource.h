#pragma once
#include "engine/base/Random.h"

namespace tess {

// Uniform integers in [min, max); min when max <= min. The deal draws through this so tests can
// script the draws and a seeded run deals the same pieces.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual int Range(int min, int max) = 0;
};

// The engine's seeded generator behind the interface.
class EngineRandomSource final : public RandomSource {
 public:
  explicit EngineRandomSource(engine::Random& random) : random_(random) {}
  int Range(int min, int max) override { return random_.Range(min, max); }

 private:
  engine::Random& random_;
};

}  // namespace tess
