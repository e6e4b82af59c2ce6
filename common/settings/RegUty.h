#pragma once
// The settings store both programs share: one key ("\SOFTWARE\Kelpforge\Nautilex")
// of named values, kept in a SQLite file. Value names match without regard to case;
// strings are REG_SZ, whole numbers and flags REG_DWORD. The launcher writes the key
// before every battle; the battle program reads it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;

// A refused read or write; what() is the store's own message with the value name.
class ERegistryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TRegUty {
 public:
  enum class ValueType { String = 1 /* REG_SZ */, DWord = 4 /* REG_DWORD */ };

  struct Value {
    std::string name;
    ValueType type;
    std::string text;     // for String
    uint32_t number = 0;  // for DWord
  };

  static constexpr const char* kKeyPath = "\\SOFTWARE\\Kelpforge\\Nautilex";

  // What opening the file found.
  enum class TState {
    Open,         // read and written
    ReadOnly,     // the file (or its folder) may not be written: reads work, writes raise
    Damaged,      // not a settings store (not a database, broken pages, a foreign table)
    Unavailable,  // cannot be opened at all (no such folder, a link, no rights)
  };

  // Opens (creating when needed) the store at path. A store that cannot be opened
  // leaves the object usable: string reads give "", everything else raises.
  explicit TRegUty(const std::filesystem::path& path);
  ~TRegUty();
  TRegUty(const TRegUty&) = delete;
  TRegUty& operator=(const TRegUty&) = delete;

  // $NAUTILEX_SETTINGS, else $XDG_CONFIG_HOME/nautilex/settings.sqlite (~/.config/...).
  static std::filesystem::path DefaultPath();

  bool IsOpen() const { return db_ != nullptr; }
  const std::filesystem::path& Path() const { return path_; }
  TState State() const { return state_; }
  // Why the store is damaged or unavailable, in the database's words; "" otherwise.
  const std::string& Problem() const { return problem_; }

  // Moves a damaged store aside, beside itself, named with the date and time
  // ("settings.sqlite.damaged-20250131-142501", its journal with it), and opens a
  // fresh store in its place. Returns the damaged file's new path; empty when the
  // store is not damaged or the file could not be moved (Problem() then says why).
  std::filesystem::path SetDamagedAside();

  std::string ReadString(const std::string& name);  // absent or no data: ""
  int32_t ReadInteger(const std::string& name);     // absent: raises
  bool ReadBool(const std::string& name);           // non-zero is true
  // The flag, or fallback when it is absent or unreadable (optional settings).
  bool ReadBoolOr(const std::string& name, bool fallback) noexcept;
  void WriteString(const std::string& name, const std::string& value);
  void WriteInteger(const std::string& name, int32_t value);
  void WriteBool(const std::string& name, bool value);

  bool ValueExists(const std::string& name);
  std::vector<Value> List();  // every value of the key, by name

 private:
  struct Row;
  // Why an opened file cannot serve as the store ("" when it can), and whether
  // that is damage (rather than rights or a missing table in a read-only file).
  struct TFinding {
    std::string problem;
    bool damaged = false;
  };
  void Open();
  TFinding Examine();
  bool Fetch(const std::string& name, Row& row);
  void Store(const std::string& name, ValueType type, const std::string& text, uint32_t number);

  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  TState state_ = TState::Unavailable;
  std::string problem_;
  unsigned long long inode_ = 0;  // of the file found damaged, so only it is moved
};

// The program's one settings accessor, opened at DefaultPath() on first call.
TRegUty& RegUty();
// Makes the accessor answer from `store` from now on (a replay plays with a store of its
// own, made for it) and hands back the store it answered from until now, still open, so
// a reference taken to it earlier stays good; swap that one back in to return to it.
// The first call may hand back null (the accessor was not opened yet).
std::unique_ptr<TRegUty> SwapRegUty(std::unique_ptr<TRegUty> store);

// Formats the store's messages ("'%s' の取得に失敗しました" and the others).
std::string RegistryMessage(const char* format, const std::string& name);
inline constexpr const char* kRegTypeError = "'%s' のﾃﾞｰﾀ型が不正です";
inline constexpr const char* kRegReadError = "'%s' の取得に失敗しました";
inline constexpr const char* kRegWriteError = "'%s' の設定に失敗しました";
