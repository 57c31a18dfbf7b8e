#pragma once
#include <cstddef>

namespace engine {

// The mixer's last stage. Every effect is mastered to peak near full scale and effects overlap
// freely (a line clear plays the drop, the clear and a star at once), so the plain sum clips.
// The limiter first lowers the whole mix by a fixed headroom, so that one effect alone passes
// untouched, then rides a gain that drops at once to keep any peak at the ceiling and recovers
// smoothly (no clicks, no pumping on single sounds). The output never leaves [-ceiling, ceiling].
class SoftLimiter {
 public:
  static constexpr float kHeadroom = 0.7071f;  // -3 dB on the sum
  static constexpr float kCeiling = 0.89f;     // -1 dBFS, room for the device's own conversion
  static constexpr float kReleaseSeconds = 0.08f;

  explicit SoftLimiter(int sampleRate);

  // Limits `count` interleaved samples in place (any channel count: the gain is shared).
  void Process(float* samples, size_t count);
  float Gain() const { return gain_; }

 private:
  float release_;  // per-sample step of the gain back towards 1
  float gain_ = 1;
};

}  // namespace engine
