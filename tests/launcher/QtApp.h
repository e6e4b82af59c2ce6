#pragma once
// The one QApplication of a test program (offscreen platform).
#include <QApplication>
#include <cstdlib>

inline QApplication& QtApp() {
  static int argc = 1;
  static char name[] = "launcher-test";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}
