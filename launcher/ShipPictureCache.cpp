#include "launcher/ShipPictureCache.h"

#include <dirent.h>
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "media/model/ModelCache.h"

namespace fs = std::filesystem;

namespace {

// Pictures of another look (size, framing) are another version: its tag is in the key.
constexpr std::string_view kVersion = "nautilex ship picture 2, 240x100";

struct TFd {
  int fd = -1;
  ~TFd() {
    if (fd >= 0) ::close(fd);
  }
};

bool IsEntryName(const std::string& name) {
  return name.size() == 36 && name.ends_with(".png") &&
         name.find_first_not_of("0123456789abcdef") == 32;
}

}  // namespace

fs::path TShipPictureCache::UserFolder() {
  const fs::path folder = nx::TModelCache::UserCacheFolder();
  return folder.empty() ? fs::path() : folder / "ships";
}

std::string TShipPictureCache::KeyOf(const std::vector<nx::TPackageMember>& files) {
  if (sodium_init() < 0) return {};
  crypto_generichash_state state;
  unsigned char hash[16];
  crypto_generichash_init(&state, nullptr, 0, sizeof hash);
  const auto put = [&](std::string_view bytes) {
    const uint64_t size = bytes.size();
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(&size), sizeof size);
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(bytes.data()),
                              bytes.size());
  };
  put(kVersion);
  for (const auto& file : files) {
    put(file.name);
    put(file.data);
  }
  crypto_generichash_final(&state, hash, sizeof hash);
  constexpr const char* kDigits = "0123456789abcdef";
  std::string key;
  for (unsigned char byte : hash) {
    key += kDigits[byte >> 4];
    key += kDigits[byte & 15];
  }
  return key;
}

fs::path TShipPictureCache::EntryFor(const std::string& key) const {
  return folder_ / (key + ".png");
}

int TShipPictureCache::OpenFolder(bool create) const {
  if (folder_.empty() || !folder_.is_absolute()) return -1;
  if (create) {
    std::error_code error;
    fs::create_directories(folder_.parent_path(), error);
    if (::mkdir(folder_.c_str(), 0700) != 0 && errno != EEXIST) return -1;
  }
  const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
    ::close(fd);  // not ours: nothing is read from it or written into it
    return -1;
  }
  return fd;
}

QImage TShipPictureCache::Load(const std::string& key) const {
  TFd folder{OpenFolder(false)};
  if (folder.fd < 0 || key.empty()) return {};
  const std::string name = key + ".png";
  TFd file{::openat(folder.fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK)};
  if (file.fd < 0) {
    if (errno == ELOOP) ::unlinkat(folder.fd, name.c_str(), 0);  // a link planted at the name
    return {};
  }
  struct stat st {};
  if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
      st.st_size <= 0 || static_cast<size_t>(st.st_size) > kMaxEntryBytes) {
    if (S_ISREG(st.st_mode)) ::unlinkat(folder.fd, name.c_str(), 0);
    return {};
  }
  QByteArray bytes(static_cast<qsizetype>(st.st_size), '\0');
  size_t got = 0;
  while (got < static_cast<size_t>(bytes.size())) {
    const ssize_t n = ::read(file.fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  QImage picture;
  if (got != static_cast<size_t>(bytes.size()) || !picture.loadFromData(bytes, "PNG") ||
      picture.size() != kPictureSize) {
    ::unlinkat(folder.fd, name.c_str(), 0);  // damaged or not ours: drawn again
    return {};
  }
  ::futimens(file.fd, nullptr);  // recently used
  return picture;
}

void TShipPictureCache::Store(const std::string& key, const QImage& picture) const {
  if (key.empty() || picture.size() != kPictureSize) return;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG") ||
      static_cast<size_t>(bytes.size()) > kMaxEntryBytes)
    return;
  TFd folder{OpenFolder(true)};
  if (folder.fd < 0) return;
  std::string temporary = (folder_ / ("." + key + ".XXXXXX")).string();
  TFd file{::mkostemp(temporary.data(), O_CLOEXEC)};
  if (file.fd < 0) return;
  size_t put = 0;
  while (put < static_cast<size_t>(bytes.size())) {
    const ssize_t n = ::write(file.fd, bytes.data() + put, bytes.size() - put);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    put += static_cast<size_t>(n);
  }
  const int closed = ::close(file.fd);
  file.fd = -1;
  const std::string name = key + ".png";
  const std::string temporaryName = fs::path(temporary).filename().string();
  if (closed != 0 || put != static_cast<size_t>(bytes.size()) ||
      ::renameat(folder.fd, temporaryName.c_str(), folder.fd, name.c_str()) != 0) {
    ::unlinkat(folder.fd, temporaryName.c_str(), 0);
    return;
  }
  Prune(folder.fd);
}

void TShipPictureCache::Prune(int folder) const {
  struct TEntry {
    std::string name;
    struct timespec used;
  };
  std::vector<TEntry> entries;
  const int fd = ::dup(folder);
  DIR* dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
  if (!dir) {
    if (fd >= 0) ::close(fd);
    return;
  }
  while (const dirent* e = ::readdir(dir)) {
    struct stat st {};
    if (!IsEntryName(e->d_name) || ::fstatat(folder, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(st.st_mode))
      continue;
    entries.push_back({e->d_name, st.st_mtim});
  }
  ::closedir(dir);
  if (entries.size() <= kMaxEntries) return;
  std::sort(entries.begin(), entries.end(), [](const TEntry& a, const TEntry& b) {
    return a.used.tv_sec != b.used.tv_sec ? a.used.tv_sec < b.used.tv_sec
                                          : a.used.tv_nsec < b.used.tv_nsec;
  });
  for (size_t i = 0; i + kMaxEntries < entries.size(); ++i)
    ::unlinkat(folder, entries[i].name.c_str(), 0);
}
