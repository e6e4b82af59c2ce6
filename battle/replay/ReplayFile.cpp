#include "battle/replay/ReplayFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "battle/replay/ReplayError.h"
#include "battle/replay/ReplayFormat.h"

namespace nx::replay {

namespace {

struct TOpenFile {
  int fd = -1;
  uint64_t size = 0;
  ~TOpenFile() {
    if (fd >= 0) close(fd);
  }
};

void OpenReplay(const std::filesystem::path& path, TOpenFile& file) {
  file.fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (file.fd < 0) throw EReplayError(std::string("cannot open it: ") + std::strerror(errno));
  struct stat info {};
  if (fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode))
    throw EReplayError("it is not a regular file");
  file.size = static_cast<uint64_t>(info.st_size);
  if (file.size > kMaxFileSize)
    throw EReplayError("it is " + std::to_string(file.size) +
                       " bytes, more than a replay may be (" + std::to_string(kMaxFileSize >> 20) +
                       " MB)");
}

// Reads exactly size bytes at offset.
void ReadAt(const TOpenFile& file, uint64_t offset, std::vector<uint8_t>& out, size_t size) {
  out.resize(size);
  size_t done = 0;
  while (done < size) {
    const ssize_t n =
        pread(file.fd, out.data() + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw EReplayError(std::string("cannot read it: ") + std::strerror(errno));
    if (n == 0) {  // it shrank while being read
      out.resize(done);
      return;
    }
    done += static_cast<size_t>(n);
  }
}

}  // namespace

std::vector<uint8_t> ReadReplayFile(const std::filesystem::path& path) {
  TOpenFile file;
  OpenReplay(path, file);
  std::vector<uint8_t> bytes;
  ReadAt(file, 0, bytes, static_cast<size_t>(file.size));
  return bytes;
}

TFileEnds ReadReplayEnds(const std::filesystem::path& path, size_t maxPrefix, size_t maxSuffix) {
  TOpenFile file;
  OpenReplay(path, file);
  TFileEnds ends;
  ends.Size = file.size;
  ReadAt(file, 0, ends.Prefix, static_cast<size_t>(std::min<uint64_t>(maxPrefix, file.size)));
  const uint64_t suffix = std::min<uint64_t>(maxSuffix, file.size);
  ReadAt(file, file.size - suffix, ends.Suffix, static_cast<size_t>(suffix));
  return ends;
}

}  // namespace nx::replay
