#pragma once
#include <cstdint>

namespace tess {

// A tray piece's turn state; each turn adds one, wrapping from A270 to A0.
enum class ROTATION : int32_t { NONE = -1, A0 = 0, A90 = 1, A180 = 2, A270 = 3, COUNT = 4 };

// Degrees about the axis out of the screen; negative turns clockwise.
constexpr float RotationAngle(ROTATION r) {
  switch (r) {
    case ROTATION::A90: return -90.f;
    case ROTATION::A180: return 180.f;
    case ROTATION::A270: return 90.f;
    default: return 0.f;
  }
}

constexpr ROTATION NextRotation(ROTATION r) {
  int v = static_cast<int>(r);
  if (v < 0 || v >= 4) return ROTATION::A90;  // an unknown state turns as if it were A0
  return static_cast<ROTATION>((v + 1) % 4);
}

}  // namespace tess
