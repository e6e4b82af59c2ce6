// The client page's comforts with real lobbies on loopback and the real store: the
// servers found on the local network listed with what they tell, a double-click
// that joins (or first asks for the password a server wants), the list gone when the
// option is off, and the last five addresses remembered and offered without the box
// completing what the player types.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>

#include "common/settings/Additions.h"
#include "launcher/RecentAddresses.h"
#include "launcher/pages/ClientPage.h"
#include "launcher/pages/GameFinder.h"
#include "media/session/DXPlay.h"
#include "media/session/SessionPorts.h"
#include "tests/e2e/lobby/FreeUdpPort.h"
#include "tests/launcher/LauncherWindowFixture.h"

using namespace additions;

namespace {

class ClientPageTest : public TLauncherWindowTest {
 protected:
  void SetUp() override {
    TLauncherWindowTest::SetUp();
    port_ = static_cast<uint16_t>(e2e::FreeUdpPort());
    setenv("NAUTILEX_LOBBY_PORT", std::to_string(port_).c_str(), 1);
  }
  void TearDown() override {
    if (host_) host_->Close();
    TLauncherWindowTest::TearDown();
  }

  // A server's lobby on this machine, found on the configured lobby port.
  void OpenLobby(const std::string& password = {}) {
    host_ = std::make_unique<TDXPlay>(nx::GuidOf(nx::kLobbyAppId), 2);
    host_->SelectProvider(nx::kTcpIpProviderName);
    host_->SetJoinPassword(password);
    host_->Open("NautilexChat", "Kai");
    host_->AnswerDiscovery("XSN_02");
  }

  QTreeWidget* Found() { return window->Client()->FoundGames; }

  void ShowClientPage() {
    window->PageControl1->setCurrentWidget(window->TabSheet4);
    QApplication::processEvents();
  }

  // Within a few rounds of asking (a server that stopped answering goes after
  // TGameFinder::kForgetMs).
  bool WaitForGames(int count) {
    return QTest::qWaitFor([&] { return Found()->topLevelItemCount() == count; },
                           TGameFinder::kForgetMs + 3 * TGameFinder::kAskIntervalMs);
  }

  void DoubleClick(int row) {
    QTreeWidgetItem* item = Found()->topLevelItem(row);
    Found()->setCurrentItem(item);
    emit Found()->itemActivated(item, 0);  // what a double-click (or Enter) gives
  }

  uint16_t port_ = 0;
  std::unique_ptr<TDXPlay> host_;
};

TEST_F(ClientPageTest, ListsALobbyOfTheNetworkAndADoubleClickJoinsIt) {
  OpenLobby();
  Open();
  window->Ed_clientNeme->setText("Mio");
  Choose(window->ClientShip, "SSN_02");
  ShowClientPage();
  ASSERT_TRUE(window->Client()->Finder().Running());
  ASSERT_TRUE(WaitForGames(1));
  const QTreeWidgetItem* item = Found()->topLevelItem(0);
  EXPECT_EQ(item->text(0), "Kai");
  EXPECT_EQ(item->text(1), "XSN_02");
  EXPECT_EQ(item->text(2), "free");
  EXPECT_EQ(item->text(3), "none");
  EXPECT_EQ(item->text(4), "127.0.0.1");  // the configured port needs no mention

  DoubleClick(0);
  ASSERT_EQ(lobbies.size(), 1u);
  EXPECT_FALSE(lobbies[0].isServer);
  EXPECT_EQ(lobbies[0].playerName, "Mio");
  EXPECT_EQ(lobbies[0].serverAddress, "127.0.0.1");
  EXPECT_TRUE(prompter.errors.empty());

  // Leaving the page stops the asking; a lobby that closes leaves the list.
  window->PageControl1->setCurrentWidget(window->TabSheet1);
  QApplication::processEvents();
  EXPECT_FALSE(window->Client()->Finder().Running());
  host_->Close();
  ShowClientPage();
  EXPECT_TRUE(WaitForGames(0));
}

TEST_F(ClientPageTest, AServerThatAsksAPasswordIsJoinedOnceOneIsTyped) {
  OpenLobby("tide-4417");
  Open();
  window->Ed_clientNeme->setText("Mio");
  Choose(window->ClientShip, "SSN_02");
  ShowClientPage();
  ASSERT_TRUE(WaitForGames(1));
  EXPECT_EQ(Found()->topLevelItem(0)->text(3), "asked");
  DoubleClick(0);
  EXPECT_TRUE(lobbies.empty());
  EXPECT_EQ(window->Ed_ServerAddress->currentText(), "127.0.0.1");
  EXPECT_TRUE(window->Client()->FoundStatus->text().contains("password"));
  window->Client()->Ed_ClientPassword->setText("tide-4417");
  DoubleClick(0);
  ASSERT_EQ(lobbies.size(), 1u);
  EXPECT_EQ(lobbies[0].password, "tide-4417");
}

TEST_F(ClientPageTest, WithFindingOffThereIsNoListAndNothingIsAsked) {
  OpenLobby();
  WriteAddition(*settings, kFindGames, 0);
  Open();
  ShowClientPage();
  EXPECT_FALSE(Found()->isVisible());
  EXPECT_FALSE(window->Client()->Finder().Running());
  QTest::qWait(300);
  EXPECT_EQ(Found()->topLevelItemCount(), 0);
}

TEST_F(ClientPageTest, TheLastFiveAddressesAreRememberedAndOfferedWithoutCompleting) {
  Open();
  window->Ed_clientNeme->setText("Mio");
  Choose(window->ClientShip, "SSN_02");
  for (const char* address : {"192.0.2.1", "192.0.2.2", "192.0.2.3", "192.0.2.1", "192.0.2.4",
                              "192.0.2.5", "192.0.2.6"}) {
    window->Ed_ServerAddress->setCurrentText(address);
    window->btn_JoinGame->click();
  }
  EXPECT_EQ(window->Ed_ServerAddress->count(), 7);  // this run: every join, as ever
  const QStringList newest = {"192.0.2.6", "192.0.2.5", "192.0.2.4", "192.0.2.1", "192.0.2.3"};
  EXPECT_EQ(RecentAddresses(*settings), newest);

  Open();  // the next start offers them, newest first, and nothing typed yet
  QStringList offered;
  for (int i = 0; i < window->Ed_ServerAddress->count(); ++i)
    offered << window->Ed_ServerAddress->itemText(i);
  EXPECT_EQ(offered, newest);
  EXPECT_EQ(window->Ed_ServerAddress->currentText(), "");
  ShowClientPage();
  window->activateWindow();
  window->Ed_ServerAddress->setFocus();
  QTest::keyClicks(window->Ed_ServerAddress->lineEdit(), "192.0.2.");
  EXPECT_EQ(window->Ed_ServerAddress->currentText(), "192.0.2.");

  // Off: nothing offered, nothing more remembered.
  WriteAddition(*settings, kRememberAddresses, 0);
  Open();
  EXPECT_EQ(window->Ed_ServerAddress->count(), 0);
  window->Ed_clientNeme->setText("Mio");
  Choose(window->ClientShip, "SSN_02");
  window->Ed_ServerAddress->setCurrentText("198.51.100.9");
  window->btn_JoinGame->click();
  EXPECT_EQ(RecentAddresses(*settings), newest);
}

TEST(RecentAddresses, WhatTheStoreHoldsIsTakenOnlyWhereItIsSound) {
  TTempFolder dir;
  TRegUty settings(dir.Path() / "settings.sqlite");
  EXPECT_TRUE(RecentAddresses(settings).isEmpty());
  settings.WriteString(kRecentAddresses, "  a.example  \n\n" + std::string(300, 'x') + "\nb\x01" +
                                             "c\na.example\nd\ne\nf\ng");
  EXPECT_EQ(RecentAddresses(settings), (QStringList{"a.example", "d", "e", "f", "g"}));
  settings.WriteInteger(kRecentAddresses, 7);  // another type
  EXPECT_TRUE(RecentAddresses(settings).isEmpty());
  RememberAddress(settings, " 192.0.2.9 ");
  EXPECT_EQ(RecentAddresses(settings), QStringList{"192.0.2.9"});
}

}  // namespace
