/*
 * Holds the running counts that DataQuest feeds, serialises them through one key list and checks
 * them for negative values.
 */
#pragma once
#include <string>

namespace tess {

// Tallies of the game in progress (collect*, use*, mFinishCurrentlevel) and all-time maxima.
struct BigData {
  int collectstar = 0;
  int collectscore = 0;
  int collectrotate = 0;
  int collectrocket = 0;
  int collectbomb = 0;
  int maxStar = 0;
  int maxScore = 0;
  int maxRotate = 0;
  int maxLevel = 0;
  int useRocket = 0;
  int useBomb = 0;
  bool mFinishCurrentlevel = false;

  // R can be a const or a mutable record, so one key list can serve both directions. The keys are
  // literals, so renaming a member leaves its stored key alone.
  template <class R, class V>
  static void Fields(R& r, V& v) {
    v.Field("collectstar", r.collectstar);
    v.Field("collectscore", r.collectscore);
    v.Field("collectrotate", r.collectrotate);
    v.Field("collectrocket", r.collectrocket);
    v.Field("collectbomb", r.collectbomb);
    v.Field("maxStar", r.maxStar);
    v.Field("maxScore", r.maxScore);
    v.Field("maxRotate", r.maxRotate);
    v.Field("maxLevel", r.maxLevel);
    v.Field("useRocket", r.useRocket);
    v.Field("useBomb", r.useBomb);
    v.Field("mFinishCurrentlevel", r.mFinishCurrentlevel);
  }

  // Zero passes; the first negative count fails the whole record. The reason is written only on
  // failure.
  bool Validate(std::string& why) const {
    for (int n : {collectstar, collectscore, collectrotate, collectrocket, collectbomb, maxStar, maxScore,
                  maxRotate, maxLevel, useRocket, useBomb})
      if (n < 0) {
        why = "a tally is negative";
        return false;
      }
    return true;
  }
};

}  // namespace tess
