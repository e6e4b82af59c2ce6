#pragma once
// TDockhand4fm: the driver-select dialog. Lists every display driver as
// "name [description]" with the current one selected; OK stores the list's index.
// It has no other way to close.
#include <QDialog>
#include <string>
#include <vector>

#include "launcher/DisplayDrivers.h"

class QComboBox;
class QLabel;
class QPushButton;

class TDockhand4fm : public QDialog {
  Q_OBJECT

 public:
  explicit TDockhand4fm(QWidget* parent = nullptr);

  // What FormShow does: fills DriversList from drivers and selects current (-1: none).
  void Fill(const std::vector<TDisplayDriver>& drivers, int current);

  int SelectedIndex() const { return selectedIndex_; }
  // Every text in the launcher's language.
  void Retranslate();

  QComboBox* DriversList;
  QPushButton* Button1;  // "OK"

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override {}  // Esc does nothing: OK is the only way out

 private:
  int selectedIndex_ = -1;
  QLabel* line1_;
  QLabel* line2_;
  QLabel* listCaption_;
};
