/*
 * Puts a SQLite VFS in front of the default one that can pretend the disk is full. Opening a file
 * places our small header before the real VFS's file object; later calls on it pass through our
 * method table to the real methods, and only writes and truncations are counted and can be
 * refused. All state is in one global, shared by the callbacks and the FullDiskVfs object, so only
 * one such object may exist at a time. It must be created before the database is opened and
 * outlive every connection that uses it.
 */
#include "tests/engine/prefs/FullDiskVfs.h"

#include <cstring>
#include <stdexcept>

namespace {

// Global because SQLite keeps pointers to the VFS and its method table, whose addresses must stay
// valid while registered.
struct State {
  sqlite3_vfs vfs{};
  sqlite3_vfs* real = nullptr;
  sqlite3_io_methods methods{};
  bool full = false;
  int writeCalls = 0;
};
State gState;

// Our file: the base SQLite sees, followed by the real VFS's file.
struct File {
  // Must remain the first member: SQLite handles the file through a pointer to this base, and of()
  // casts it back.
  sqlite3_file base;
  // The real file starts directly behind this struct, in the extra room asked for through
  // szOsFile.
  sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
File* of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
const sqlite3_io_methods* realMethods(sqlite3_file* f) { return of(f)->real()->pMethods; }

int fileClose(sqlite3_file* f) { return realMethods(f)->xClose(of(f)->real()); }
int fileRead(sqlite3_file* f, void* out, int n, sqlite3_int64 at) { return realMethods(f)->xRead(of(f)->real(), out, n, at); }
// Counted before the check, so refused attempts show up in writeCalls too. A refused write leaves
// the real file untouched.
int fileWrite(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
  ++gState.writeCalls;
  if (gState.full) return SQLITE_FULL;
  return realMethods(f)->xWrite(of(f)->real(), in, n, at);
}
// Treated like a write, both in the count and in the refusal.
int fileTruncate(sqlite3_file* f, sqlite3_int64 size) {
  ++gState.writeCalls;
  if (gState.full) return SQLITE_FULL;
  return realMethods(f)->xTruncate(of(f)->real(), size);
}
// Syncs, reads and locks still work on a full disk, so data already stored remains readable.
int fileSync(sqlite3_file* f, int flags) { return realMethods(f)->xSync(of(f)->real(), flags); }
int fileSize(sqlite3_file* f, sqlite3_int64* size) { return realMethods(f)->xFileSize(of(f)->real(), size); }
int fileLock(sqlite3_file* f, int level) { return realMethods(f)->xLock(of(f)->real(), level); }
int fileUnlock(sqlite3_file* f, int level) { return realMethods(f)->xUnlock(of(f)->real(), level); }
int fileCheckLock(sqlite3_file* f, int* out) { return realMethods(f)->xCheckReservedLock(of(f)->real(), out); }
int fileControl(sqlite3_file* f, int op, void* arg) { return realMethods(f)->xFileControl(of(f)->real(), op, arg); }
int fileSectorSize(sqlite3_file* f) { return realMethods(f)->xSectorSize(of(f)->real()); }
int fileDevice(sqlite3_file* f) { return realMethods(f)->xDeviceCharacteristics(of(f)->real()); }
// Shared memory is neither counted nor limited by the full flag.
int fileShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  return realMethods(f)->xShmMap(of(f)->real(), page, size, extend, out);
}
int fileShmLock(sqlite3_file* f, int offset, int n, int flags) { return realMethods(f)->xShmLock(of(f)->real(), offset, n, flags); }
void fileShmBarrier(sqlite3_file* f) { realMethods(f)->xShmBarrier(of(f)->real()); }
int fileShmUnmap(sqlite3_file* f, int deleteFlag) { return realMethods(f)->xShmUnmap(of(f)->real(), deleteFlag); }

int vfsOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  File* file = of(f);
  // Clears our header only. Whether the open succeeded is read from the real file's pMethods,
  // which a VFS must set even when its open fails.
  std::memset(file, 0, sizeof(File));
  const int rc = gState.real->xOpen(gState.real, name, file->real(), flags, outFlags);
  // Without methods SQLite does not close the file, so only an opened one gets ours.
  file->base.pMethods = file->real()->pMethods ? &gState.methods : nullptr;
  return rc;
}
// Like the calls below, hands over the real VFS instead of the one received, because its functions
// expect their own object.
int vfsDelete(sqlite3_vfs*, const char* name, int syncDir) { return gState.real->xDelete(gState.real, name, syncDir); }
int vfsAccess(sqlite3_vfs*, const char* name, int flags, int* out) { return gState.real->xAccess(gState.real, name, flags, out); }
int vfsFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return gState.real->xFullPathname(gState.real, name, n, out);
}
int vfsRandomness(sqlite3_vfs*, int n, char* out) { return gState.real->xRandomness(gState.real, n, out); }
int vfsSleep(sqlite3_vfs*, int micros) { return gState.real->xSleep(gState.real, micros); }
int vfsCurrentTime(sqlite3_vfs*, double* out) { return gState.real->xCurrentTime(gState.real, out); }
int vfsLastError(sqlite3_vfs*, int n, char* out) { return gState.real->xGetLastError(gState.real, n, out); }
int vfsCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return gState.real->xCurrentTimeInt64(gState.real, out); }

}  // namespace

FullDiskVfs::FullDiskVfs() {
  // Drops the full flag and the write count left by an earlier instance.
  gState = State{};
  // Has to run before our own registration; afterwards the default would be this VFS, and the
  // calls would forward to themselves.
  gState.real = sqlite3_vfs_find(nullptr);
  if (!gState.real) throw std::runtime_error("no default SQLite VFS");
  sqlite3_vfs& v = gState.vfs;
  v.iVersion = 2;
  // SQLite allocates this many bytes per file, so it must cover both our header and the real file
  // object.
  v.szOsFile = static_cast<int>(sizeof(File)) + gState.real->szOsFile;
  v.mxPathname = gState.real->mxPathname;
  v.zName = "washday-full-disk";
  v.xOpen = vfsOpen;
  v.xDelete = vfsDelete;
  v.xAccess = vfsAccess;
  v.xFullPathname = vfsFullPathname;
  v.xRandomness = vfsRandomness;
  v.xSleep = vfsSleep;
  v.xCurrentTime = vfsCurrentTime;
  v.xGetLastError = vfsLastError;
  v.xCurrentTimeInt64 = vfsCurrentTimeInt64;
  sqlite3_io_methods& m = gState.methods;
  // Version 2: the WAL's shared-memory calls, no memory-mapped reads.
  m.iVersion = 2;
  m.xClose = fileClose;
  m.xRead = fileRead;
  m.xWrite = fileWrite;
  m.xTruncate = fileTruncate;
  m.xSync = fileSync;
  m.xFileSize = fileSize;
  m.xLock = fileLock;
  m.xUnlock = fileUnlock;
  m.xCheckReservedLock = fileCheckLock;
  m.xFileControl = fileControl;
  m.xSectorSize = fileSectorSize;
  m.xDeviceCharacteristics = fileDevice;
  m.xShmMap = fileShmMap;
  m.xShmLock = fileShmLock;
  m.xShmBarrier = fileShmBarrier;
  m.xShmUnmap = fileShmUnmap;
  // The 1 makes this the default, so databases opened without naming a VFS go through it.
  sqlite3_vfs_register(&gState.vfs, 1);
}

FullDiskVfs::~FullDiskVfs() {
  sqlite3_vfs_unregister(&gState.vfs);
  // Makes the real VFS the default again for whatever opens a database next.
  sqlite3_vfs_register(gState.real, 1);
}

// Also affects files that are already open, from their next write or truncation on.
void FullDiskVfs::setFull(bool full) { gState.full = full; }

int FullDiskVfs::writeCalls() const { return gState.writeCalls; }
