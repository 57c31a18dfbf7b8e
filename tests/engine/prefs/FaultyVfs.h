#pragma once

namespace test_support {

// The faults a store meets on a real device, injected where SQLite touches files: while one of
// these lives it is SQLite's default file layer, passing everything to the real one except the
// failures asked for in `faults` (which a test may change at any time). One at a time.
class FaultyVfs {
 public:
  struct Faults {
    int failedReads = 0;             // the next reads of the database file fail (EIO), one each
    bool diskFull = false;           // every write to any file fails (ENOSPC)
    bool journalCannotOpen = false;  // the -wal file cannot be opened or created (EACCES)
    bool sharedMemoryFails = false;  // the -shm index cannot be opened or mapped
    bool nothingCreated = false;     // no file that does not exist yet can be made (a read-only folder)
  };

  FaultyVfs();
  ~FaultyVfs();
  FaultyVfs(const FaultyVfs&) = delete;
  FaultyVfs& operator=(const FaultyVfs&) = delete;

  Faults faults;
  int failuresInjected = 0;
};

}  // namespace test_support
