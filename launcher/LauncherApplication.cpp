#include "launcher/LauncherApplication.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <clocale>
#include <csignal>

namespace {

// The signal handler's only way to the event loop: one byte down a pipe.
int gSignalPipe[2] = {-1, -1};

void OnTerminationSignal(int) {
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = write(gSignalPipe[1], &byte, 1);
  errno = saved;
}

void EndOnTerminationSignals(QApplication& app) {
  if (gSignalPipe[0] >= 0) return;                              // once per process
  if (pipe2(gSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;  // then the default action stays
  auto* notifier = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, &app);
  QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
    char drained[16];
    while (read(gSignalPipe[0], drained, sizeof(drained)) > 0) {
    }
    // exit, not quit: a window that refuses to close (a battle running) must not
    // keep a terminated launcher alive.
    QCoreApplication::exit(0);
  });
  struct sigaction action {};
  action.sa_handler = &OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

}  // namespace

void SetUpLauncherApplication(QApplication& app) {
  QApplication::setApplicationName("Nautilex");
  // The archive reader decodes Shift-JIS member names only under a UTF-8 locale.
  std::setlocale(LC_CTYPE, "C.UTF-8");
  EndOnTerminationSignals(app);
}
