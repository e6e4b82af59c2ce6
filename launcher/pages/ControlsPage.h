#pragma once
// TControlsPage, the "Controls" tab: every action of the battle with its two keys and
// its gamepad control, as the settings store holds them. A click on a key cell waits for
// the next key (or a key pressed while another is held: "V+1", "Alt+Left"); a click on a
// gamepad cell waits for the next control pushed on any gamepad. Every change is written
// to the store at once. Bindings that fight each other are shown in red with what they
// fight; "Clear" unbinds the chosen cell, "Restore defaults" brings back the game's keys.
#include <QTimer>
#include <memory>
#include <vector>

#include "common/settings/Bindings.h"
#include "launcher/pages/LauncherPage.h"
#include "media/display/Gamepad.h"

class QLabel;
class QTableWidget;
class TRegUty;

class TControlsPage : public TLauncherPage {
  Q_OBJECT

 public:
  explicit TControlsPage(TRegUty& settings, QWidget* parent = nullptr);
  ~TControlsPage() override;

  QString Caption() const override { return tr("Controls"); }
  // Reads the bindings from the store.
  void FormShow() override;

  // The table's columns after the action's caption.
  enum TColumn { kCaption = 0, kFirstKey = 1, kSecondKey = 2, kGamepad = 3 };
  // Waits for a key (key columns) or a gamepad control (gamepad column) for the action.
  void BeginCapture(int action, int column);
  bool Capturing() const { return captureAction_ >= 0; }
  // The table row of an action, and the action of a row (-1 for a group's heading).
  int RowOf(int action) const;
  const TBindings& Bindings() const { return bindings_; }

  QTableWidget* Table;
  QPushButton* ClearButton;
  QPushButton* DefaultsButton;
  QLabel* Status;  // the conflicts, or why a change could not be written

  // The game's code of a key event's key (0 for keys a binding cannot name).
  static int VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CellClicked(int row, int column);
  void Bind(const TBinding& binding);
  void EndCapture();
  void PollGamepads();
  void ClearChosen();
  void RestoreDefaults();
  void Refresh();
  void Store(const std::vector<size_t>& actions);

  TRegUty& settings_;
  TBindings bindings_;
  std::vector<int> rowAction_;  // by table row
  int captureAction_ = -1;
  int captureColumn_ = -1;
  int heldKey_ = 0;  // the first key held while waiting: the hold of a chord
  std::unique_ptr<nx::TGamepads> pads_;
  nx::TPadControls padsBefore_;
  QTimer padTimer_;
};
