#include "engine/audio/sdl/SoftLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

SoftLimiter::SoftLimiter(int sampleRate)
    : release_(1.f - std::exp(-1.f / (kReleaseSeconds * static_cast<float>(std::max(sampleRate, 1))))) {}

void SoftLimiter::Process(float* samples, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const float x = samples[i] * kHeadroom;
    const float level = std::fabs(x);
    // The gain this sample needs; the running gain recovers towards 1 and never exceeds it.
    const float needed = level > kCeiling ? kCeiling / level : 1.f;
    gain_ += (1.f - gain_) * release_;
    gain_ = std::min(gain_, needed);
    samples[i] = std::clamp(x * gain_, -kCeiling, kCeiling);
  }
}

}  // namespace engine
