#pragma once
// TServerPage, the "MultiPlay Server" tab: the player's name and submarine, and
// "Create Game", which opens the lobby as its server.
#include "launcher/pages/LauncherPage.h"

class QComboBox;
class QLineEdit;

class TServerPage : public TLauncherPage {
  Q_OBJECT

 public:
  explicit TServerPage(QWidget* parent = nullptr);

  void FormShow() override;

  QLineEdit* Ed_Playername;
  QComboBox* SVship;
  QPushButton* btn_CreateGame;
};
