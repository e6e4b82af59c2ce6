#include "launcher/UnpackRecord.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>

namespace fs = std::filesystem;

namespace {

constexpr const char* kHeader = "nautilex-unpacked 1";
constexpr size_t kMaxNoteBytes = 64 * 1024;  // far above any match's few files
constexpr size_t kMaxName = 255;             // bytes, as a file system allows

bool IsBareName(const std::string& name) {
  return !name.empty() && name.size() <= kMaxName && name != "." && name != ".." &&
         name.find_first_of(std::string("/\\\n\0", 4)) == std::string::npos;
}

long long ChangeTime(const struct stat& st) {
  return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

// Reads a whole note of at most kMaxNoteBytes; false when it is longer.
bool ReadNote(int fd, std::string& text) {
  char buf[4096];
  for (ssize_t n; (n = pread(fd, buf, sizeof(buf), static_cast<off_t>(text.size()))) != 0;) {
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.append(buf, static_cast<size_t>(n));
    if (text.size() > kMaxNoteBytes) return false;
  }
  return true;
}

// Deletes the files a note names that are still as they were noted.
int RemoveNoted(int dir, const std::string& note) {
  std::istringstream lines(note);
  std::string line;
  if (!std::getline(lines, line) || line != kHeader) return 0;
  int removed = 0;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    unsigned long long inode = 0;
    long long size = 0, changed = 0;
    if (!(fields >> inode >> size >> changed) || fields.get() != ' ') continue;
    std::string name;
    std::getline(fields, name);
    if (!IsBareName(name)) continue;
    struct stat st {};
    if (fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    if (st.st_ino != inode || st.st_size != size || ChangeTime(st) != changed) continue;
    if (unlinkat(dir, name.c_str(), 0) == 0) ++removed;
  }
  return removed;
}

}  // namespace

TUnpackRecord::~TUnpackRecord() {
  if (fd_ >= 0) close(fd_);
}

bool TUnpackRecord::OpenNote(const fs::path& folder) {
  if (fd_ >= 0) return true;
  const fs::path path = folder / (kPrefix + std::to_string(getpid()));
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      // A note under this process id is an earlier launcher's that is gone.
      if (errno == EEXIST && RemoveLeftovers(folder) >= 0) continue;
      return false;
    }
    struct stat held {
    }, named{};
    // Another launcher's clean-up may have taken it between its making and the lock.
    if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &held) == 0 &&
        lstat(path.c_str(), &named) == 0 && held.st_ino == named.st_ino) {
      fd_ = fd;
      path_ = path;
      return true;
    }
    close(fd);
  }
  return false;
}

void TUnpackRecord::Add(const fs::path& folder, const std::vector<std::string>& names) {
  if (!OpenNote(folder)) return;
  for (const auto& name : names) {
    struct stat st {};
    if (!IsBareName(name) || lstat((folder / name).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
      continue;
    files_[name] = {static_cast<unsigned long long>(st.st_ino), static_cast<long long>(st.st_size),
                    ChangeTime(st)};
  }
  Write();
}

void TUnpackRecord::Write() {
  std::string text = std::string(kHeader) + "\n";
  for (const auto& [name, f] : files_)
    text += std::to_string(f.inode) + " " + std::to_string(f.size) + " " +
            std::to_string(f.changed) + " " + name + "\n";
  if (ftruncate(fd_, 0) != 0) return;
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = pwrite(fd_, text.data() + done, text.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

void TUnpackRecord::Clear() {
  files_.clear();
  if (fd_ < 0) return;
  struct stat held {
  }, named{};
  if (fstat(fd_, &held) == 0 && lstat(path_.c_str(), &named) == 0 && held.st_ino == named.st_ino)
    unlink(path_.c_str());
  close(fd_);
  fd_ = -1;
  path_.clear();
}

int TUnpackRecord::RemoveLeftovers(const fs::path& folder) {
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return 0;
  std::vector<std::string> notes;
  if (DIR* listing = fdopendir(dup(dir))) {
    while (const dirent* e = readdir(listing)) {
      const std::string name = e->d_name;
      if (name.rfind(kPrefix, 0) == 0) notes.push_back(name);
    }
    closedir(listing);
  }
  int removed = 0;
  for (const auto& name : notes) {
    const int fd = openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat held {
    }, named{};
    std::string note;
    // Held: its launcher is alive. Replaced meanwhile, not a plain file or too big:
    // not a note of ours.
    const bool gone = flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &held) == 0 &&
                      S_ISREG(held.st_mode) &&
                      fstatat(dir, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                      held.st_ino == named.st_ino && ReadNote(fd, note);
    if (gone) {
      removed += RemoveNoted(dir, note);
      unlinkat(dir, name.c_str(), 0);
    }
    close(fd);
  }
  close(dir);
  return removed;
}
