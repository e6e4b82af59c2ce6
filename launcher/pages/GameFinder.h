#pragma once
// TGameFinder: keeps the list of lobby servers found on the local network up to
// date while the client page is open: asks every kAskIntervalMs on the game's lobby
// port and the one configured for this machine, takes the answers as they come,
// and lets a server go when it has not answered for kForgetMs.
#include <QObject>
#include <cstdint>
#include <memory>
#include <vector>

#include "media/session/DiscoveryProbe.h"

class QSocketNotifier;
class QTimer;

class TGameFinder : public QObject {
  Q_OBJECT

 public:
  static constexpr int kAskIntervalMs = 2000;
  static constexpr int kForgetMs = 5000;

  explicit TGameFinder(QObject* parent = nullptr);
  ~TGameFinder() override;

  // Starts asking (a socket is made on the first start); Stop leaves the list as it was.
  void Start();
  void Stop();
  bool Running() const;
  // False when no socket could be made (Error says why).
  bool Ok() const;
  QString Error() const;

  const std::vector<TFoundGame>& Games() const;
  // The ports asked: the game's lobby port and the configured one.
  static std::vector<uint16_t> Ports();

 signals:
  void Changed();

 private:
  void Ask();
  void Read();

  std::unique_ptr<TDiscoveryProbe> probe_;
  QSocketNotifier* notifier_ = nullptr;
  QTimer* asker_;
};
