#include "media/ipc/MessageListener.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "media/ipc/RuntimeFolder.h"

namespace nx {
namespace {

constexpr int kReadTimeoutMs = 500;     // for one peer's 12 bytes
constexpr int kMaxAcceptsPerCall = 16;  // keeps one call short under a flood

bool MakeAddress(const std::filesystem::path& p, sockaddr_un& addr, std::string* error) {
  addr = {};
  addr.sun_family = AF_UNIX;
  const std::string s = p.string();
  if (s.empty() || s.size() >= sizeof(addr.sun_path)) {
    if (error) *error = s + ": socket path too long";
    return false;
  }
  std::memcpy(addr.sun_path, s.c_str(), s.size() + 1);
  return true;
}

// True when a listener answers at addr.
bool SomeoneListens(const sockaddr_un& addr) {
  int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (s < 0) return false;
  bool alive =
      connect(s, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) == 0 || errno == EAGAIN;
  close(s);
  return alive;
}

// Reads one peer's message: exactly TWindowMessage::kWireSize bytes, then end of stream.
std::optional<TWindowMessage> ReadOne(int conn) {
  uint8_t buf[TWindowMessage::kWireSize + 1];
  size_t got = 0;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kReadTimeoutMs);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          deadline - std::chrono::steady_clock::now())
                          .count();
    if (left <= 0) return std::nullopt;
    pollfd p{conn, POLLIN, 0};
    int r = poll(&p, 1, static_cast<int>(left));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return std::nullopt;
    ssize_t n = recv(conn, buf + got, sizeof(buf) - got, MSG_DONTWAIT);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;  // the peer closed
    got += static_cast<size_t>(n);
    if (got > TWindowMessage::kWireSize) return std::nullopt;
  }
  return TWindowMessage::Decode(std::span<const uint8_t>(buf, got));
}

}  // namespace

bool SomeoneListensAt(const std::filesystem::path& socketPath) {
  sockaddr_un addr;
  return MakeAddress(socketPath, addr, nullptr) && SomeoneListens(addr);
}

TMessageListener::~TMessageListener() { Close(); }

bool TMessageListener::ListenAtLauncherSocket(std::string* error) {
  if (!EnsurePrivateFolder(RuntimeFolder(), error)) return false;
  return Listen(LauncherSocketPath(), error);
}

bool TMessageListener::Listen(const std::filesystem::path& socketPath, std::string* error) {
  Close();
  sockaddr_un addr;
  if (!MakeAddress(socketPath, addr, error)) return false;
  auto fail = [&](const std::string& why) {
    if (error) *error = socketPath.string() + ": " + why;
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    return false;
  };

  struct stat st {};
  if (lstat(socketPath.c_str(), &st) == 0) {
    if (!S_ISSOCK(st.st_mode)) return fail("exists and is not a socket");
    if (SomeoneListens(addr)) return fail("another launcher is listening");
    unlink(socketPath.c_str());  // stale, from a launcher that died
  }

  fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd_ < 0) return fail(std::strerror(errno));
  if (bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0)
    return fail(std::strerror(errno));
  if (listen(fd_, 16) != 0) {
    unlink(socketPath.c_str());
    return fail(std::strerror(errno));
  }
  path_ = socketPath;
  inode_ = lstat(socketPath.c_str(), &st) == 0 ? st.st_ino : 0;
  return true;
}

std::vector<TWindowMessage> TMessageListener::ReadPending() {
  std::vector<TWindowMessage> out;
  if (fd_ < 0) return out;
  for (int i = 0; i < kMaxAcceptsPerCall; ++i) {
    int conn = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (conn < 0) {
      if (errno == EINTR) continue;
      break;  // EAGAIN: nothing more waits
    }
    // The credentials are the peer's at its connect, whatever it does afterwards.
    ucred peer{};
    socklen_t len = sizeof(peer);
    const bool sameUser =
        getsockopt(conn, SOL_SOCKET, SO_PEERCRED, &peer, &len) == 0 && peer.uid == getuid();
    const bool heard = !onlyOne_ || (accepted_ > 0 && peer.pid == accepted_);
    if (sameUser && heard) {
      if (auto m = ReadOne(conn)) out.push_back(*m);
    }
    close(conn);
  }
  return out;
}

void TMessageListener::AcceptOnlyFrom(pid_t pid) {
  onlyOne_ = true;
  accepted_ = pid;
}

void TMessageListener::AcceptAnyPeer() {
  onlyOne_ = false;
  accepted_ = 0;
}

void TMessageListener::Close() {
  if (fd_ < 0) return;
  close(fd_);
  fd_ = -1;
  struct stat st {};
  if (!path_.empty() && lstat(path_.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) &&
      st.st_ino == inode_)
    unlink(path_.c_str());
  path_.clear();
}

}  // namespace nx
