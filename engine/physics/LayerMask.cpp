/*
 * Turns layer names into numbers and masks by asking the engine's Physics2D service.
 */
#include "engine/physics/LayerMask.h"

#include "engine/physics/Physics2D.h"
#include "engine/runtime/Engine.h"

namespace engine {

int LayerMask::GetMask(Engine& engine, std::initializer_list<std::string_view> layerNames) {
  int mask = 0;
  // An unknown name comes back as -1, for which Bit gives 0; layers 0 and 5 give 1 | 32 = 33.
  for (std::string_view name : layerNames) mask |= Bit(NameToLayer(engine, name));
  return mask;
}

int LayerMask::NameToLayer(Engine& engine, std::string_view layerName) {
  return engine.Get<Physics2D>().NameToLayer(layerName);
}

std::string LayerMask::LayerToName(Engine& engine, int layer) {
  return engine.Get<Physics2D>().LayerName(layer);
}

}  // namespace engine
