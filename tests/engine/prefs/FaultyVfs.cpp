/*
 * SQLite's file calls pass through here to the platform's own layer, and chosen ones are answered
 * with an error code instead. Open puts a Wrapped header in front of the real handle; later calls
 * on that file arrive through kMethods and step over the header to the real methods. The fault
 * switches and the failure count are reached through gActive, which is set while an instance
 * lives; when it is null, calls just pass through.
 */
#include "tests/engine/prefs/FaultyVfs.h"

#include <sqlite3.h>

#include <cstddef>

namespace test_support {
namespace {

FaultyVfs* gActive = nullptr;
sqlite3_vfs* gReal = nullptr;
sqlite3_vfs gVfs{};

// Our file handle, with the real layer's own handle right behind it.
// SQLite hands out file handles aligned for a pointer (8 bytes), no more.
struct alignas(8) Wrapped {
  // Has to stay the first member: SQLite sees the whole handle as a sqlite3_file, and W casts that
  // pointer back.
  sqlite3_file base;
  // Limits failed reads to the main database file, so its journals are spared.
  bool database;
  // The real handle starts sizeof(Wrapped) bytes in. With 8-byte pointers that is 8 + 1 padded to
  // 16, so it keeps the 8-byte alignment.
  sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

Wrapped* W(sqlite3_file* f) { return reinterpret_cast<Wrapped*>(f); }
sqlite3_file* R(sqlite3_file* f) { return W(f)->Real(); }

int Inject(int code) {
  if (gActive) ++gActive->failuresInjected;
  return code;
}

int Close(sqlite3_file* f) { return R(f)->pMethods->xClose(R(f)); }
int Read(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
  // Each failure uses up one count: with failedReads at 1, the first database read fails and the
  // second goes through.
  if (gActive && W(f)->database && gActive->faults.failedReads > 0) {
    --gActive->faults.failedReads;
    return Inject(SQLITE_IOERR_READ);
  }
  return R(f)->pMethods->xRead(R(f), out, amount, offset);
}
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
  if (gActive && gActive->faults.diskFull) return Inject(SQLITE_FULL);
  return R(f)->pMethods->xWrite(R(f), data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return R(f)->pMethods->xTruncate(R(f), size); }
int Sync(sqlite3_file* f, int flags) { return R(f)->pMethods->xSync(R(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return R(f)->pMethods->xFileSize(R(f), size); }
int Lock(sqlite3_file* f, int level) { return R(f)->pMethods->xLock(R(f), level); }
int Unlock(sqlite3_file* f, int level) { return R(f)->pMethods->xUnlock(R(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return R(f)->pMethods->xCheckReservedLock(R(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return R(f)->pMethods->xFileControl(R(f), op, arg); }
int SectorSize(sqlite3_file* f) { return R(f)->pMethods->xSectorSize(R(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return R(f)->pMethods->xDeviceCharacteristics(R(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  if (gActive && (gActive->faults.sharedMemoryFails)) return Inject(SQLITE_IOERR_SHMOPEN);
  return R(f)->pMethods->xShmMap(R(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return R(f)->pMethods->xShmLock(R(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { R(f)->pMethods->xShmBarrier(R(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return R(f)->pMethods->xShmUnmap(R(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
  return R(f)->pMethods->xFetch(R(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) { return R(f)->pMethods->xUnfetch(R(f), offset, p); }

// Filled by position, in the order sqlite3_io_methods declares. Version 3 tells SQLite that the
// shared-memory and the Fetch/Unfetch slots are present.
const sqlite3_io_methods kMethods = {3,        Close,     Read,     Write,     Truncate,    Sync,
                                     FileSize, Lock,      Unlock,   CheckReservedLock, FileControl, SectorSize,
                                     DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch,
                                     Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  Wrapped* w = W(file);
  // SQLite calls xClose even after a failed open if pMethods is set, so it must be null before an
  // injected error returns.
  w->base.pMethods = nullptr;
  w->database = (flags & SQLITE_OPEN_MAIN_DB) != 0;
  if (gActive && name) {
    if (gActive->faults.journalCannotOpen && (flags & SQLITE_OPEN_WAL)) return Inject(SQLITE_CANTOPEN);
    int exists = 0;
    gReal->xAccess(gReal, name, SQLITE_ACCESS_EXISTS, &exists);
    // The create flag also comes with files that are already there; those still open.
    if (gActive->faults.nothingCreated && (flags & SQLITE_OPEN_CREATE) && !exists) return Inject(SQLITE_CANTOPEN);
  }
  const int rc = gReal->xOpen(gReal, name, w->Real(), flags, outFlags);
  // Follows the real handle and not rc: if a failed open leaves the real methods set, SQLite must
  // still be able to reach them through Close.
  if (w->Real()->pMethods) w->base.pMethods = &kMethods;
  return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) { return gReal->xDelete(gReal, name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return gReal->xAccess(gReal, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return gReal->xFullPathname(gReal, name, n, out);
}
int Randomness(sqlite3_vfs*, int n, char* out) { return gReal->xRandomness(gReal, n, out); }
int Sleep(sqlite3_vfs*, int micro) { return gReal->xSleep(gReal, micro); }
int CurrentTime(sqlite3_vfs*, double* out) { return gReal->xCurrentTime(gReal, out); }
int LastError(sqlite3_vfs*, int n, char* out) { return gReal->xGetLastError(gReal, n, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return gReal->xCurrentTimeInt64(gReal, out); }

}  // namespace

FaultyVfs::FaultyVfs() {
  sqlite3_initialize();
  // The default has to be fetched before gVfs is registered; afterwards this lookup would return
  // gVfs itself and forwarded calls would come back here without end.
  if (!gReal) gReal = sqlite3_vfs_find(nullptr);
  gVfs = {};
  gVfs.iVersion = 2;
  // SQLite allocates this many bytes per open file, so it must cover the header and the real
  // handle behind it.
  gVfs.szOsFile = static_cast<int>(sizeof(Wrapped)) + gReal->szOsFile;
  gVfs.mxPathname = gReal->mxPathname;
  gVfs.zName = "faulty";
  gVfs.xOpen = Open;
  gVfs.xDelete = Delete;
  gVfs.xAccess = Access;
  gVfs.xFullPathname = FullPathname;
  gVfs.xRandomness = Randomness;
  gVfs.xSleep = Sleep;
  gVfs.xCurrentTime = CurrentTime;
  gVfs.xGetLastError = LastError;
  gVfs.xCurrentTimeInt64 = CurrentTimeInt64;
  gActive = this;
  sqlite3_vfs_register(&gVfs, 1);
}

FaultyVfs::~FaultyVfs() {
  sqlite3_vfs_unregister(&gVfs);
  sqlite3_vfs_register(gReal, 1);
  gActive = nullptr;
}

}  // namespace test_support
