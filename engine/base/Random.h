#pragma once
#include <cstdint>

namespace engine {

// The engine's one seeded random source (xoshiro256**, seeded through splitmix64), so a seeded
// run deals the same pieces on every machine and standard library.
class Random {
 public:
  explicit Random(uint64_t seed = 0x7e55a21e5eedULL) { Seed(seed); }
  void Seed(uint64_t seed);

  // A uniform integer in [min, max); answers min when max <= min.
  int Range(int min, int max);
  // A uniform float in [min, max); answers min when max <= min.
  float Range(float min, float max);
  // A uniform float in [0, 1).
  float Value();
  uint64_t Next();

 private:
  uint64_t s_[4];
};

}  // namespace engine
