#include "common/settings/RegUty.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <system_error>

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

// The store holds the user's settings only: the file is private to its owner.
bool CreatePrivateFile(const fs::path& path) {
  std::error_code error;
  if (path.has_parent_path()) {
    fs::create_directories(path.parent_path(), error);
  }
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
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

TRegUty::TRegUty(const fs::path& path) : path_(path) {
  if (!CreatePrivateFile(path)) return;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr) !=
      SQLITE_OK) {
    sqlite3_close(db);
    return;
  }
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  const bool ready =
      Exec(db, "PRAGMA journal_mode=WAL") && Exec(db,
                                                  "CREATE TABLE IF NOT EXISTS reg_values ("
                                                  " key_path TEXT NOT NULL,"
                                                  " name TEXT NOT NULL COLLATE NOCASE,"
                                                  " type INTEGER NOT NULL,"
                                                  " data BLOB,"
                                                  " PRIMARY KEY (key_path, name))");
  if (!ready) {
    sqlite3_close(db);
    return;
  }
  db_ = db;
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

TRegUty& RegUty() {
  static TRegUty instance(TRegUty::DefaultPath());
  return instance;
}
