#pragma once
// TStagefm: the small window that frames one campaign stage. It announces the
// stage while the battle runs, then shows its result: the question whether to go
// on, the final screen, or the defeat screen. It closes only through its buttons.
#include <QDialog>

class QLabel;
class QPushButton;

class TStagefm : public QDialog {
  Q_OBJECT

 public:
  // Modal results, as the buttons give them.
  static constexpr int kResultOK = 1;
  static constexpr int kResultNo = 7;

  explicit TStagefm(QWidget* parent = nullptr);

  // The fixed texts in the launcher's language (the player's and the computer's
  // lines are set by the screens).
  void Retranslate();

  // Screen 1, shown without blocking: "Player X" VS "Computer Y".
  void ShowAnnouncement(int stage, const QString& player, const QString& computer);
  // Screens 2 to 4: set up the window; the caller runs it modally (exec).
  void SetContinueQuestion();
  void SetFinalScreen();
  void SetDefeatScreen();

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QPushButton* Button1;  // "NextStage"
  QPushButton* Button2;  // "Quit"
  QPushButton* Button3;  // "OK"

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The window's client height: the bottom of control plus 10 pixels.
  void CutBelow(QWidget* control);

  enum class TScreen { Announcement, Question, Final, Defeat };
  TScreen screen_ = TScreen::Announcement;
  int stage_ = 0;
};
