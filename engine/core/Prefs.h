// Prefs: the preferences store, the game's only save.
//
// An SQLite database (prefs.db in the data folder). Reads and writes go to an
// in-memory copy; Flush writes the changed keys in one transaction, so a crash
// loses at most the unflushed writes and never damages what was flushed.
// Keys are exact: case and trailing blanks count ("Level " is its own key).
// A value read with another type than it was written with reads as the default.
// A damaged file (not SQLite, or a database of another layout) is moved aside
// (prefs.db.damaged-<time>) with a log line, and the store starts empty;
// nothing is ever silently deleted. A file another program holds locked is not
// damage: the open waits and tries again, and if the lock stays, the session
// plays on defaults without saving and the file is left as it is, to be read
// at the next launch. A folder or file that can't be written, or can't be
// read, is named once in the log; the game then plays on without saving.
// A flush the disk or a lock refuses keeps its changes pending for the next.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>

struct sqlite3;

namespace eng {

class PrefsStore {
 public:
  // How long one attempt waits for a lock another program holds, and how many
  // attempts the open makes before it gives up on saving this session.
  static constexpr int kLockWaitMs = 2000;
  static constexpr int kOpenAttempts = 3;

  // Opens (or creates) the database file; an empty path keeps it in memory only.
  explicit PrefsStore(std::string path, int lockWaitMs = kLockWaitMs);
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  int GetInt(const std::string& key, int def = 0) const;
  void SetInt(const std::string& key, int value);
  float GetFloat(const std::string& key, float def = 0.0f) const;
  void SetFloat(const std::string& key, float value);
  std::string GetString(const std::string& key, const std::string& def = "") const;
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  // Writes every change since the last flush in one transaction. Returns false
  // (and logs) when the disk refused it; the changes stay pending.
  bool Flush();
  // Spend and grant: runs `change`, in which something stored pays for
  // something granted (a key for an egg's prize, a spin for the wheel's, a win
  // for its coins and the level advance), and writes all of it in one flush,
  // so a kill leaves both or neither. Flushes asked for inside (a record's own
  // save, say) wait for the end; nested calls end with the outermost. Returns
  // what that flush returns.
  bool SpendAndGrant(const std::function<void()>& change);
  // True while a SpendAndGrant runs.
  bool granting() const { return granting_ > 0; }
  // Forgets the changes since the last flush (a crash would lose them too).
  void DropPending();
  // Number of changed keys waiting for a flush.
  size_t PendingCount() const { return dirty_.size(); }
  const std::string& path() const { return path_; }
  // Path the damaged file was moved to at open, or empty.
  const std::string& movedAside() const { return movedAside_; }
  // Why progress can't be saved this session (unwritable folder or file, a lock
  // that outlasted the open), or empty.
  const std::string& saveProblem() const { return saveProblem_; }
  // True while progress is not reaching the disk: a problem found at open, or
  // the last flush failed.
  bool savingFails() const { return !saveProblem_.empty() || flushFailing_; }
  // Flushes that failed this session, and why the last one did (empty if none did).
  int failedFlushes() const { return failedFlushes_; }
  const std::string& flushProblem() const { return flushProblem_; }

 private:
  using Value = std::variant<int64_t, double, std::string>;
  // What an open attempt found: a usable store, a file another program holds,
  // a file that is not SQLite or not ours, or a refusal (no access, no room).
  enum class Opened { Ok, Locked, Damaged, Refused };
  Opened Open(std::string* why);
  Opened Failed(std::string* why);  // names the connection's last error and sorts it
  void Close();
  void CannotSave(const std::string& what);
  bool Load();
  void Set(const std::string& key, Value v);

  std::string path_;
  std::string movedAside_;
  std::string saveProblem_;
  std::string flushProblem_;
  int lockWaitMs_ = kLockWaitMs;
  int failedFlushes_ = 0;
  bool flushFailing_ = false;  // the last flush failed and was reported
  int granting_ = 0;           // SpendAndGrant calls running
  sqlite3* db_ = nullptr;
  std::map<std::string, Value> values_;
  std::set<std::string> dirty_;    // changed or deleted keys
};

// The current world's store.
struct Prefs {
  static PrefsStore& Store();
  static int GetInt(const std::string& k, int def = 0) { return Store().GetInt(k, def); }
  static void SetInt(const std::string& k, int v) { Store().SetInt(k, v); }
  static float GetFloat(const std::string& k, float def = 0.0f) { return Store().GetFloat(k, def); }
  static void SetFloat(const std::string& k, float v) { Store().SetFloat(k, v); }
  static std::string GetString(const std::string& k, const std::string& def = "") {
    return Store().GetString(k, def);
  }
  static void SetString(const std::string& k, const std::string& v) { Store().SetString(k, v); }
  static bool HasKey(const std::string& k) { return Store().HasKey(k); }
  static void DeleteKey(const std::string& k) { Store().DeleteKey(k); }
  static bool Save() { return Store().Flush(); }
  static bool SpendAndGrant(const std::function<void()>& change) { return Store().SpendAndGrant(change); }
};

}  // namespace eng
