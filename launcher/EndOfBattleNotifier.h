#pragma once
// Hands the launcher's window the messages posted to its socket, on the window's
// own thread: a socket notifier over the listener of media/ipc.
#include <sys/types.h>

#include <QObject>
#include <filesystem>
#include <memory>
#include <string>

#include "media/ipc/MessageListener.h"

class QSocketNotifier;

class TEndOfBattleNotifier : public QObject {
  Q_OBJECT

 public:
  explicit TEndOfBattleNotifier(QObject* parent = nullptr);
  ~TEndOfBattleNotifier() override;

  // Listens at the launcher's socket; false with the reason when it cannot listen
  // anywhere. Where it listens other than in the usual runtime folder, it names the
  // folder in NAUTILEX_RUNTIME_DIR, which the battle programs it starts inherit:
  // - another launcher of this user already listens there: a private folder of its
  //   own inside that one, so each launcher hears only its own battles;
  // - the usual folder is refused (another user's, a link, not a folder, a file in
  //   the socket's place): a fresh private folder of random name (MakeFallbackFolder),
  //   and Refusal() says why, for the player to be told.
  bool Listen(std::string* error);
  bool IsListening() const { return listener_.IsListening(); }
  // Why the usual runtime folder was refused; empty when it was not.
  const std::string& Refusal() const { return refusal_; }
  // The folder listened in.
  std::filesystem::path Folder() const { return listener_.Path().parent_path(); }

  // Only the process pid is heard from now on (0 or less: nobody), or again every
  // process of this user (the start).
  void AcceptOnlyFrom(pid_t pid) { listener_.AcceptOnlyFrom(pid); }
  void AcceptAnyPeer() { listener_.AcceptAnyPeer(); }

  // Reads whatever waits now and emits it (also run by the notifier).
  void Drain();

 signals:
  void MessageArrived(quint32 message, qint32 wParam, qint32 lParam);

 private:
  // Listens in a folder made for this launcher and names it for its battles.
  bool ListenInOwnFolder(const std::filesystem::path& folder, std::string* error);
  void Watch();

  nx::TMessageListener listener_;
  std::unique_ptr<QSocketNotifier> notifier_;
  std::filesystem::path ownFolder_;  // made for this launcher, removed at the end
  std::string refusal_;
};
