#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/ui/UIGraphics.h"

namespace engine {

// FNV-1a fed value by value: the Renderer's signature of a picture and a backend's record of
// what its kept layer holds both come from it.
struct DrawHash {
  uint64_t value = 1469598103934665603ULL;

  void Bytes(const void* data, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) value = (value ^ b[i]) * 1099511628211ULL;
  }
  template <class T>
  void Mix(const T& v) {
    Bytes(&v, sizeof v);
  }
};

// Everything one draw item shows: what, where, which colour, fill, sprite, text.
uint64_t ItemHash(const UIDrawItem& item);

}  // namespace engine
