#include "battle/replay/ContentHash.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "common/files/FileLookup.h"

namespace nx {

namespace {

void EnsureSodium() {
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw std::runtime_error("libsodium could not be initialised");
}

// Closes a descriptor when it goes.
struct TFd {
  int fd;
  ~TFd() {
    if (fd >= 0) close(fd);
  }
};

}  // namespace

void replay::Blake2b(const uint8_t* data, size_t size, uint8_t* out, size_t outSize) {
  EnsureSodium();
  crypto_generichash(out, outSize, data, size, nullptr, 0);
}

std::optional<TContentHash> HashFile(const std::filesystem::path& path) {
  EnsureSodium();
  // Non-blocking, so a pipe in the file's place cannot hold the open; only a regular
  // file is read.
  TFd file{open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
  if (file.fd < 0) return std::nullopt;
  struct stat info {};
  if (fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  crypto_generichash_state state;
  crypto_generichash_init(&state, nullptr, 0, replay::kHashSize);
  uint8_t buffer[64 << 10];
  for (;;) {
    const ssize_t got = read(file.fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    crypto_generichash_update(&state, buffer, static_cast<size_t>(got));
  }
  TContentHash hash{};
  crypto_generichash_final(&state, hash.data(), hash.size());
  return hash;
}

TDataFileHash HashDataFile(const std::filesystem::path& path) {
  TDataFileHash entry;
  entry.Name = path.filename().string();
  const auto hash = HashFile(FindFileNoCase(path));
  entry.Present = hash.has_value();
  if (hash) entry.Hash = *hash;
  return entry;
}

std::string HashHex(const TContentHash& hash) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  for (uint8_t byte : hash) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text;
}

std::optional<std::string> CheckDataFiles(const TReplayHeader& header,
                                          const std::filesystem::path& folder,
                                          const std::string& shownAs) {
  const std::string where = shownAs.empty() ? folder.string() : shownAs;
  for (const TDataFileHash& file : header.Files) {
    // The header's reader accepts only plain base names; checked again here, so no
    // caller can make this look outside the folder.
    if (!replay::IsSafeFileName(file.Name))
      return "the replay names a data file that is not a plain file name: \"" +
             replay::Printable(file.Name) + "\"";
    const std::string shown = replay::Printable(file.Name);
    const auto hash = HashFile(FindFileNoCase(folder / file.Name));
    if (!file.Present && hash)
      return "data file \"" + shown + "\" exists in " + where +
             " but the battle was recorded without it";
    if (file.Present && !hash)
      return "data file \"" + shown + "\" is missing from " + where + " (or cannot be read)";
    if (file.Present && *hash != file.Hash)
      return "data file \"" + shown + "\" in " + where +
             " differs from the one the battle was recorded with";
  }
  return std::nullopt;
}

}  // namespace nx
