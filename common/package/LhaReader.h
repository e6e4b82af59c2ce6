#pragma once
// Reads LHA archives through libarchive, one member at a time. Member names are
// taken as CP932 (the archives' traditional charset) and handed out as UTF-8.
// Every archive is outside input: a damaged header or member raises EPackageError,
// and no member is read past the byte limit given.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

struct archive;

namespace nx {

// A package or archive that cannot be read; what() says why.
class EPackageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TLhaEntry {
  std::string name;  // as stored (UTF-8), may hold folder parts
  uint64_t size = 0;
};

class TLhaReader {
 public:
  static TLhaReader OpenFile(const std::filesystem::path& path);
  // Reads from memory the reader keeps for itself.
  static TLhaReader OpenMemory(std::string bytes);

  TLhaReader(TLhaReader&&) noexcept;
  TLhaReader& operator=(TLhaReader&&) noexcept;
  ~TLhaReader();

  // The next member's header; false at the end of the archive.
  bool Next(TLhaEntry& entry);
  // The current member's data (its CRC is checked by the reader); raises when it is
  // damaged or longer than max_bytes.
  std::string ReadData(uint64_t max_bytes);

 private:
  TLhaReader();
  struct State;
  std::unique_ptr<State> state_;
};

// The last part of a member name (after any '/' or '\\').
std::string BaseName(const std::string& name);
// ASCII letters compared without regard to case, other bytes exactly.
bool SameNameNoCase(const std::string& a, const std::string& b);
// A bare file name that can only land inside a folder: not empty, not "." or "..",
// no '/', '\\' or NUL.
bool IsBareFileName(const std::string& name);

}  // namespace nx
