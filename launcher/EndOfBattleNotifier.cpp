#include "launcher/EndOfBattleNotifier.h"

#include <QSocketNotifier>

TEndOfBattleNotifier::TEndOfBattleNotifier(QObject* parent) : QObject(parent) {}

TEndOfBattleNotifier::~TEndOfBattleNotifier() = default;

bool TEndOfBattleNotifier::Listen(std::string* error) {
  notifier_.reset();
  if (!listener_.ListenAtLauncherSocket(error)) return false;
  notifier_ = std::make_unique<QSocketNotifier>(listener_.Fd(), QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &TEndOfBattleNotifier::Drain);
  return true;
}

void TEndOfBattleNotifier::Drain() {
  for (const auto& m : listener_.ReadPending()) emit MessageArrived(m.message, m.wParam, m.lParam);
}
