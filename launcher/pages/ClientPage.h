#pragma once
// TClientPage, the "MultiPlay Client" tab: the player's name and submarine, the
// server's address (every accepted join adds it to the list, for this run only),
// the server's join password if it asks for one, and "Join Gamet", which opens the
// lobby as a client. Beyond the rules, while the page is open it lists the lobby
// servers found on the local network (a double-click joins one), and the address
// box offers the last addresses joined; each of these is an option of its own.
#include "launcher/pages/LauncherPage.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class TGameFinder;
class TRegUty;

class TClientPage : public TLauncherPage {
  Q_OBJECT

 public:
  // card: the chosen ship's card beside the list (null: none).
  TClientPage(TRegUty& settings, TShipCard* card, QWidget* parent = nullptr);

  QString Caption() const override { return tr("MultiPlay Client"); }
  void Retranslate() override;
  void FormShow() override;

  TGameFinder& Finder() { return *finder_; }

  QLineEdit* Ed_clientNeme;
  QComboBox* ClientShip;
  QComboBox* Ed_ServerAddress;   // free text with the addresses joined before
  QLineEdit* Ed_ClientPassword;  // never saved
  QPushButton* btn_JoinGame;
  QTreeWidget* FoundGames;  // the servers found: name, ship, seat, password, address
  QLabel* FoundStatus;

 signals:
  // A found server was chosen: its address is in Ed_ServerAddress; join it.
  void JoinRequested();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void ShowGames();
  void JoinFound(QTreeWidgetItem* item);

  TRegUty& settings_;
  TGameFinder* finder_;
  QLabel* foundLabel_;
  QLabel* nameLabel_;
  QLabel* shipLabel_;
  QLabel* addressLabel_;
  QLabel* passwordLabel_;
  bool askedPassword_ = false;  // the status tells to type the chosen server's password
};
