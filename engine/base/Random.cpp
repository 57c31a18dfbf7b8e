/*
 * Expands one 64-bit seed into four state words and derives integers and floats from them. Both
 * Range overloads and Value draw through Next, so adding or removing a draw shifts the sequence
 * for every later caller in a seeded run.
 */
#include "engine/base/Random.h"

namespace engine {
namespace {
// k must lie in 1..63, since a shift by 64 is undefined.
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
  for (auto& s : s_) {
    seed += 0x9e3779b97f4a7c15ULL;
    uint64_t z = seed;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    s = z ^ (z >> 31);
  }
}

uint64_t Random::Next() {
  const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

int Random::Range(int min, int max) {
  // An empty range returns without drawing, so the sequence does not advance.
  if (max <= min) return min;
  // Lemire's multiply-shift with rejection: unbiased for any span of a 32-bit range.
  const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
  // This is 2^32 mod span, computed in 32 bits. For span 6 it is 4, so products whose low half is
  // below 4 are drawn again.
  const uint32_t threshold = static_cast<uint32_t>(0u - span) % span;
  while (true) {
    const uint64_t m = (Next() >> 32) * span;
    if (static_cast<uint32_t>(m) >= threshold) return static_cast<int>(min + static_cast<int64_t>(m >> 32));
  }
}

// Keeps 24 bits, which a float holds exactly; the largest result is 16777215/16777216, still below
// 1.
float Random::Value() { return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f); }

float Random::Range(float min, float max) {
  if (max <= min) return min;
  float v = min + (max - min) * Value();
  return v < max ? v : min;  // rounding can reach max; the contract is [min, max)
}

}  // namespace engine
