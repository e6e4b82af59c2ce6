#include "launcher/LauncherApplication.h"

#include <QApplication>
#include <clocale>

void SetUpLauncherApplication(QApplication&) {
  QApplication::setApplicationName("Nautilex");
  // The archive reader decodes Shift-JIS member names only under a UTF-8 locale.
  std::setlocale(LC_CTYPE, "C.UTF-8");
}
