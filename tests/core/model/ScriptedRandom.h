#pragma once
#include <deque>

#include <gtest/gtest.h>

#include "core/model/RandomSource.h"

namespace tess::testing {

// Answers the queued values in order (each must lie in the asked range), then min.
class ScriptedRandom final : public RandomSource {
 public:
  ScriptedRandom(std::initializer_list<int> values) : values_(values) {}
  int Range(int min, int max) override {
    ++calls_;
    if (values_.empty()) return min;
    int v = values_.front();
    values_.pop_front();
    EXPECT_TRUE(max <= min ? v == min : (v >= min && v < max))
        << "scripted " << v << " outside [" << min << ", " << max << ")";
    return v;
  }
  int Calls() const { return calls_; }
  bool Spent() const { return values_.empty(); }

 private:
  std::deque<int> values_;
  int calls_ = 0;
};

}  // namespace tess::testing
