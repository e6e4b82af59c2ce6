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
  bool Fetch(const std::string& name, Row& row);
  void Store(const std::string& name, ValueType type, const std::string& text, uint32_t number);

  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
};

// The program's one settings accessor, opened at DefaultPath() on first call.
TRegUty& RegUty();

// Formats the store's messages ("'%s' の取得に失敗しました" and the others).
std::string RegistryMessage(const char* format, const std::string& name);
inline constexpr const char* kRegTypeError = "'%s' のﾃﾞｰﾀ型が不正です";
inline constexpr const char* kRegReadError = "'%s' の取得に失敗しました";
inline constexpr const char* kRegWriteError = "'%s' の設定に失敗しました";
