#pragma once
#include <chrono>
#include <string>
#include <vector>

#include "tools/killtest/BotGame.h"
#include "tools/killtest/StoredGame.h"

namespace killtest {

// What an uninterrupted run of a game must leave on disk at each point: `start` before the first
// state line (the start-up over, no move made), then the reference's store after each line.
struct Expected {
  StoredGame start;
  ReferenceGame reference;
  // How long the uninterrupted driver took from each line to the next: gaps[0] from its start to
  // the first line, gaps[j] from line j to line j + 1.
  std::vector<std::chrono::microseconds> gaps;
  std::chrono::microseconds runTime{0};
};

// When a kill falls: `delay` after the driver printed line `afterLine` (0: after it started).
// Counting from a line, not from the start, keeps the kills spread over the whole game however
// fast the machine runs the driver at that moment.
struct KillMoment {
  int afterLine = 0;
  std::chrono::microseconds delay{0};
};

// One driver run of the game on a fresh data folder, SIGKILLed at `moment`.
struct KillRun {
  bool killed = false;   // false: it ended before the signal
  int linesSeen = 0;     // whole state lines it had printed
  StoredGame stored;     // the folder's store, opened afterwards as the next launch would
  std::string error;     // it could not be started, or stopped printing

  static KillRun Play(const std::string& driver, const BotGame& game, const std::string& folder,
                      KillMoment moment);
};

// The driver played uninterrupted, with its state lines and when each came, or with `--moves 0`
// (the start-up alone).
struct DriverRun {
  int exitCode = -1;
  std::vector<std::string> lines;
  std::vector<std::chrono::microseconds> lineTimes;  // since the start
  std::chrono::microseconds runTime{0};
  StoredGame stored;

  static DriverRun Play(const std::string& driver, const BotGame& game, const std::string& folder);
};

// Builds what the kills are judged against: the game played in this process, its start-up and
// whole run through the driver (whose state lines must be the reference's). Empty `error` when
// they agree.
struct Preparation {
  Expected expected;
  std::string error;

  static Preparation Make(const std::string& driver, const BotGame& game, const std::string& workFolder);
};

// The verdict on one kill: the store must hold the records of one point (board, tray, score,
// best score, energy, props and quest tallies together), no earlier than the last state line the
// driver printed (that move was committed) and no later than the next.
struct Verdict {
  bool whole = false;       // every move record from the same point
  bool lost = false;        // whole, but older than a line already printed
  int point = -1;           // the point it matched: 0 the start-up, i after line i
  std::string detail;       // for a failure: which records hold which point

  static Verdict Judge(const Expected& expected, const KillRun& run);
};

// A series of kills of one game on `jobs` kills at once. Each kill's moment is drawn from a
// generator seeded with `seed`: a line evenly among the game's (the start included), then a delay
// evenly over the time the uninterrupted run took from that line to the next.
struct KillTally {
  int kills = 0;
  int killed = 0;      // the others had ended before their signal
  int midGame = 0;     // killed after the first state line
  int mixed = 0;       // left records of different points on disk
  int lost = 0;        // left an older point than a line already printed
  std::vector<std::string> failures;  // one line per failed kill, at most `keepFailures`

  static KillTally Run(const std::string& driver, const BotGame& game, const Expected& expected,
                       const std::string& workFolder, int kills, uint64_t seed, int jobs = 1,
                       size_t keepFailures = 20);
};

}  // namespace killtest
