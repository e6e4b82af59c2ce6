#include "launcher/pages/GameFinder.h"

#include <QSocketNotifier>
#include <QTimer>

#include "media/session/SessionPorts.h"
#include "media/session/SteadyMs.h"

TGameFinder::TGameFinder(QObject* parent) : QObject(parent), asker_(new QTimer(this)) {
  asker_->setInterval(kAskIntervalMs);
  connect(asker_, &QTimer::timeout, this, &TGameFinder::Ask);
}

TGameFinder::~TGameFinder() = default;

std::vector<uint16_t> TGameFinder::Ports() {
  const uint16_t configured = nx::DefaultSessionPort(nx::GuidOf(nx::kLobbyAppId));
  if (configured == nx::kLobbyPort) return {nx::kLobbyPort};
  return {configured, nx::kLobbyPort};
}

void TGameFinder::Start() {
  if (!probe_) {
    probe_ = std::make_unique<TDiscoveryProbe>(nx::GuidOf(nx::kLobbyAppId));
    if (probe_->Ok()) {
      notifier_ = new QSocketNotifier(probe_->Socket(), QSocketNotifier::Read, this);
      connect(notifier_, &QSocketNotifier::activated, this, &TGameFinder::Read);
    }
  }
  if (!probe_->Ok() || asker_->isActive()) return;
  notifier_->setEnabled(true);
  asker_->start();
  Ask();
}

void TGameFinder::Stop() {
  asker_->stop();
  if (notifier_) notifier_->setEnabled(false);
}

bool TGameFinder::Running() const { return asker_->isActive(); }

bool TGameFinder::Ok() const { return !probe_ || probe_->Ok(); }

QString TGameFinder::Error() const {
  return probe_ ? QString::fromStdString(probe_->Error()) : QString();
}

const std::vector<TFoundGame>& TGameFinder::Games() const {
  static const std::vector<TFoundGame> none;
  return probe_ ? probe_->Games() : none;
}

void TGameFinder::Ask() {
  const uint64_t now = nx::SteadyMs();
  const bool gone = now > kForgetMs && probe_->Forget(now - kForgetMs);
  probe_->Ask(Ports());
  if (gone) emit Changed();
}

void TGameFinder::Read() {
  if (probe_->Receive(nx::SteadyMs())) emit Changed();
}
