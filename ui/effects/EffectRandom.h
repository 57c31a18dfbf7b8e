#pragma once
#include <cstdint>

#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "engine/scene/SceneObject.h"

namespace tess {

// The draws of an effect's timing (a star's flight time and delay) come from a source of their
// own, seeded by the frame and where the effect starts: never the engine's seeded source, whose
// draws deal the pieces, so a seeded game deals the same whatever the effects draw.
inline engine::Random EffectRandom(const engine::SceneObject& object, int64_t frame) {
  const engine::Vec3 at = object.Position();
  uint64_t seed = static_cast<uint64_t>(frame) * 0x9E3779B97F4A7C15ULL;
  seed ^= static_cast<uint64_t>(static_cast<int64_t>(at.x * 1000)) * 0xC2B2AE3D27D4EB4FULL;
  seed ^= static_cast<uint64_t>(static_cast<int64_t>(at.y * 1000)) * 0x165667B19E3779F9ULL;
  return engine::Random(seed);
}

}  // namespace tess
