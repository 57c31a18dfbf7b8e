#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/player/BigData.h"
#include "data/player/DataQuestItem.h"
#include "data/player/DataStatisticsSave.h"
#include "data/player/DataUserSave.h"

namespace killtest {

// The records a game changes, as they stand on disk in a data folder: read through a connection
// of its own, so only what was committed shows. An absent record reads as the default the game's
// loader starts from; a record the loader would refuse is listed in `problems`.
struct StoredGame {
  tess::DataUserSave user;               // board, tray, score, best score, energy, props
  tess::BigData tallies;                 // the quest tallies
  std::vector<tess::DataQuestItem> quests;
  tess::DataStatisticsSave statistics;
  std::vector<std::string> problems;

  static StoredGame Read(const std::string& dataFolder);

  // One record by its store key, in its canonical text (members in declaration order).
  std::string RecordText(std::string_view key) const;
  // The keys of `keys` whose records differ between this and `other`.
  std::vector<std::string> Differences(const StoredGame& other, const std::vector<std::string>& keys) const;
  // The members of one record that differ between this and `other`.
  std::vector<std::string> DifferingMembers(std::string_view key, const StoredGame& other) const;
};

// The keys a move writes: board, tray, score, best score, energy, props and the quest tallies
// must always stand on disk as one move left them.
const std::vector<std::string>& MoveKeys();
// Every game record: the move's and the statistics.
const std::vector<std::string>& GameKeys();

// 64-bit FNV-1a: the same value on every machine and build, unlike std::hash.
uint64_t Fnv1a64(std::string_view text);
std::string Hex64(uint64_t value);

}  // namespace killtest
