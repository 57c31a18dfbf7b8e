#pragma once

namespace tess {

// The figures of a finished game that the game-over screen and the pause dialog's retry report:
// the score, the best, the level and the tallies of props and rotations.
struct FailReport {
  int totalScore = 0;
  int bestScore = 0;
  int maxLevel = 0;
  int collectrotate = 0;
  int useRocket = 0;
  int useBomb = 0;
  int collectstar = 0;
  int collectrocket = 0;
  int collectbomb = 0;
  int playTimes = 0;

  // Reads the best score, the game's tallies and the play count from the player's data.
  static FailReport Gather(int totalScore);

  // The nine game events, each with its decimal value.
  void SendEvents() const;
  // The three debug lines beside them.
  void WriteLog() const;
  // "GameStatistics_FailScore_First" with the best score, only for the player's first game.
  void SendFirstFailScore() const;
};

}  // namespace tess
