#pragma once
#include <memory>

#include "engine/adnet/NetworkA.h"
#include "engine/adnet/NetworkB.h"
#include "engine/adnet/NetworkC.h"
#include "engine/runtime/EngineService.h"

namespace engine {
class Engine;
}

namespace engine::adnet {

class SimAdWorld;

// The three ad network SDKs of this engine. Unless a platform installs real ones (SetA, SetB,
// SetC before the first use), each is the simulated network of engine/adnet/sim, driven by the
// engine's SimAdWorld.
//
// Reached as engine.Get<AdNetworks>().
class AdNetworks : public EngineService {
 public:
  explicit AdNetworks(Engine& engine);
  ~AdNetworks() override;

  NetworkA& A();
  NetworkB& B();
  NetworkC& C();

  void SetA(std::unique_ptr<NetworkA> network) { a_ = std::move(network); }
  void SetB(std::unique_ptr<NetworkB> network) { b_ = std::move(network); }
  void SetC(std::unique_ptr<NetworkC> network) { c_ = std::move(network); }

 private:
  Engine& engine_;
  std::unique_ptr<NetworkA> a_;
  std::unique_ptr<NetworkB> b_;
  std::unique_ptr<NetworkC> c_;
};

}  // namespace engine::adnet
