#pragma once
// Hands the launcher's window the messages posted to its socket, on the window's
// own thread: a socket notifier over the listener of media/ipc.
#include <QObject>
#include <memory>
#include <string>

#include "media/ipc/MessageListener.h"

class QSocketNotifier;

class TEndOfBattleNotifier : public QObject {
  Q_OBJECT

 public:
  explicit TEndOfBattleNotifier(QObject* parent = nullptr);
  ~TEndOfBattleNotifier() override;

  // Listens at the launcher's socket; false with the reason when it cannot.
  bool Listen(std::string* error);
  bool IsListening() const { return listener_.IsListening(); }

  // Reads whatever waits now and emits it (also run by the notifier).
  void Drain();

 signals:
  void MessageArrived(quint32 message, qint32 wParam, qint32 lParam);

 private:
  nx::TMessageListener listener_;
  std::unique_ptr<QSocketNotifier> notifier_;
};
