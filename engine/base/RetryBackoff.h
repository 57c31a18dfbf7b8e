#pragma once
#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"

namespace engine {

// Waits between retries of a failing network call: doubling from `first` seconds up to `most`,
// each wait drawn at random from its upper half, so many devices that lost the same server do not
// come back to it in step. A success starts the doubling again.
class RetryBackoff {
 public:
  RetryBackoff(double first, double most) : first_(first), most_(most) {}

  // The wait after one more failure.
  double NextDelay(Random& random) {
    const double ceiling = std::min(most_, first_ * std::pow(2.0, std::min(failures_, 30)));
    ++failures_;
    return ceiling * (0.5 + 0.5 * random.Value());
  }
  void Reset() { failures_ = 0; }
  int Failures() const { return failures_; }

 private:
  double first_;
  double most_;
  int failures_ = 0;
};

}  // namespace engine
