#pragma once
// Hands the launcher's window the messages posted to its socket, on the window's
// own thread: a socket notifier over the listener of media/ipc.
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

  // Listens at the launcher's socket; false with the reason when it cannot. When
  // another launcher of this user already listens there, this one listens in a
  // private folder of its own and names it in NAUTILEX_RUNTIME_DIR, which the
  // battle programs it starts inherit: each launcher hears only its own battles.
  bool Listen(std::string* error);
  bool IsListening() const { return listener_.IsListening(); }
  // Reads whatever waits now and emits it (also run by the notifier).
  void Drain();

 signals:
  void MessageArrived(quint32 message, qint32 wParam, qint32 lParam);

 private:
  void Watch();

  nx::TMessageListener listener_;
  std::unique_ptr<QSocketNotifier> notifier_;
  std::filesystem::path ownFolder_;  // the folder of a second launcher, removed at the end
};
