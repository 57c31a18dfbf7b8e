#pragma once
#include <memory>
#include <ostream>

namespace tess {

// A counter that lives in the game's record once it is bound there, and in its owner until then
// (a prop button or a tray standing alone in a test). It reads and writes like an int, so the
// components keep their fields while the game record holds the truth.
class BoundInt {
 public:
  BoundInt() = default;
  BoundInt(const BoundInt&) = delete;
  BoundInt& operator=(const BoundInt&) = delete;

  // From now on reads and writes go to `target`, a member of what `holder` keeps alive (so the
  // counter stays valid whichever of its owner and the record goes first); what the owner held
  // until then is dropped.
  void Bind(std::shared_ptr<void> holder, int& target) {
    holder_ = std::move(holder);
    at_ = &target;
  }
  bool Bound() const { return at_ != &own_; }

  operator int() const { return *at_; }
  BoundInt& operator=(int value) {
    *at_ = value;
    return *this;
  }
  BoundInt& operator+=(int value) {
    *at_ += value;
    return *this;
  }
  BoundInt& operator-=(int value) {
    *at_ -= value;
    return *this;
  }
  BoundInt& operator++() {
    ++*at_;
    return *this;
  }
  int operator++(int) { return (*at_)++; }

  friend std::ostream& operator<<(std::ostream& out, const BoundInt& value) { return out << static_cast<int>(value); }

 private:
  int own_ = 0;
  int* at_ = &own_;
  std::shared_ptr<void> holder_;
};

}  // namespace tess
