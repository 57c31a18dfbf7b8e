#pragma once
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/ui/UIGraphics.h"

namespace engine {

class Graphic;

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

// Which kind of drawn graphic an item is. Every draw and every signature asks it of every item;
// a failed dynamic_cast compares type names, so each dynamic type is cast once and then known by
// the address of its type_info.
class GraphicKinds {
 public:
  enum class Kind : uint8_t { Other, Image, Text, RawImage };
  // After an answer of Image, Text or RawImage a static_cast to that class is sound.
  Kind Of(const Graphic& graphic);

 private:
  std::vector<std::pair<const std::type_info*, Kind>> known_;
};

// Everything one draw item shows: what, where, which colour, fill, sprite, text.
uint64_t ItemHash(const UIDrawItem& item, GraphicKinds& kinds);

}  // namespace engine
