/*
 * Holds the play counters and the rated flag with their stored keys, and checks that the counters
 * are in range.
 */
#pragma once
#include <string>

namespace tess {

struct DataStatisticsSave {
  bool isRated = false;
  int playtimes = 0;
  int wintimes = 0;
  int apptimes = 0;

  template <class R, class V>
  static void Fields(R& r, V& v) {
    v.Field("isRated", r.isRated);
    v.Field("playtimes", r.playtimes);
    v.Field("wintimes", r.wintimes);
    v.Field("apptimes", r.apptimes);
  }

  // Zero is valid; one negative counter rejects the whole record.
  bool Validate(std::string& why) const {
    if (playtimes < 0 || wintimes < 0 || apptimes < 0) {
      why = "a counter is negative";
      return false;
    }
    return true;
  }
};

}  // namespace tess
