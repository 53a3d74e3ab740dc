#include "tools/relaunch_child/KillVfs.h"

#include <sqlite3.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

namespace relaunch {

namespace {

// The platform's file layer, which does the work.
sqlite3_vfs* g_real = nullptr;
// Ours, registered as the default.
sqlite3_vfs g_vfs;
// Disk-changing operations so far.
uint64_t g_ops = 0;
// The operation to die before (0: none).
uint64_t g_killAt = 0;
// Told when a write transaction has ended.
std::function<void()> g_onEnd;
// Told before each disk-changing operation.
std::function<void(uint64_t)> g_beforeOp;

// One open file: our methods in front, the platform's file right behind.
struct File {
  // What SQLite sees: our methods.
  sqlite3_file base;
  // The database itself (its locks tell where a transaction ends), not a journal.
  bool mainDb;
  // A lock of RESERVED or more was taken since the last release.
  bool wrote;
  // The platform's file, stored right after this one.
  sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

// Counts a disk-changing operation and dies before it when it is the chosen one.
void Count() {
  ++g_ops;
  if (g_killAt != 0 && g_ops == g_killAt) raise(SIGKILL);
  if (g_beforeOp) g_beforeOp(g_ops);
}

int Close(sqlite3_file* f) { return Of(f)->real()->pMethods->xClose(Of(f)->real()); }
int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
  return Of(f)->real()->pMethods->xRead(Of(f)->real(), buf, n, off);
}
int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
  Count();
  return Of(f)->real()->pMethods->xWrite(Of(f)->real(), buf, n, off);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  Count();
  return Of(f)->real()->pMethods->xTruncate(Of(f)->real(), size);
}
int Sync(sqlite3_file* f, int flags) {
  Count();
  return Of(f)->real()->pMethods->xSync(Of(f)->real(), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Of(f)->real()->pMethods->xFileSize(Of(f)->real(), size); }
int Lock(sqlite3_file* f, int level) {
  int rc = Of(f)->real()->pMethods->xLock(Of(f)->real(), level);
  if (rc == SQLITE_OK && level >= SQLITE_LOCK_RESERVED) Of(f)->wrote = true;
  return rc;
}
int Unlock(sqlite3_file* f, int level) {
  int rc = Of(f)->real()->pMethods->xUnlock(Of(f)->real(), level);
  File* file = Of(f);
  if (rc == SQLITE_OK && level <= SQLITE_LOCK_SHARED && file->wrote) {
    file->wrote = false;
    if (file->mainDb && g_onEnd) g_onEnd();
  }
  return rc;
}
int CheckReservedLock(sqlite3_file* f, int* out) {
  return Of(f)->real()->pMethods->xCheckReservedLock(Of(f)->real(), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
  return Of(f)->real()->pMethods->xFileControl(Of(f)->real(), op, arg);
}
int SectorSize(sqlite3_file* f) { return Of(f)->real()->pMethods->xSectorSize(Of(f)->real()); }
int DeviceCharacteristics(sqlite3_file* f) {
  return Of(f)->real()->pMethods->xDeviceCharacteristics(Of(f)->real());
}

// Version 1: no shared memory (the store keeps a rollback journal) and no memory mapping.
const sqlite3_io_methods kMethods = {1,        Close,      Read,        Write,
                                     Truncate, Sync,       FileSize,    Lock,
                                     Unlock,   CheckReservedLock, FileControl, SectorSize,
                                     DeviceCharacteristics, nullptr, nullptr, nullptr,
                                     nullptr,  nullptr,    nullptr};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  File* file = Of(f);
  std::memset(file, 0, sizeof(File));
  int rc = g_real->xOpen(g_real, name, file->real(), flags, outFlags);
  // The platform's file must be closed through its own methods even when the open failed.
  if (file->real()->pMethods) file->base.pMethods = &kMethods;
  file->mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
  return rc;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
  Count();
  return g_real->xDelete(g_real, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return g_real->xAccess(g_real, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return g_real->xFullPathname(g_real, name, n, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return g_real->xDlOpen(g_real, name); }
void DlError(sqlite3_vfs*, int n, char* msg) { g_real->xDlError(g_real, n, msg); }
void (*DlSym(sqlite3_vfs*, void* h, const char* sym))(void) { return g_real->xDlSym(g_real, h, sym); }
void DlClose(sqlite3_vfs*, void* h) { g_real->xDlClose(g_real, h); }
int Randomness(sqlite3_vfs*, int n, char* out) { return g_real->xRandomness(g_real, n, out); }
int Sleep(sqlite3_vfs*, int us) { return g_real->xSleep(g_real, us); }
int CurrentTime(sqlite3_vfs*, double* out) { return g_real->xCurrentTime(g_real, out); }
int GetLastError(sqlite3_vfs*, int n, char* out) { return g_real->xGetLastError(g_real, n, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return g_real->xCurrentTimeInt64(g_real, out); }

}  // namespace

void KillVfs::Install() {
  if (g_real) return;
  g_real = sqlite3_vfs_find(nullptr);
  if (!g_real) std::abort();
  g_vfs = sqlite3_vfs{};
  g_vfs.iVersion = 2;
  g_vfs.szOsFile = static_cast<int>(sizeof(File)) + g_real->szOsFile;
  g_vfs.mxPathname = g_real->mxPathname;
  g_vfs.zName = "killvfs";
  g_vfs.xOpen = Open;
  g_vfs.xDelete = Delete;
  g_vfs.xAccess = Access;
  g_vfs.xFullPathname = FullPathname;
  g_vfs.xDlOpen = DlOpen;
  g_vfs.xDlError = DlError;
  g_vfs.xDlSym = DlSym;
  g_vfs.xDlClose = DlClose;
  g_vfs.xRandomness = Randomness;
  g_vfs.xSleep = Sleep;
  g_vfs.xCurrentTime = CurrentTime;
  g_vfs.xGetLastError = GetLastError;
  g_vfs.xCurrentTimeInt64 = CurrentTimeInt64;
  if (sqlite3_vfs_register(&g_vfs, 1) != SQLITE_OK) std::abort();
}

void KillVfs::KillBeforeOp(uint64_t op) { g_killAt = op; }

uint64_t KillVfs::Ops() { return g_ops; }

void KillVfs::BeforeEachOp(std::function<void(uint64_t)> fn) { g_beforeOp = std::move(fn); }

void KillVfs::OnTransactionEnd(std::function<void()> fn) { g_onEnd = std::move(fn); }

}  // namespace relaunch
