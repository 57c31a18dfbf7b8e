#pragma once
#include <cstdint>
#include <memory>

namespace KV {

// What an adapter has asked of one network ad, so that a callback which does not fit is
// recognised: a second "loaded" for one load, a close for an ad that was never shown, a reward
// delivered twice, anything for an ad that was replaced. Each network ad object gets a gate of
// its own, held by its handlers; a handler goes on only when its Take succeeds.
//
//   state      load()    loaded / failed   show()     opened / rewarded   closed / show failed
//   Idle       Loading   -                 -          -                   -
//   Loading    Loading   Loaded / Idle     -          -                   -
//   Loaded     Loading   -                 Showing    -                   -
//   Showing    Loading   -                 -          once each           Idle
class AdCallbackGate {
 public:
  enum class State { Idle, Loading, Loaded, Showing };

  // A fresh gate in `slot` for a new ad object; the old one stops answering, so nothing that
  // was in flight for the replaced ad (its callbacks, its load timeout) takes effect.
  static std::shared_ptr<AdCallbackGate> Renew(std::shared_ptr<AdCallbackGate>& slot) {
    if (slot) slot->state_ = State::Idle;
    slot = std::make_shared<AdCallbackGate>();
    return slot;
  }

  void Load() {
    state_ = State::Loading;
    opened_ = rewarded_ = false;
    ++loads_;
  }
  // Counts the loads, so a timer set for one load can tell whether it is still the current one.
  uint64_t Loads() const { return loads_; }
  void Show() {
    state_ = State::Showing;
    opened_ = rewarded_ = false;
  }
  // The load's answer: true once per load.
  bool TakeLoadAnswer() { return Move(State::Loading, State::Idle); }
  bool TakeLoaded() { return Move(State::Loading, State::Loaded); }
  bool TakeOpened() { return Once(opened_); }
  bool TakeRewarded() { return Once(rewarded_); }
  // The show's end (a close or a failure): true once per show.
  bool TakeShowEnd() { return Move(State::Showing, State::Idle); }
  State state() const { return state_; }
  bool Rewarded() const { return rewarded_; }

 private:
  bool Move(State from, State to) {
    if (state_ != from) return false;
    state_ = to;
    return true;
  }
  bool Once(bool& flag) {
    if (state_ != State::Showing || flag) return false;
    flag = true;
    return true;
  }

  State state_ = State::Idle;
  bool opened_ = false;
  bool rewarded_ = false;
  uint64_t loads_ = 0;
};

}  // namespace KV
