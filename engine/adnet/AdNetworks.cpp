/*
 * Hands out the three ad networks, building a simulated one on first request unless one was
 * installed before.
 */
#include "engine/adnet/AdNetworks.h"

#include "engine/adnet/sim/SimAdWorld.h"
#include "engine/adnet/sim/SimNetworkA.h"
#include "engine/adnet/sim/SimNetworkB.h"
#include "engine/adnet/sim/SimNetworkC.h"
#include "engine/runtime/Engine.h"

namespace engine::adnet {

AdNetworks::AdNetworks(Engine& engine) : engine_(engine) {}

AdNetworks::~AdNetworks() = default;

NetworkA& AdNetworks::A() {
  // Only an empty slot is filled, so a network from SetA is kept; calling SetA later destroys the
  // old one and leaves earlier references dangling.
  if (!a_) a_ = std::make_unique<SimNetworkA>(engine_.Get<SimAdWorld>());
  return *a_;
}

NetworkB& AdNetworks::B() {
  if (!b_) b_ = std::make_unique<SimNetworkB>(engine_.Get<SimAdWorld>());
  return *b_;
}

NetworkC& AdNetworks::C() {
  if (!c_) c_ = std::make_unique<SimNetworkC>(engine_.Get<SimAdWorld>());
  return *c_;
}

}  // namespace engine::adnet
