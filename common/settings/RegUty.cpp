#include "common/settings/RegUty.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>
#include <utility>

#include "common/settings/RegValue.h"

namespace fs = std::filesystem;

namespace {
constexpr int kBusyTimeoutMs = 5000;
constexpr int kRegDword = 4;

// A prepared statement released with its scope.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return stmt_; }
  explicit operator bool() const { return stmt_ != nullptr; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// Steps a statement; the busy timeout already waits, this only retries the rare
// busy result that SQLite returns at once to avoid a deadlock.
int Step(sqlite3_stmt* stmt) {
  int rc = SQLITE_BUSY;
  for (int attempt = 0; attempt < 50; ++attempt) {
    rc = sqlite3_step(stmt);
    if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) break;
    sqlite3_reset(stmt);
    usleep(20000);
  }
  return rc;
}

bool Exec(sqlite3* db, const char* sql) {
  for (int attempt = 0; attempt < 50; ++attempt) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) return false;
    usleep(20000);
  }
  return false;
}

// The store holds the user's settings only: a new file is private to its owner. An
// existing one is left as it is (a read-only file must still be read). False with
// the reason when there is no file and none can be made.
bool CreatePrivateFile(const fs::path& path, std::string& why) {
  std::error_code error;
  if (path.has_parent_path()) {
    fs::create_directories(path.parent_path(), error);
  }
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  if (errno == EEXIST) return true;  // a link is refused when it is opened
  why = std::strerror(errno);
  return false;
}

// A path as the file part of an SQLite URI: the characters that end or escape it
// are written as %XX.
std::string UriPath(const fs::path& path) {
  std::string out;
  for (const char c : path.string()) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof(escaped), "%%%02X", static_cast<unsigned char>(c));
      out += escaped;
    } else {
      out += c;
    }
  }
  return out;
}

bool IsDamage(int code) { return code == SQLITE_NOTADB || code == SQLITE_CORRUPT; }

// "YYYYMMDD-HHMMSS" of the local time now.
std::string DateStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &local);
  return text;
}

// Renames from to to unless to exists already.
bool RenameNoReplace(const fs::path& from, const fs::path& to) {
  return renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
}
}  // namespace

struct TRegUty::Row : TRegValueData {};

std::string RegistryMessage(const char* format, const std::string& name) {
  std::string text(format);
  const auto at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, name);
  return text;
}

fs::path TRegUty::DefaultPath() {
  if (const char* explicit_path = std::getenv("NAUTILEX_SETTINGS"); explicit_path && *explicit_path)
    return explicit_path;
  fs::path config;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
    config = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    config = fs::path(home) / ".config";
  } else {
    config = fs::temp_directory_path();
  }
  return config / "nautilex" / "settings.sqlite";
}

TRegUty::TRegUty(const fs::path& path) : path_(path) { Open(); }

void TRegUty::Open() {
  state_ = TState::Unavailable;
  problem_.clear();
  if (!CreatePrivateFile(path_, problem_)) return;
  // Read-write where the file allows it, read-only where it does not.
  int rc =
      sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
  const bool readOnly = rc == SQLITE_OK && sqlite3_db_readonly(db_, "main") == 1;
  TFinding finding = rc == SQLITE_OK ? Examine() : TFinding{sqlite3_errstr(rc), false};
  if (readOnly && !finding.problem.empty() && !finding.damaged) {
    // The journal's index cannot be made or written beside a read-only file (a
    // read-only folder, another user's index): read it as a file nobody changes.
    sqlite3_close(db_);
    db_ = nullptr;
    const std::string uri = "file:" + UriPath(path_) + "?immutable=1";
    rc = sqlite3_open_v2(uri.c_str(), &db_,
                         SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW, nullptr);
    finding = rc == SQLITE_OK ? Examine() : TFinding{sqlite3_errstr(rc), false};
  }
  if (finding.problem.empty()) {
    state_ = readOnly ? TState::ReadOnly : TState::Open;
    return;
  }
  sqlite3_close(db_);
  db_ = nullptr;
  problem_ = finding.problem;
  if (!finding.damaged) return;
  struct stat st {};
  inode_ = ::lstat(path_.c_str(), &st) == 0 ? st.st_ino : 0;
  state_ = TState::Damaged;
}

TRegUty::TFinding TRegUty::Examine() {
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  auto failed = [this] {
    return TFinding{sqlite3_errmsg(db_), IsDamage(sqlite3_errcode(db_) & 0xff)};
  };
  // Looked at before anything is written, so a damaged file is set aside as it was.
  {
    // Every page once: broken pages would otherwise surface one read at a time.
    Statement check(db_, "PRAGMA quick_check");
    if (!check || Step(check.get()) != SQLITE_ROW) return failed();
    const unsigned char* verdict = sqlite3_column_text(check.get(), 0);
    const std::string text = verdict ? reinterpret_cast<const char*>(verdict) : "";
    if (text != "ok") return {text.empty() ? "damaged" : text, true};
  }
  bool hasTable = false;
  {
    Statement table(db_,
                    "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'reg_values'");
    const int rc = table ? Step(table.get()) : SQLITE_ERROR;
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return failed();
    hasTable = rc == SQLITE_ROW;
  }
  if (hasTable) {
    // A table without the columns the programs read is not a store they can use (a
    // looser one, as another tool may make, still is).
    Statement read(db_, "SELECT type, data FROM reg_values WHERE key_path = ?1 AND name = ?2");
    if (!read) return {sqlite3_errmsg(db_), true};
  }
  if (sqlite3_db_readonly(db_, "main") == 1) {
    if (!hasTable) return {"no settings in it", false};  // read-only and never written
    return {};
  }
  if (!Exec(db_, "PRAGMA journal_mode=WAL") || !Exec(db_,
                                                     "CREATE TABLE IF NOT EXISTS reg_values ("
                                                     " key_path TEXT NOT NULL,"
                                                     " name TEXT NOT NULL COLLATE NOCASE,"
                                                     " type INTEGER NOT NULL,"
                                                     " data BLOB,"
                                                     " PRIMARY KEY (key_path, name))"))
    return failed();
  return {};
}

fs::path TRegUty::SetDamagedAside() {
  if (state_ != TState::Damaged) return {};
  // Only the file that was found damaged: another program may have replaced it since.
  struct stat st {};
  if (::lstat(path_.c_str(), &st) != 0 || st.st_ino != inode_) {
    problem_ = "the damaged file has been replaced meanwhile";
    return {};
  }
  const std::string stamp = path_.string() + ".damaged-" + DateStamp();
  fs::path aside = stamp;
  for (int n = 2; !RenameNoReplace(path_, aside); ++n) {
    if (errno != EEXIST || n > 99) {
      problem_ = std::string("cannot be moved aside: ") + std::strerror(errno);
      return {};
    }
    aside = stamp + "-" + std::to_string(n);
  }
  // Its journal goes with it, so that none of it reaches the fresh store; the
  // journal's index is made anew from the journal.
  for (const char* suffix : {"-wal", "-journal"}) {
    const fs::path journal = path_.string() + suffix;
    if (::lstat(journal.c_str(), &st) == 0) RenameNoReplace(journal, aside.string() + suffix);
  }
  std::error_code ec;
  fs::remove(path_.string() + "-shm", ec);
  Open();
  return aside;
}

TRegUty::~TRegUty() { sqlite3_close(db_); }

bool TRegUty::Fetch(const std::string& name, Row& row) {
  if (!db_) throw ERegistryError(RegistryMessage(kRegReadError, name));
  Statement stmt(db_, "SELECT type, data FROM reg_values WHERE key_path = ?1 AND name = ?2");
  if (!stmt) throw ERegistryError(RegistryMessage(kRegReadError, name));
  sqlite3_bind_text(stmt.get(), 1, kKeyPath, -1, SQLITE_STATIC);
  sqlite3_bind_text(stmt.get(), 2, name.c_str(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
  const int rc = Step(stmt.get());
  if (rc == SQLITE_DONE) return false;
  if (rc != SQLITE_ROW) throw ERegistryError(RegistryMessage(kRegReadError, name));
  row.type = sqlite3_column_int(stmt.get(), 0);
  const int storage = sqlite3_column_type(stmt.get(), 1);
  row.is_integer = storage == SQLITE_INTEGER;
  if (row.is_integer) {
    row.integer = sqlite3_column_int64(stmt.get(), 1);
  } else if (storage != SQLITE_NULL) {
    const void* data = sqlite3_column_blob(stmt.get(), 1);
    const int size = sqlite3_column_bytes(stmt.get(), 1);
    if (data && size > 0) row.bytes.assign(static_cast<const char*>(data), size);
  }
  return true;
}

std::string TRegUty::ReadString(const std::string& name) {
  if (!db_) return {};
  Row row;
  if (!Fetch(name, row)) return {};
  // A value without data reads as the empty string, whatever its type.
  if (!row.is_integer && row.bytes.empty()) return {};
  auto text = DecodeRegString(row);
  if (!text) throw ERegistryError(RegistryMessage(kRegTypeError, name));
  return *text;
}

int32_t TRegUty::ReadInteger(const std::string& name) {
  Row row;
  if (!Fetch(name, row)) throw ERegistryError(RegistryMessage(kRegReadError, name));
  auto number = DecodeRegDword(row);
  if (!number) throw ERegistryError(RegistryMessage(kRegTypeError, name));
  return *number;
}

bool TRegUty::ReadBool(const std::string& name) { return ReadInteger(name) != 0; }

bool TRegUty::ReadBoolOr(const std::string& name, bool fallback) noexcept {
  try {
    return ReadBool(name);
  } catch (const std::exception&) {
    return fallback;
  }
}

void TRegUty::Store(const std::string& name, ValueType type, const std::string& text,
                    uint32_t number) {
  if (!db_) throw ERegistryError(RegistryMessage(kRegWriteError, name));
  Statement stmt(db_,
                 "INSERT INTO reg_values (key_path, name, type, data) VALUES (?1, ?2, ?3, ?4)"
                 " ON CONFLICT (key_path, name) DO UPDATE SET type = excluded.type,"
                 " data = excluded.data");
  if (!stmt) throw ERegistryError(RegistryMessage(kRegWriteError, name));
  sqlite3_bind_text(stmt.get(), 1, kKeyPath, -1, SQLITE_STATIC);
  sqlite3_bind_text(stmt.get(), 2, name.c_str(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(stmt.get(), 3, static_cast<int>(type));
  if (type == ValueType::String)
    sqlite3_bind_blob(stmt.get(), 4, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  else
    sqlite3_bind_int64(stmt.get(), 4, number);
  if (Step(stmt.get()) != SQLITE_DONE) throw ERegistryError(RegistryMessage(kRegWriteError, name));
}

void TRegUty::WriteString(const std::string& name, const std::string& value) {
  Store(name, ValueType::String, value, 0);
}

void TRegUty::WriteInteger(const std::string& name, int32_t value) {
  Store(name, ValueType::DWord, {}, static_cast<uint32_t>(value));
}

void TRegUty::WriteBool(const std::string& name, bool value) { WriteInteger(name, value ? 1 : 0); }

bool TRegUty::ValueExists(const std::string& name) {
  if (!db_) return false;
  Row row;
  return Fetch(name, row);
}

std::vector<TRegUty::Value> TRegUty::List() {
  std::vector<Value> values;
  if (!db_) return values;
  Statement stmt(db_, "SELECT name FROM reg_values WHERE key_path = ?1 ORDER BY name");
  if (!stmt) return values;
  sqlite3_bind_text(stmt.get(), 1, kKeyPath, -1, SQLITE_STATIC);
  std::vector<std::string> names;
  while (Step(stmt.get()) == SQLITE_ROW) {
    // A store made by another program may hold a row without a name.
    if (const unsigned char* name = sqlite3_column_text(stmt.get(), 0))
      names.emplace_back(reinterpret_cast<const char*>(name));
  }
  for (const auto& name : names) {
    Row row;
    if (!Fetch(name, row)) continue;
    Value value{name, row.type == kRegDword ? ValueType::DWord : ValueType::String, {}, 0};
    try {
      if (value.type == ValueType::DWord)
        value.number = static_cast<uint32_t>(ReadInteger(name));
      else
        value.text = ReadString(name);
    } catch (const ERegistryError&) {
      continue;  // a malformed value is left out of the listing
    }
    values.push_back(std::move(value));
  }
  return values;
}

namespace {
std::unique_ptr<TRegUty>& CurrentStore() {
  static std::unique_ptr<TRegUty> store;
  return store;
}
}  // namespace

TRegUty& RegUty() {
  std::unique_ptr<TRegUty>& store = CurrentStore();
  if (!store) store = std::make_unique<TRegUty>(TRegUty::DefaultPath());
  return *store;
}

std::unique_ptr<TRegUty> SwapRegUty(std::unique_ptr<TRegUty> store) {
  std::swap(CurrentStore(), store);
  return store;
}
