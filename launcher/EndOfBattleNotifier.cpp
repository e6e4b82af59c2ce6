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
  if (!ownFolder_.empty()) return false;  // once per launcher
  const std::filesystem::path shared = nx::RuntimeFolder();
  std::string why;
  // Only a folder that is this user's alone may be shared with other launchers.
  if (nx::EnsurePrivateFolder(shared, &why)) {
    if (listener_.Listen(shared / nx::kLauncherSocketName, &why)) {
      Watch();
      return true;
    }
    // A second launcher on this desktop: were it to share the socket, its battles'
    // outcomes would reach the first launcher, and its own would never come.
    if (nx::SomeoneListensAt(shared / nx::kLauncherSocketName))
      return ListenInOwnFolder(shared / ("launcher-" + std::to_string(getpid())), error);
  }
  // Refused: without a folder of its own no battle's outcome would ever arrive.
  refusal_ = why;
  std::string fallbackError;
  const std::filesystem::path fallback = nx::MakeFallbackFolder(&fallbackError);
  if (fallback.empty()) {
    if (error) *error = why + "; " + fallbackError;
    return false;
  }
  return ListenInOwnFolder(fallback, error);
}

bool TEndOfBattleNotifier::ListenInOwnFolder(const std::filesystem::path& folder,
                                             std::string* error) {
  if (!nx::EnsurePrivateFolder(folder, error)) return false;
  ownFolder_ = folder;
  setenv("NAUTILEX_RUNTIME_DIR", folder.c_str(), 1);
  if (!listener_.Listen(folder / nx::kLauncherSocketName, error)) return false;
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
