/*
 * Takes one snapshot of a finished game and reports it as analytics events and log lines. Gather
 * has to come first, since the other methods read only the copied fields and never go back to the
 * player's data. A best score or tally that changes after Gather is therefore not in the report.
 */
#include "core/dialogs/FailReport.h"

#include <string>

#include "data/player/DataQuest.h"
#include "data/player/DataStatistics.h"
#include "data/player/DataUser.h"
#include "engine/base/Log.h"
#include "core/dialogs/GameLinks.h"

namespace tess {

namespace {
void Send(const char* eventName, int value) { GameLinks::SendEvent(eventName, std::to_string(value)); }
}  // namespace

FailReport FailReport::Gather(int totalScore) {
  FailReport r;
  r.totalScore = totalScore;
  // A store that does not exist leaves its fields at their default of 0, so the report can still
  // be sent.
  if (auto* user = DataUser::Instance()) r.bestScore = user->GetBestScore();
  if (auto* quest = DataQuest::Instance()) {
    const BigData& big = quest->GetBigData();
    r.maxLevel = big.maxLevel;
    r.collectrotate = big.collectrotate;
    r.useRocket = big.useRocket;
    r.useBomb = big.useBomb;
    r.collectstar = big.collectstar;
    r.collectrocket = big.collectrocket;
    r.collectbomb = big.collectbomb;
  }
  if (auto* statistics = DataStatistics::Instance()) r.playTimes = statistics->playTimes();
  return r;
}

void FailReport::SendEvents() const {
  Send("GameStatistics_FailScore_Current", totalScore);
  Send("GameStatistics_FailScore_Best", bestScore);
  Send("GameStatistics_FailLevel_Best", maxLevel);
  // The rotations used are reported from the rotation tally, as the catalogue has always done.
  Send("UserBehavior_UseRotation", collectrotate);
  Send("UserBehavior_UseRocket", useRocket);
  Send("UserBehavior_UseBomb", useBomb);
  // Six stars make one rotation, and the integer division drops the remainder: 17 stars report 2.
  Send("UserBehavior_GetRotation", collectstar / 6);
  Send("UserBehavior_GetRocket", collectrocket);
  Send("UserBehavior_GetBomb", collectbomb);
}

void FailReport::WriteLog() const {
  engine::Log::Info("currentScore" + std::to_string(totalScore) + "bestScore = " + std::to_string(bestScore) +
                    "MaxLevel = " + std::to_string(maxLevel));
  engine::Log::Info("useRotate = " + std::to_string(collectrotate) + " useBomb = " + std::to_string(useBomb) +
                    " useRocket = " + std::to_string(useRocket));
  // Repeats the division by six from SendEvents; change both together, or the log and the events
  // disagree.
  engine::Log::Info("GetRotate = " + std::to_string(collectstar / 6) + " GetBomb = " + std::to_string(collectbomb) +
                    " GetRocket = " + std::to_string(collectrocket));
}

void FailReport::SendFirstFailScore() const {
  // Sends the stored best, not totalScore. Without statistics playTimes stays 0, so nothing is
  // sent.
  if (playTimes == 1) Send("GameStatistics_FailScore_First", bestScore);
}

}  // namespace tess
