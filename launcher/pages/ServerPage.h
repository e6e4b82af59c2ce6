#pragma once
// TServerPage, the "MultiPlay Server" tab: the player's name and submarine, an
// optional join password (empty: anyone may join), and "Create Game", which opens
// the lobby as its server.
#include "launcher/pages/LauncherPage.h"

class QComboBox;
class QLabel;
class QLineEdit;

class TServerPage : public TLauncherPage {
  Q_OBJECT

 public:
  // card: the chosen ship's card beside the list (null: none).
  explicit TServerPage(TShipCard* card, QWidget* parent = nullptr);

  QString Caption() const override { return tr("MultiPlay Server"); }
  void Retranslate() override;
  void FormShow() override;

  QLineEdit* Ed_Playername;
  QComboBox* SVship;
  QLineEdit* Ed_ServerPassword;  // never saved
  QPushButton* btn_CreateGame;

 private:
  QLabel* nameLabel_;
  QLabel* shipLabel_;
  QLabel* passwordLabel_;
};
