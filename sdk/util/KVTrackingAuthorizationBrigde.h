#pragma once
#include "engine/base/Callback.h"

namespace KV {

// The tracking-permission prompt exists on another platform only: here the request does
// nothing and the callback is never called.
class KVTrackingAuthorizationBrigde {
 public:
  static void ReqIDFA(engine::Callback<int> /*callback*/) {}
};

}  // namespace KV
