#include "launcher/EndOfBattleNotifier.h"

#include <stdlib.h>
#include <unistd.h>

#include <QSocketNotifier>

#include "media/ipc/RuntimeFolder.h"

TEndOfBattleNotifier::TEndOfBattleNotifier(QObject* parent) : QObject(parent) {}

TEndOfBattleNotifier::~TEndOfBattleNotifier() {
  notifier_.reset();
  listener_.Close();
  std::error_code ec;
  if (!ownFolder_.empty()) std::filesystem::remove(ownFolder_, ec);  // only when empty
}

bool TEndOfBattleNotifier::Listen(std::string* error) {
  notifier_.reset();
  if (listener_.ListenAtLauncherSocket(error)) {
    Watch();
    return true;
  }
  if (!ownFolder_.empty() || !nx::SomeoneListensAt(nx::LauncherSocketPath())) return false;
  // A second launcher on this desktop: were it to share the socket, its battles'
  // outcomes would reach the first launcher, and its own would never come.
  const auto own = nx::RuntimeFolder() / ("launcher-" + std::to_string(getpid()));
  if (!nx::EnsurePrivateFolder(own, error)) return false;
  ownFolder_ = own;
  setenv("NAUTILEX_RUNTIME_DIR", own.c_str(), 1);
  if (!listener_.ListenAtLauncherSocket(error)) return false;
  Watch();
  return true;
}

void TEndOfBattleNotifier::Watch() {
  notifier_ = std::make_unique<QSocketNotifier>(listener_.Fd(), QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &TEndOfBattleNotifier::Drain);
}

void TEndOfBattleNotifier::Drain() {
  for (const auto& m : listener_.ReadPending()) emit MessageArrived(m.message, m.wParam, m.lParam);
}
