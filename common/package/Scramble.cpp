#include "common/package/Scramble.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace nx {

void Scramble(void* bytes, size_t size, std::string_view key) {
  if (key.size() < 2) throw std::invalid_argument("package key needs at least two characters");
  auto* data = static_cast<unsigned char*>(bytes);
  const size_t usable = key.size() - 1;  // the last character never takes part
  for (size_t block = 0; block < size; block += kScrambleBlockBytes) {
    const size_t end = std::min(size, block + kScrambleBlockBytes);
    size_t p = 0;
    for (size_t i = block; i < end; ++i) {
      data[i] ^= static_cast<unsigned char>(key[p]);
      if (++p == usable) p = 0;
    }
  }
}

namespace {

struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path) {
  throw std::runtime_error(what + " " + path.string() + ": " + std::strerror(errno));
}

}  // namespace

void ScrambleFile(const std::filesystem::path& in, const std::filesystem::path& out,
                  std::string_view key) {
  if (key.size() < 2) throw std::invalid_argument("package key needs at least two characters");
  Fd src{::open(in.c_str(), O_RDONLY | O_CLOEXEC)};
  if (src.fd < 0) Fail("cannot open", in);
  Fd dst{::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600)};
  if (dst.fd < 0) Fail("cannot create", out);
  unsigned char block[kScrambleBlockBytes];
  for (;;) {
    // Fill a whole block (short reads happen on pipes) so the key restarts only at
    // true 4096-byte boundaries.
    size_t got = 0;
    while (got < sizeof block) {
      const ssize_t n = ::read(src.fd, block + got, sizeof block - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) Fail("cannot read", in);
      if (n == 0) break;
      got += static_cast<size_t>(n);
    }
    if (got == 0) break;
    Scramble(block, got, key);
    size_t put = 0;
    while (put < got) {
      const ssize_t n = ::write(dst.fd, block + put, got - put);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) Fail("cannot write", out);
      put += static_cast<size_t>(n);
    }
    if (got < sizeof block) break;
  }
  if (::fsync(dst.fd) != 0 && errno != EINVAL) Fail("cannot write", out);
}

}  // namespace nx
