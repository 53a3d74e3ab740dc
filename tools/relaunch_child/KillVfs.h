// KillVfs: an SQLite file layer over the platform's own, for the kill test's
// child game. It counts every operation that changes a file on disk (write,
// truncate, sync, delete), can end the process with SIGKILL just before the
// K-th one or call back before each one (so a kill lands inside a flush, between two of its disk writes),
// and reports the end of every write transaction on the main database, the
// moment the flush's data is on disk.
#pragma once

#include <cstdint>
#include <functional>

namespace relaunch {

class KillVfs {
 public:
  // Puts the layer in front of the default file layer; every database opened
  // after this goes through it. Call once, before the game opens its store.
  static void Install();
  // Ends the process with SIGKILL before the `op`-th disk-changing operation
  // (1-based; 0 never).
  static void KillBeforeOp(uint64_t op);
  // Called before every disk-changing operation, with its number (1-based).
  static void BeforeEachOp(std::function<void(uint64_t)> fn);
  // Disk-changing operations so far.
  static uint64_t Ops();
  // Called after a write transaction on a main database has ended and its lock
  // is released (a commit is on disk by then).
  static void OnTransactionEnd(std::function<void()> fn);
};

}  // namespace relaunch
