#pragma once
#include <string>

namespace engine {

// Moves a damaged database file out of the way so a fresh one can take its place, keeping it for
// support: `path` becomes `<path>.corrupt-YYYYMMDD-HHMMSS` (UTC; `-2`, `-3`, ... when that name
// is taken, by the file or by its journal), its `-wal` journal goes with it (left beside a fresh
// file it would be replayed into it; removed if it cannot be moved) and its `-shm` index is
// removed. The new name, or empty when there was no file or it could not be renamed. The store
// and the event log both call it, and only once SQLite itself has called the file damaged.
std::string MoveDamagedFileAside(const std::string& path);

// The name a file set aside for support takes: `<path>.<why>-YYYYMMDD-HHMMSS` (UTC), or with
// `-2`, `-3`, ... when that is taken by a file or by its journal.
std::string AsideName(const std::string& path, const std::string& why);

}  // namespace engine
