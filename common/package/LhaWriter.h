#pragma once
// Writes LHA archives with level-2 headers: each member stored ("-lh0-") or
// compressed ("-lh5-", 8 KiB window), with the CRC-16/ARC of its data and of its
// header. Names are stored flat, as given. The archive is built in memory (game
// packages are a few megabytes) and ends with the 0 byte that closes every LHA file.
#include <cstdint>
#include <string>
#include <string_view>

namespace nx {

class TLhaWriter {
 public:
  enum class Method { Stored, Lh5 };

  // Every member gets this modification time (seconds since 1970, UTC) unless told
  // otherwise, so the same files always give the same archive bytes.
  explicit TLhaWriter(uint32_t mtime = 946684800 /* 2000-01-01 */) : mtime_(mtime) {}

  // Adds one member. The name must be non-empty, at most 1024 bytes, without '/' or
  // '\\'; data at most 4 GiB - 1. Raises std::invalid_argument otherwise.
  // Lh5 falls back to stored when compression would not make the member smaller.
  void Add(std::string_view name, std::string_view data, Method method = Method::Lh5);

  // The archive so far followed by its end mark.
  std::string Finish() const { return bytes_ + std::string(1, '\0'); }

 private:
  std::string bytes_;
  uint32_t mtime_;
};

}  // namespace nx
