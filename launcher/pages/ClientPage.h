#pragma once
// TClientPage, the "MultiPlay Client" tab: the player's name and submarine, the
// server's address (every accepted join adds it to the list, for this run only),
// the server's join password if it asks for one, and "Join Gamet", which opens the
// lobby as a client.
#include "launcher/pages/LauncherPage.h"

class QComboBox;
class QLineEdit;

class TClientPage : public TLauncherPage {
  Q_OBJECT

 public:
  explicit TClientPage(QWidget* parent = nullptr);

  void FormShow() override;

  QLineEdit* Ed_clientNeme;
  QComboBox* ClientShip;
  QComboBox* Ed_ServerAddress;   // free text with the addresses joined before
  QLineEdit* Ed_ClientPassword;  // never saved
  QPushButton* btn_JoinGame;
};
