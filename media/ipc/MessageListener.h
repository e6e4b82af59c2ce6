#pragma once
// The launcher's side of the end-of-battle message: a Unix stream socket that
// stands for its main window. Each connection carries one 12-byte message from a
// process of this same user (and, when asked, only from one process); anything
// else is dropped. The owner watches Fd() for readability (a Qt socket notifier, a
// poll loop) and calls ReadPending().
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "media/ipc/WindowMessage.h"

namespace nx {

// True when a listener answers at socketPath (another launcher of this user).
bool SomeoneListensAt(const std::filesystem::path& socketPath);

class TMessageListener {
 public:
  TMessageListener() = default;
  ~TMessageListener();  // closes and removes the socket file
  TMessageListener(const TMessageListener&) = delete;
  TMessageListener& operator=(const TMessageListener&) = delete;

  // Makes the private runtime folder and listens at LauncherSocketPath().
  bool ListenAtLauncherSocket(std::string* error);

  // Listens at socketPath. A stale socket file left by a launcher that died is
  // replaced; a live one (another launcher of this user) or any other kind of
  // file is left alone and reported. The folder's rights are the caller's business.
  bool Listen(const std::filesystem::path& socketPath, std::string* error);

  bool IsListening() const { return fd_ >= 0; }
  int Fd() const { return fd_; }
  const std::filesystem::path& Path() const { return path_; }

  // Accepts every connection waiting now and returns the well-formed messages of
  // this user's peers, oldest first. A peer that has not sent its 12 bytes within
  // a short time, sends more or fewer, belongs to another user or is not the one
  // process accepted (AcceptOnlyFrom) is dropped.
  std::vector<TWindowMessage> ReadPending();

  // From now on only the process pid is heard, by the process id the kernel gives
  // for the peer of each connection (SO_PEERCRED); a pid of 0 or less hears nobody.
  void AcceptOnlyFrom(pid_t pid);
  // Every process of this user is heard again (the start).
  void AcceptAnyPeer();

  void Close();

 private:
  int fd_ = -1;
  std::filesystem::path path_;
  unsigned long long inode_ = 0;  // of our socket file, so Close never removes another's
  bool onlyOne_ = false;          // AcceptOnlyFrom is in force
  pid_t accepted_ = 0;            // the one peer heard then; 0 or less: nobody
};

}  // namespace nx
