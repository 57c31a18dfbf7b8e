/*
 * Moves a damaged database aside in a temporary folder and checks what is left on disk. Each file
 * gets its own short text, so reading it back under the new name shows which file went where.
 */
#include "engine/platform/DamagedFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A missing file reads as empty text.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The database and its journal go together under one new name; the index goes; a second damaged
// file never takes the first one's place, even within the same second.
TEST(DamagedFileTest, TheFileAndItsJournalAreKeptUnderANameOfTheirOwn) {
  test_support::TempFolder folder("tess-aside");
  const std::string db = folder.File("prefs.db");
  Write(db, "first");
  Write(db + "-wal", "journal");
  Write(db + "-shm", "index");
  const std::string first = MoveDamagedFileAside(db);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(fs::path(first).filename().string().rfind("prefs.db.corrupt-", 0), 0u) << first;
  // The stamp changes with the clock, so only its length is compared.
  EXPECT_EQ(fs::path(first).filename().string().size(), std::string("prefs.db.corrupt-20261225-150000").size());
  EXPECT_EQ(Read(first), "first");
  EXPECT_EQ(Read(first + "-wal"), "journal");
  EXPECT_FALSE(fs::exists(db));
  EXPECT_FALSE(fs::exists(db + "-wal")) << "a journal left beside a fresh file would be replayed into it";
  EXPECT_FALSE(fs::exists(db + "-shm"));

  Write(db, "second");
  const std::string second = MoveDamagedFileAside(db);
  ASSERT_FALSE(second.empty());
  EXPECT_NE(second, first);
  // The two calls may fall in different seconds. Only when both got the same stamp does the second
  // name start with the first, and only then is the suffix known.
  if (second.rfind(first, 0) == 0) {
    EXPECT_EQ(second, first + "-2") << "the same second: the next free name";
  }
  EXPECT_EQ(Read(first), "first");
  EXPECT_EQ(Read(second), "second");
  EXPECT_FALSE(fs::exists(second + "-wal")) << "no journal, none made up";

  EXPECT_EQ(MoveDamagedFileAside(db), "") << "no file, nothing to move";
  // The three are the first file, its journal and the second file.
  EXPECT_EQ(folder.Matching("prefs.db").size(), 3u);
}

}  // namespace
}  // namespace engine
