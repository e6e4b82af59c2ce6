// Dockhand: the launcher, the program the player starts.
#include <QApplication>

#include "launcher/LauncherApplication.h"
#include "launcher/Nautilexfm.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  SetUpLauncherApplication(app);
  TNautilexfm window(TLauncherSetup::FromEnvironment());
  window.show();
  return app.exec();
}
