#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Engine;

// A set of layers (0..31), one bit per layer, as the hit tests take it. Layer names live in the
// engine's Physics2D service, so two engines can name their layers apart.
struct LayerMask {
  static constexpr int kLayerCount = 32;
  static constexpr int kEverything = -1;
  static constexpr int kNothing = 0;

  // The bit of one layer; none for a layer outside 0..31.
  static constexpr int Bit(int layer) {
    return layer >= 0 && layer < kLayerCount ? static_cast<int>(1u << static_cast<unsigned>(layer)) : 0;
  }
  static constexpr bool Contains(int mask, int layer) { return (mask & Bit(layer)) != 0; }

  // The mask of the named layers; an unknown name adds nothing.
  static int GetMask(Engine& engine, std::initializer_list<std::string_view> layerNames);
  // The layer of that name, or -1.
  static int NameToLayer(Engine& engine, std::string_view layerName);
  // The name of a layer, or "" for an unnamed one.
  static std::string LayerToName(Engine& engine, int layer);

  int value = kEverything;
  constexpr operator int() const { return value; }  // NOLINT: a mask reads as its bits
};

}  // namespace engine
