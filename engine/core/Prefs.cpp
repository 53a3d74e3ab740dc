#include "engine/core/Prefs.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace eng {

namespace fs = std::filesystem;

namespace {
constexpr int kInt = 0, kFloat = 1, kText = 2;
}  // namespace

PrefsStore& Prefs::Store() { return World::Current().prefs(); }

PrefsStore::PrefsStore(std::string path, int lockWaitMs) : path_(std::move(path)), lockWaitMs_(lockWaitMs) {
  if (path_.empty()) return;
  std::error_code ec;
  const bool existed = fs::exists(path_, ec);
  std::string why;
  Opened got = Open(&why);
  // A backup tool, a database browser or a second copy of the game in a flush:
  // wait for it rather than take its lock for damage.
  for (int attempt = 1; got == Opened::Locked && attempt < kOpenAttempts; ++attempt) {
    if (attempt == 1) Log::Warning(Str("preferences file ", path_, " is locked by another program (", why, "); waiting"));
    Close();
    why.clear();
    got = Open(&why);
  }
  if (got == Opened::Ok) return;
  Close();
  const std::string folder = fs::path(path_).parent_path().string();
  if (got == Opened::Locked) {
    CannotSave(Str("preferences file ", path_, " stays locked by another program (", why,
                   "); it is left as it is and read at the next launch, and this session starts on defaults"));
    return;
  }
  if (!existed) {
    // Nothing was there to be damaged: the folder itself refuses the file.
    CannotSave(Str("the data folder ", folder, " can't be written (", why, ")"));
    return;
  }
  if (got == Opened::Refused) {
    CannotSave(Str("preferences file ", path_, " can't be opened (", why, "); it is left as it is"));
    return;
  }
  // Keep the damaged file for a human to look at and start on defaults.
  const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
  std::string aside = path_ + ".damaged-" + std::to_string(stamp);
  for (int i = 1; fs::exists(aside, ec); ++i) aside = path_ + ".damaged-" + std::to_string(stamp) + "-" + std::to_string(i);
  std::error_code moved;
  fs::rename(path_, aside, moved);
  if (moved) {
    CannotSave(Str("preferences file ", path_, " is damaged (", why, ") and could not be moved aside (",
                   moved.message(), ")"));
    return;
  }
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    if (fs::exists(path_ + suffix, ec)) fs::rename(path_ + suffix, aside + suffix, ec);
  }
  movedAside_ = aside;
  Log::Error(Str("preferences file was damaged (", why, "); moved aside to ", aside, "; starting with defaults"));
  std::string again;
  if (Open(&again) != Opened::Ok) {
    Close();
    CannotSave(Str("a fresh preferences file can't be made in ", folder, " (", again, ")"));
  }
}

PrefsStore::~PrefsStore() {
  if (db_) sqlite3_close(db_);
}

void PrefsStore::Close() {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  values_.clear();
}

void PrefsStore::CannotSave(const std::string& what) {
  saveProblem_ = what;
  Log::Error(Str(what, "; progress can't be saved this session"));
}

namespace {
// Runs statements without logging; the caller names the one failure.
bool Quiet(sqlite3* db, const char* sql, std::string* why) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) == SQLITE_OK) return true;
  *why = err ? err : sqlite3_errmsg(db);
  sqlite3_free(err);
  return false;
}

// The columns of our table, in order; anything else is another program's file.
// Error: the database could not be asked (its error is on the connection).
enum class Layout { Ours, Foreign, Error };
Layout LayoutOf(sqlite3* db, std::string* why) {
  sqlite3_stmt* st = nullptr;
  std::vector<std::string> columns;
  if (sqlite3_prepare_v2(db, "PRAGMA table_info(prefs);", -1, &st, nullptr) != SQLITE_OK) return Layout::Error;
  int step = SQLITE_ROW;
  while ((step = sqlite3_step(st)) == SQLITE_ROW) {
    const unsigned char* n = sqlite3_column_text(st, 1);
    columns.emplace_back(n ? reinterpret_cast<const char*>(n) : "");
  }
  sqlite3_finalize(st);
  if (step != SQLITE_DONE) return Layout::Error;
  if (!columns.empty()) {
    if (columns == std::vector<std::string>{"key", "type", "value"}) return Layout::Ours;
    *why = "its prefs table has another layout";
    return Layout::Foreign;
  }
  int objects = -1;
  if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master;", -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW)
    objects = sqlite3_column_int(st, 0);
  sqlite3_finalize(st);
  if (objects < 0) return Layout::Error;
  if (objects > 0) {
    *why = "a database of another program: it has no prefs table";
    return Layout::Foreign;
  }
  return Layout::Ours;
}
}  // namespace

PrefsStore::Opened PrefsStore::Failed(std::string* why) {
  if (why->empty()) *why = sqlite3_errmsg(db_);
  switch (sqlite3_errcode(db_) & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Opened::Locked;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return Opened::Damaged;
    default: return Opened::Refused;  // no access, no room, an I/O error: the file itself may be fine
  }
}

PrefsStore::Opened PrefsStore::Open(std::string* why) {
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    if (!db_) {
      *why = "out of memory";
      return Opened::Refused;
    }
    return Failed(why);
  }
  sqlite3_busy_timeout(db_, lockWaitMs_);
  sqlite3_stmt* check = nullptr;
  // The full check: a file whose rows are out of key order passes the quick one,
  // yet a replaced key would then read back as its old value.
  if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check;", -1, &check, nullptr) != SQLITE_OK) return Failed(why);
  if (sqlite3_step(check) != SQLITE_ROW) {
    sqlite3_finalize(check);
    return Failed(why);
  }
  const unsigned char* verdict = sqlite3_column_text(check, 0);
  const std::string found = verdict ? reinterpret_cast<const char*>(verdict) : "";
  sqlite3_finalize(check);
  if (found != "ok") {
    *why = found.empty() ? "its integrity check failed" : found;
    return Opened::Damaged;
  }
  switch (LayoutOf(db_, why)) {
    case Layout::Ours: break;
    case Layout::Foreign: return Opened::Damaged;
    case Layout::Error: return Failed(why);
  }
  if (sqlite3_db_readonly(db_, "main") == 1) {
    // Readable but not writable: keep the progress on screen, say once it won't be kept.
    if (!Load()) return Failed(why);
    CannotSave(Str("preferences file ", path_, " is read-only"));
    return Opened::Ok;
  }
  // A rollback journal with full sync: a flush either lands whole or not at all.
  if (!Quiet(db_, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", why)) return Failed(why);
  if (!Quiet(db_, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                  "value) WITHOUT ROWID;", why))
    return Failed(why);
  if (!Load()) return Failed(why);
  return Opened::Ok;
}

bool PrefsStore::Load() {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs;", -1, &st, nullptr) != SQLITE_OK) return false;
  int step = SQLITE_ROW;
  while ((step = sqlite3_step(st)) == SQLITE_ROW) {
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                    static_cast<size_t>(sqlite3_column_bytes(st, 0)));
    switch (sqlite3_column_int(st, 1)) {
      case kInt: values_[key] = static_cast<int64_t>(sqlite3_column_int64(st, 2)); break;
      case kFloat: values_[key] = sqlite3_column_double(st, 2); break;
      default: {
        const unsigned char* t = sqlite3_column_text(st, 2);
        values_[key] = std::string(t ? reinterpret_cast<const char*>(t) : "",
                                   static_cast<size_t>(sqlite3_column_bytes(st, 2)));
      }
    }
  }
  sqlite3_finalize(st);
  return step == SQLITE_DONE;
}

int PrefsStore::GetInt(const std::string& key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end() || !std::holds_alternative<int64_t>(it->second)) return def;
  return static_cast<int>(std::get<int64_t>(it->second));
}
void PrefsStore::SetInt(const std::string& key, int value) { Set(key, static_cast<int64_t>(value)); }

float PrefsStore::GetFloat(const std::string& key, float def) const {
  auto it = values_.find(key);
  if (it == values_.end() || !std::holds_alternative<double>(it->second)) return def;
  return static_cast<float>(std::get<double>(it->second));
}
void PrefsStore::SetFloat(const std::string& key, float value) { Set(key, static_cast<double>(value)); }

std::string PrefsStore::GetString(const std::string& key, const std::string& def) const {
  auto it = values_.find(key);
  if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return def;
  return std::get<std::string>(it->second);
}
void PrefsStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

bool PrefsStore::HasKey(const std::string& key) const { return values_.count(key) > 0; }

void PrefsStore::DeleteKey(const std::string& key) {
  if (values_.erase(key)) dirty_.insert(key);
}

void PrefsStore::Set(const std::string& key, Value v) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == v) return;
  values_[key] = std::move(v);
  dirty_.insert(key);
}

void PrefsStore::DropPending() {
  if (dirty_.empty()) return;
  values_.clear();
  dirty_.clear();
  if (db_) Load();
}

bool PrefsStore::SpendAndGrant(const std::function<void()>& change) {
  struct Depth {
    int& n;
    explicit Depth(int& d) : n(d) { ++n; }
    ~Depth() { --n; }
  };
  {
    Depth inside(granting_);
    if (change) change();
  }
  return granting_ > 0 || Flush();
}

bool PrefsStore::Flush() {
  // Inside a spend and grant: its end writes this too, with the rest.
  if (granting_ > 0) return true;
  if (dirty_.empty()) return true;
  if (!db_ || !saveProblem_.empty()) {
    dirty_.clear();  // nowhere to write: in memory only, or told once at open
    return path_.empty();
  }
  // The same refusal would repeat every flush: say it once, naming the folder.
  auto refused = [this](int code, const std::string& error) {
    const bool locked = code == SQLITE_BUSY || code == SQLITE_LOCKED;
    flushProblem_ = locked ? Str(path_, " is locked by another program (", error, ")")
                           : Str("writing ", path_, " in ", fs::path(path_).parent_path().string(), " failed (", error,
                                 ")");
    ++failedFlushes_;
    if (!flushFailing_)
      Log::Error(Str("progress can't be saved: ", flushProblem_, "; the changes stay pending",
                     locked ? " and are written once it is free" : ""));
    flushFailing_ = true;
    // While another program holds the file, later flushes only look and
    // don't stall the game for the whole wait each time (some flush every frame).
    sqlite3_busy_timeout(db_, locked ? 0 : lockWaitMs_);
    return false;
  };
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) != SQLITE_OK)
    return refused(sqlite3_errcode(db_) & 0xff, sqlite3_errmsg(db_));
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* del = nullptr;
  bool ok = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?, ?, ?);", -1, &put,
                               nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?;", -1, &del, nullptr) == SQLITE_OK;
  for (auto k = dirty_.begin(); ok && k != dirty_.end(); ++k) {
    auto it = values_.find(*k);
    sqlite3_stmt* st = it == values_.end() ? del : put;
    sqlite3_reset(st);
    sqlite3_bind_text(st, 1, k->data(), static_cast<int>(k->size()), SQLITE_TRANSIENT);
    if (st == put) {
      const Value& v = it->second;
      if (auto* i = std::get_if<int64_t>(&v)) {
        sqlite3_bind_int(st, 2, kInt);
        sqlite3_bind_int64(st, 3, *i);
      } else if (auto* f = std::get_if<double>(&v)) {
        sqlite3_bind_int(st, 2, kFloat);
        sqlite3_bind_double(st, 3, *f);
      } else {
        const std::string& s = std::get<std::string>(v);
        sqlite3_bind_int(st, 2, kText);
        sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
      }
    }
    ok = sqlite3_step(st) == SQLITE_DONE;
  }
  int code = ok ? SQLITE_OK : sqlite3_errcode(db_) & 0xff;
  std::string error = ok ? "" : sqlite3_errmsg(db_);
  sqlite3_finalize(put);
  sqlite3_finalize(del);
  if (ok && sqlite3_exec(db_, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK) {
    ok = false;
    code = sqlite3_errcode(db_) & 0xff;
    error = sqlite3_errmsg(db_);
  }
  if (!ok) {
    sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
    return refused(code, error);
  }
  if (flushFailing_) {
    Log::Info(Str("preferences saved again to ", path_));
    sqlite3_busy_timeout(db_, lockWaitMs_);
  }
  flushFailing_ = false;
  dirty_.clear();
  return true;
}

}  // namespace eng
