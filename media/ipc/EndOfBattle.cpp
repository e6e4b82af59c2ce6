#include "media/ipc/EndOfBattle.h"

#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "media/ipc/RuntimeFolder.h"

namespace nx {
namespace {

constexpr int kSendTimeoutMs = 1000;

// Owns one descriptor for the length of a call.
struct TFd {
  int fd = -1;
  ~TFd() {
    if (fd >= 0) close(fd);
  }
};

}  // namespace

bool PostWindowMessage(const std::filesystem::path& socketPath, const TWindowMessage& message) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string path = socketPath.string();
  if (path.empty() || path.size() >= sizeof(addr.sun_path)) return false;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);

  TFd s;
  s.fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s.fd < 0) return false;
  // On a Unix socket the send timeout also bounds a connect to a full backlog.
  timeval timeout{kSendTimeoutMs / 1000, (kSendTimeoutMs % 1000) * 1000};
  setsockopt(s.fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout));
  int r;
  do {
    r = connect(s.fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
  } while (r != 0 && errno == EINTR);
  if (r != 0) return false;  // no socket, or nobody listening: nothing is sent

  // The outcome goes only to a launcher of this same user.
  ucred peer{};
  socklen_t len = sizeof(peer);
  if (getsockopt(s.fd, SOL_SOCKET, SO_PEERCRED, &peer, &len) != 0 || peer.uid != getuid())
    return false;

  const auto bytes = message.Encode();
  size_t sent = 0;
  while (sent < bytes.size()) {
    ssize_t n = send(s.fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n > 0) {
      sent += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return false;
    }
  }
  return true;
}

bool PostEndOfBattle(int32_t wParam, int32_t lParam) {
  return PostWindowMessage(LauncherSocketPath(),
                           TWindowMessage{kEndOfBattleMessage, wParam, lParam});
}

}  // namespace nx
