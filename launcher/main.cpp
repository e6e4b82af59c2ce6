// Dockhand: the launcher, the program the player starts.
#include <QApplication>
#include <clocale>

#include "launcher/Nautilexfm.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Nautilex");
  QApplication::setApplicationDisplayName("Nautilex");
  // The archive reader decodes Shift-JIS member names only under a UTF-8 locale.
  std::setlocale(LC_CTYPE, "C.UTF-8");
  TNautilexfm window(TLauncherSetup::FromEnvironment());
  window.show();
  return app.exec();
}
