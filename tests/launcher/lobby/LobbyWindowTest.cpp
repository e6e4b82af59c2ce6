// Real lobby windows meeting over a real session on loopback (Qt's offscreen
// platform): the server's window in this process, the client's in a process of its
// own (lobby_peer), since a joining lobby blocks its thread while it searches.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "common/settings/RegUty.h"
#include "launcher/lobby/DockhandChatfm.h"
#include "launcher/lobby/LobbyFloodGuard.h"
#include "launcher/lobby/LobbyMessage.h"
#include "media/session/BattleKey.h"
#include "media/session/DXPlay.h"
#include "media/session/DiscoveryProbe.h"
#include "media/session/SessionPorts.h"
#include "media/session/SteadyMs.h"
#include "tests/e2e/lobby/FreeUdpPort.h"

namespace fs = std::filesystem;

namespace {

// One side's launcher, as the lobby sees it: a settings store of its own and a
// record of what the lobby asked for.
struct FakeLauncher {
  explicit FakeLauncher(const fs::path& dir) : settings(dir / "settings.sqlite") {}
  TRegUty settings;
  std::vector<std::string> unpacked;
  std::vector<QString> started;
  std::vector<std::string> keys;  // the battle key of each start, "" for none
  std::vector<QString> errors;
  std::vector<QString> messages;
  int removed = 0;
  bool unpackOk = true;
  int retries = 0;

  TLobbyServices Services(int serverShip, int clientShip) {
    TLobbyServices s;
    s.ships = {"Practice", "SSN_01", "SSN_02", "SSN_03", "SSN_04"};
    s.serverShip = serverShip;
    s.clientShip = clientShip;
    s.launcherFolder = "/games/nautilex";
    s.dataFolder = "/games/nautilex/ssx";
    s.settings = &settings;
    s.unpack = [this](const std::vector<std::string>& files, const std::string& stageNo) {
      unpacked = files;
      unpacked.push_back(stageNo);
      return unpackOk;
    };
    s.removeUnpacked = [this] { ++removed; };
    s.startBattle = [this](const QString& commandLine, int mode, const std::string& key) {
      started.push_back(commandLine + " mode " + QString::number(mode));
      keys.push_back(key);
      return true;
    };
    s.errorBox = [this](QWidget*, const QString& text, const QString&) { errors.push_back(text); };
    s.message = [this](const QString& text) { messages.push_back(text); };
    s.askYesNo = [this](QWidget*, const QString&, const QString&) { return retries-- > 0; };
    return s;
  }
};

// A lobby member of the test's own making, on 127.0.0.1, to run on a thread of its
// own as a misbehaving peer.
std::unique_ptr<TDXPlay> LobbySession() {
  auto session = std::make_unique<TDXPlay>(nx::GuidOf(nx::kLobbyAppId), 2);
  session->SelectProvider(nx::kTcpIpProviderName);
  session->TCPIPHostName = "127.0.0.1";
  return session;
}

class LobbyWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "lobby_window_tests";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!QApplication::instance()) new QApplication(argc, argv);
  }
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("nx-lobby-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "server");
    fs::create_directories(dir_ / "client");
    // A port of this test's own, so parallel runs never meet.
    setenv("NAUTILEX_LOBBY_PORT", std::to_string(e2e::FreeUdpPort()).c_str(), 1);
    serverSide_ = std::make_unique<FakeLauncher>(dir_ / "server");
    clientSide_ = std::make_unique<FakeLauncher>(dir_ / "client");
  }
  void TearDown() override {
    if (client_) {
      client_->kill();
      client_->waitForFinished();
    }
    client_.reset();
    server_.reset();
    fs::remove_all(dir_);
  }

  // Pumps events until cond holds or about eight seconds passed.
  template <typename Cond>
  bool WaitFor(Cond cond) {
    for (int i = 0; i < 800 && !cond(); ++i) QTest::qWait(10);
    return cond();
  }

  void OpenServer(const QString& password = {}) {
    server_ = std::make_unique<TDockhandChatfm>(serverSide_->Services(1, -1), true, "Kai", "");
    server_->SetJoinPassword(password);
    server_->show();
    ASSERT_TRUE(WaitFor([&] { return server_->Session().Opened(); }));
  }

  // Starts a client lobby in its own process; its log lands in client.log.
  void StartClient(int ship, const QString& chat = {}, const QString& password = {}) {
    client_ = std::make_unique<QProcess>();
    client_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList args = {"client",
                        "Mio",
                        "127.0.0.1",
                        QString::number(ship),
                        QString::fromStdString((dir_ / "client" / "settings.sqlite").string()),
                        QString::fromStdString(ClientLogPath().string())};
    args << chat << password;
    client_->start(QString(NAUTILEX_BUILD_DIR) + "/tests/lobby_peer", args);
    ASSERT_TRUE(client_->waitForStarted());
  }

  void OpenBoth(const QString& chat = {}) {
    OpenServer();
    StartClient(3, chat);
    ASSERT_TRUE(WaitFor([&] { return server_->btn_Start->isEnabled(); }));
  }

  fs::path ClientLogPath() const { return dir_ / "client.log"; }
  QString ClientLog() const {
    std::ifstream in(ClientLogPath());
    std::stringstream text;
    text << in.rdbuf();
    return QString::fromStdString(text.str());
  }

  fs::path dir_;
  std::unique_ptr<FakeLauncher> serverSide_, clientSide_;
  std::unique_ptr<TDockhandChatfm> server_;
  std::unique_ptr<QProcess> client_;
};

TEST_F(LobbyWindowTest, ClientJoinsRegistersItsShipAndChatShowsOnceOnEachSide) {
  OpenBoth("ready 魚雷");
  const auto& players = server_->Players().Players();
  ASSERT_EQ(players.size(), 2u);
  EXPECT_EQ(players[0].name, "Kai");
  EXPECT_EQ(players[0].net_id, 1000);
  EXPECT_EQ(players[0].ship_index, 1);
  EXPECT_EQ(players[1].name, "Mio");
  EXPECT_EQ(players[1].net_id, 2000);
  EXPECT_EQ(players[1].ship_index, 3);
  EXPECT_TRUE(server_->Log().contains("Get Players Info Message [Mio]"));
  EXPECT_TRUE(server_->Log().contains("Player Joined Game [Mio]"));

  ASSERT_TRUE(WaitFor([&] { return server_->Log().contains("Mio>ready 魚雷"); }));
  ASSERT_TRUE(WaitFor([&] { return ClientLog().contains("Mio>ready 魚雷"); }));
  server_->Edit1->setText("go");
  server_->btn_Send->click();
  EXPECT_TRUE(server_->Edit1->text().isEmpty());
  ASSERT_TRUE(WaitFor([&] { return ClientLog().contains("Kai>go"); }));
  EXPECT_EQ(server_->Log().count("Mio>ready"), 1);
  EXPECT_EQ(ClientLog().count("Mio>ready"), 1);
  EXPECT_EQ(server_->Log().count("Kai>go"), 1);
  EXPECT_EQ(ClientLog().count("Kai>go"), 1);
  // An empty line shows the name and ">" alone.
  server_->SendChat("");
  ASSERT_TRUE(WaitFor([&] { return ClientLog().contains("Kai>\n"); }));
}

TEST_F(LobbyWindowTest, BattleStartWritesEachSidesSettingsAndStartsItsRole) {
  OpenBoth();
  server_->btn_Start->click();
  EXPECT_EQ(serverSide_->errors, std::vector<QString>{"ステージを選択して下さい"});
  EXPECT_TRUE(serverSide_->started.empty());
  server_->SVstageNo->setCurrentIndex(2);
  server_->btn_Start->click();
  EXPECT_EQ(serverSide_->started,
            std::vector<QString>{"/games/nautilex/Abyssrun.exe 1999 3 mode 2"});
  ASSERT_TRUE(WaitFor(
      [&] { return ClientLog().contains("STARTED /games/nautilex/Abyssrun.exe 1997 3 mode 1"); }));
  EXPECT_EQ(serverSide_->unpacked,
            (std::vector<std::string>{"SSN_01.ssx", "SSN_03.ssx", "Stage3"}));
  EXPECT_FALSE(server_->isEnabled());
  EXPECT_TRUE(server_->Log().contains("SETUP NetWorkGame"));
  TRegUty clientSettings(dir_ / "client" / "settings.sqlite");
  for (TRegUty* reg : {&serverSide_->settings, &clientSettings}) {
    EXPECT_EQ(reg->ReadString("P1"), "/games/nautilex/ssx/SSN_01.ssx");
    EXPECT_EQ(reg->ReadString("P2"), "/games/nautilex/ssx/SSN_03.ssx");
    EXPECT_EQ(reg->ReadInteger("P1id"), 1000);
    EXPECT_EQ(reg->ReadInteger("P2id"), 2000);
    EXPECT_EQ(reg->ReadString("Datapath"), "/games/nautilex/ssx");
    EXPECT_EQ(reg->ReadInteger("P1mode"), 0);
    EXPECT_EQ(reg->ReadString("StageNo"), "Stage3");
  }
  EXPECT_EQ(serverSide_->settings.ReadString("PLAYER"), "P1");
  EXPECT_EQ(clientSettings.ReadString("PLAYER"), "P2");
  EXPECT_EQ(clientSettings.ReadString("IPaddress"), "127.0.0.1");
  EXPECT_EQ(serverSide_->settings.ReadString("IPaddress"), "");

  // The battle ends: each side posts its own player's outcome into both logs
  // (the client's side loses at once in lobby_peer).
  server_->BattleEnded(1);
  EXPECT_TRUE(server_->isEnabled());
  EXPECT_EQ(serverSide_->removed, 1);
  ASSERT_TRUE(WaitFor([&] { return server_->Log().contains("Mio>Mio is Lose "); }));
  ASSERT_TRUE(WaitFor([&] { return ClientLog().contains("Kai>Kai is Win  "); }));
}

TEST_F(LobbyWindowTest, EachBattleStartGivesBothSidesTheSameFreshBattleKey) {
  OpenBoth();
  server_->SVstageNo->setCurrentIndex(0);
  std::vector<std::string> keys;
  for (size_t battle = 1; battle <= 2; ++battle) {
    SCOPED_TRACE(battle);
    server_->btn_Start->click();
    ASSERT_EQ(serverSide_->keys.size(), battle);
    const std::string key = serverSide_->keys.back();
    ASSERT_TRUE(nx::BattleKeyOfText(key)) << key;
    ASSERT_TRUE(
        WaitFor([&] { return ClientLog().contains(QString::fromStdString("KEY " + key)); }));
    keys.push_back(key);
    // Both battles end (the client's at once, in lobby_peer) before the next start.
    server_->BattleEnded(1);
    ASSERT_TRUE(WaitFor([&] { return server_->Log().count("Mio>Mio is Lose ") == int(battle); }));
  }
  EXPECT_NE(keys[0], keys[1]);
  // The key went in the battle programs' environment only: not on a command line,
  // not in a settings store, not in a log.
  TRegUty clientSettings(dir_ / "client" / "settings.sqlite");
  for (const std::string& key : keys) {
    for (const QString& line : serverSide_->started)
      EXPECT_FALSE(line.contains(QString::fromStdString(key)));
    for (TRegUty* reg : {&serverSide_->settings, &clientSettings})
      for (const auto& value : reg->List()) EXPECT_EQ(value.text.find(key), std::string::npos);
    EXPECT_FALSE(server_->Log().contains(QString::fromStdString(key)));
  }
}

TEST_F(LobbyWindowTest, AClientThatTakesNoKeysGetsAnOpenBattleAsAlways) {
  OpenServer();
  server_->SVstageNo->setCurrentIndex(0);
  // A client of an older build, of its own thread: its ship, and nothing of keys.
  std::atomic<bool> registered{false}, stop{false};
  std::vector<int32_t> kinds;
  std::mutex kindsLock;
  std::thread older([&] {
    const auto owned = LobbySession();
    TDXPlay& session = *owned;
    session.OnMessage = [&](TDXPlay&, uint32_t, const uint8_t* data, size_t size) {
      std::lock_guard<std::mutex> hold(kindsLock);
      if (auto kind = lobby::PeekKind(data, size)) kinds.push_back(*kind);
    };
    session.Join("NautilexChat", "Mio");
    const auto info = lobby::EncodePlayerInfo(2);
    session.SendMessage(session.LocalPlayerID(), TDXPlay::kAllPlayers, TDXPlay::kSendGuaranteed,
                        info.data(), info.size());
    registered = true;
    while (!stop) {
      session.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    session.Close();
  });
  const bool canStart = WaitFor([&] { return server_->btn_Start->isEnabled(); });
  if (canStart) server_->btn_Start->click();
  const bool startSeen = WaitFor([&] {
    std::lock_guard<std::mutex> hold(kindsLock);
    return std::find(kinds.begin(), kinds.end(), lobby::kBattleStart) != kinds.end();
  });
  stop = true;
  older.join();
  ASSERT_TRUE(canStart);
  EXPECT_TRUE(startSeen);
  EXPECT_EQ(serverSide_->keys, std::vector<std::string>{""});
  EXPECT_EQ(std::find(kinds.begin(), kinds.end(), lobby::kBattleKey), kinds.end());
}

TEST_F(LobbyWindowTest, AClientTakesAKeyOnlyWholeFromItsServerAndForOneBattle) {
  // A server of its own thread: first a key cut short, then a good one, then none,
  // each followed by a battle start once the client's last battle has ended.
  lobby::BattleKey good;
  good.key.emplace();
  good.key->fill(0x5A);
  std::atomic<int> round{0};  // battles the client has ended
  std::atomic<bool> opened{false}, stop{false};
  std::vector<std::pair<int32_t, size_t>> fromClient;  // kinds and sizes, in order
  std::thread server([&] {
    const auto owned = LobbySession();
    TDXPlay& session = *owned;
    std::atomic<bool> joined{false};
    session.OnAddPlayer = [&](TDXPlay&, const TDXPlayPlayer& p) {
      if (!p.Local) joined = true;
    };
    session.OnMessage = [&](TDXPlay&, uint32_t, const uint8_t* data, size_t size) {
      if (auto kind = lobby::PeekKind(data, size)) fromClient.push_back({*kind, size});
    };
    session.Open("NautilexChat", "Kai");
    opened = true;
    const uint32_t self = session.LocalPlayerID();
    auto send = [&](const std::vector<uint8_t>& bytes) {
      session.SendMessage(self, 0, TDXPlay::kSendGuaranteed, bytes.data(), bytes.size());
    };
    int sent = -1;
    while (!stop) {
      session.Poll();
      if (joined && sent < round && round < 3) {
        if (round == 0) {
          auto cut = lobby::EncodeBattleKey(good);
          cut.pop_back();
          send(cut);
        } else if (round == 1) {
          send(lobby::EncodeBattleKey(good));
        }
        send(lobby::EncodeBattleStart({1, {1000, 1}, {2000, 2}}));
        sent = round;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    session.Close();
  });
  ASSERT_TRUE(WaitFor([&] { return opened.load(); }));
  TDockhandChatfm client(clientSide_->Services(-1, 2), false, "Mio", "127.0.0.1");
  client.show();
  bool all = true;
  for (size_t battle = 1; battle <= 3 && all; ++battle) {
    all = WaitFor([&] { return clientSide_->keys.size() == battle; });
    client.BattleEnded(0);
    ++round;
  }
  stop = true;
  server.join();
  ASSERT_TRUE(all);
  EXPECT_EQ(clientSide_->keys, (std::vector<std::string>{"", nx::BattleKeyText(*good.key), ""}));
  // The client said it takes keys before it gave its ship.
  ASSERT_GE(fromClient.size(), 2u);
  EXPECT_EQ(fromClient[0], (std::pair<int32_t, size_t>{lobby::kBattleKey, 8}));
  EXPECT_EQ(fromClient[1].first, lobby::kPlayerInfo);
}

TEST_F(LobbyWindowTest, FailedUnpackReportsAndLeavesTheLobbyUsable) {
  serverSide_->unpackOk = false;
  OpenBoth();
  server_->SVstageNo->setCurrentIndex(0);
  server_->btn_Start->click();
  EXPECT_EQ(serverSide_->errors, std::vector<QString>{"Submarine Data not avairable"});
  EXPECT_TRUE(serverSide_->started.empty());
  EXPECT_TRUE(server_->isEnabled());
}

TEST_F(LobbyWindowTest, ClientThatLeavesDisablesStartAndRejoinsWithTheNextIdentity) {
  OpenBoth();
  client_->kill();  // gone without a word: the server notices by its timeout
  client_->waitForFinished();
  ASSERT_TRUE(WaitFor([&] { return !server_->btn_Start->isEnabled(); }));
  EXPECT_TRUE(server_->Log().contains("Player Left Game [Mio]"));
  StartClient(4);
  ASSERT_TRUE(WaitFor([&] { return server_->btn_Start->isEnabled(); }));
  EXPECT_EQ(server_->Players().Players()[1].net_id, 3000);
  EXPECT_EQ(server_->Players().Players()[1].ship_index, 4);
  EXPECT_EQ(server_->Log().count("Get Players Info Message [Mio]"), 2);
}

TEST_F(LobbyWindowTest, ClosingTheServersLobbyClosesTheClients) {
  OpenBoth();
  server_->close();
  EXPECT_TRUE(client_->waitForFinished(8000));
}

TEST_F(LobbyWindowTest, EnterInTheEditPostsExactlyOneLine) {
  OpenServer();
  server_->Edit1->setFocus();
  server_->Edit1->setText("one");
  QTest::keyClick(server_->Edit1, Qt::Key_Return);
  server_->Edit1->setText("two");
  QTest::keyClick(server_->Edit1, Qt::Key_Enter);
  ASSERT_TRUE(WaitFor([&] { return server_->Log().contains("Kai>two"); }));
  QTest::qWait(100);
  EXPECT_EQ(server_->Log().count("Kai>"), 2) << server_->Log().toStdString();
  EXPECT_EQ(server_->Log().count("Kai>one"), 1);
  EXPECT_TRUE(server_->Edit1->text().isEmpty());
}

TEST_F(LobbyWindowTest, AChatLineTooLongForASessionMessageIsRefusedWithoutHarm) {
  OpenServer();
  // The edit's longest line in double-byte characters: 65534 bytes on the wire.
  const QString tooLong(server_->Edit1->maxLength(), QChar(0x3042));
  server_->Edit1->setText(tooLong);
  server_->btn_Send->click();
  EXPECT_EQ(serverSide_->errors, std::vector<QString>{QString::fromUtf8(kDXPlayBadMessage)});
  EXPECT_EQ(server_->Edit1->text(), tooLong);  // kept, to be shortened
  EXPECT_TRUE(server_->Session().Opened());
  server_->Edit1->setText("ok");
  server_->btn_Send->click();
  EXPECT_TRUE(WaitFor([&] { return server_->Log().contains("Kai>ok"); }));
}

TEST_F(LobbyWindowTest, EveryWayOutOfTheServersLobbyClosesItsSession) {
  // Esc and the other ends of a dialog (done) bring no close event: the lobby must
  // still leave its session then, so the client learns at once that it is alone.
  struct Case {
    const char* what;
    std::function<void(TDockhandChatfm&)> leave;
  };
  const std::vector<Case> cases = {
      {"Esc", [](TDockhandChatfm& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
      {"reject", [](TDockhandChatfm& w) { w.reject(); }},
      {"close box", [](TDockhandChatfm& w) { w.close(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    OpenServer();
    std::atomic<bool> joined{false}, serverLeft{false}, stop{false};
    std::thread peer([&] {
      const auto owned = LobbySession();
      TDXPlay& session = *owned;
      session.Join("NautilexChat", "Mio");
      const uint32_t host = session.HostPlayerID();
      session.OnDeletePlayer = [&](TDXPlay&, const TDXPlayPlayer& p) {
        if (p.ID == host) serverLeft = true;
      };
      joined = true;
      for (int i = 0; i < 800 && !stop && !serverLeft; ++i) {
        session.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      session.Close();
    });
    const bool seen =
        WaitFor([&] { return joined && server_->Log().contains("Player Joined Game [Mio]"); });
    if (seen) c.leave(*server_);
    // The server's window still exists: only its leaving can tell the client.
    const bool told = seen && WaitFor([&] { return serverLeft.load(); });
    stop = true;
    peer.join();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(told);
    EXPECT_FALSE(server_->isVisible());
    EXPECT_FALSE(server_->Session().Opened());
    server_.reset();
  }
}

TEST_F(LobbyWindowTest, ClientWithoutAServerIsAskedAndGivesUpWithTheCancelError) {
  clientSide_->retries = 1;  // one more search, then No
  TDockhandChatfm client(clientSide_->Services(-1, 0), false, "Mio", "127.0.0.1");
  bool closed = false;
  QObject::connect(&client, &QDialog::finished, [&] { closed = true; });
  client.show();
  ASSERT_TRUE(WaitFor([&] { return closed; }));
  EXPECT_EQ(clientSide_->errors, std::vector<QString>{"ConnectSession Canceled"});
  EXPECT_EQ(clientSide_->retries, -1);
}

TEST_F(LobbyWindowTest, PeerMessagesAreCheckedBeforeTheyAct) {
  OpenServer();
  server_->SVstageNo->setCurrentIndex(0);
  // A raw session member of its own thread plays a misbehaving client.
  std::atomic<bool> done{false};
  std::thread rogue([&] {
    const auto owned = LobbySession();
    TDXPlay& session = *owned;
    session.Join("NautilexChat", "Mio");
    const uint32_t self = session.LocalPlayerID();
    auto send = [&](const std::vector<uint8_t>& bytes) {
      session.SendMessage(self, TDXPlay::kAllPlayers, TDXPlay::kSendGuaranteed, bytes.data(),
                          bytes.size());
    };
    send(lobby::EncodePlayerInfo(2));
    // A client may not start the battle or close the server's lobby.
    send(lobby::EncodeBattleStart({1, {1000, 0}, {2000, 0}}));
    send(lobby::EncodeLobbyClosed());
    // A chat length beyond the message and a ship outside the list are ignored.
    auto longChat = lobby::EncodeChat("abc");
    longChat[4] = 100;
    send(longChat);
    send(lobby::EncodePlayerInfo(99));
    send({9, 0, 0, 0, 1, 2, 3, 4});
    send(lobby::EncodeChat("<b>bold</b>"));
    for (int i = 0; i < 100 && !done; ++i) {
      session.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    session.Close();
  });
  const bool shown = WaitFor([&] { return server_->Log().contains("Mio><b>bold</b>"); });
  done = true;
  rogue.join();
  ASSERT_TRUE(shown);
  EXPECT_TRUE(serverSide_->started.empty());
  EXPECT_TRUE(server_->isVisible());
  ASSERT_EQ(server_->Players().Players().size(), 2u);
  EXPECT_EQ(server_->Players().Players()[1].ship_index, 2);
  EXPECT_FALSE(server_->Log().contains("Mio>abc"));
}

TEST_F(LobbyWindowTest, AJoinPasswordLetsInOnlyTheClientWhoGivesIt) {
  struct Case {
    const char* server;
    const char* client;
    const char* error;  // on the client; "" when it joins
  };
  const Case cases[] = {
      {"kelp", "kelp", ""},
      {"kelp", "reef", kDXPlayWrongPassword},
      {"kelp", "", kDXPlayPasswordNeeded},
      {"", "kelp", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.server) + " / " + c.client);
    std::filesystem::remove(ClientLogPath());
    OpenServer(c.server);
    StartClient(3, {}, c.client);
    if (std::string(c.error).empty()) {
      EXPECT_TRUE(WaitFor([&] { return server_->btn_Start->isEnabled(); }));
      EXPECT_TRUE(server_->Log().contains("Player Joined Game [Mio]"));
    } else {
      // Refused with the reason on the client, whose lobby then closes.
      EXPECT_TRUE(client_->waitForFinished(8000));
      EXPECT_TRUE(ClientLog().contains(QString("ERROR ") + c.error)) << ClientLog().toStdString();
      EXPECT_FALSE(server_->Log().contains("Player Joined Game [Mio]"));
      EXPECT_FALSE(server_->btn_Start->isEnabled());
    }
    client_->kill();
    client_->waitForFinished();
    server_.reset();
  }
}

TEST_F(LobbyWindowTest, APeersFloodIsCutToItsShareWithOneNotice) {
  OpenServer();
  std::atomic<bool> sent{false}, done{false};
  std::thread rogue([&] {
    const auto owned = LobbySession();
    TDXPlay& session = *owned;
    session.Join("NautilexChat", "Mio");
    const uint32_t self = session.LocalPlayerID();
    for (int i = 0; i < 200; ++i) {
      const auto line = lobby::EncodeChat("spam " + std::to_string(i));
      session.SendMessage(self, TDXPlay::kAllPlayers, TDXPlay::kSendGuaranteed, line.data(),
                          line.size());
    }
    sent = true;
    while (!done) {
      session.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // After a quiet while its share is back.
    const auto line = lobby::EncodeChat("calm again");
    session.SendMessage(self, TDXPlay::kAllPlayers, TDXPlay::kSendGuaranteed, line.data(),
                        line.size());
    for (int i = 0; i < 100; ++i) {
      session.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    session.Close();
  });
  const bool flooded =
      WaitFor([&] { return sent && server_->Log().contains("Too many messages"); });
  QTest::qWait(4500);  // a burst's worth of quiet
  done = true;
  const bool calm = WaitFor([&] { return server_->Log().contains("Mio>calm again"); });
  rogue.join();
  ASSERT_TRUE(flooded);
  EXPECT_TRUE(calm);
  const QString log = server_->Log();
  EXPECT_EQ(log.count("Too many messages from Mio: the excess is not shown"), 1);
  EXPECT_LE(log.count("Mio>spam "), static_cast<int>(TLobbyFloodGuard::kBurst) + 2);
  EXPECT_TRUE(log.contains("Mio>spam 0\n"));
}

TEST_F(LobbyWindowTest, TheLogKeepsItsLastLinesAndCutsOverlongOnes) {
  OpenServer();
  const int lines = TDockhandChatfm::kMaxLogLines + 100;
  for (int i = 0; i < lines; ++i) server_->SendChat(QString("line %1").arg(i));
  QStringList log = server_->Log().split('\n');
  ASSERT_EQ(log.size(), TDockhandChatfm::kMaxLogLines);
  EXPECT_EQ(log.front(), QString("Kai>line %1").arg(lines - TDockhandChatfm::kMaxLogLines));
  EXPECT_EQ(log.back(), QString("Kai>line %1").arg(lines - 1));
  server_->SendChat(QString(5000, QChar('w')));
  log = server_->Log().split('\n');
  EXPECT_EQ(log.back().size(), TDockhandChatfm::kMaxLineChars + 1);
  EXPECT_TRUE(log.back().endsWith(QChar(0x2026)));
}

TEST_F(LobbyWindowTest, AClientStartsOneBattleAtATimeWhateverTheServerSends) {
  // A server of its own thread sends the battle start twice, then again after the
  // battle has ended.
  std::atomic<bool> opened{false}, joined{false}, ended{false}, stop{false};
  std::thread rogue([&] {
    const auto owned = LobbySession();
    TDXPlay& session = *owned;
    session.Open("NautilexChat", "Kai");
    opened = true;
    const uint32_t self = session.LocalPlayerID();
    session.OnAddPlayer = [&](TDXPlay&, const TDXPlayPlayer& p) {
      if (!p.Local) joined = true;
    };
    const auto start = lobby::EncodeBattleStart({1, {1000, 1}, {2000, 2}});
    bool first = false, second = false;
    while (!stop) {
      session.Poll();
      if (joined && !first) {
        for (int i = 0; i < 2; ++i)
          session.SendMessage(self, 0, TDXPlay::kSendGuaranteed, start.data(), start.size());
        first = true;
      }
      if (ended && !second) {
        session.SendMessage(self, 0, TDXPlay::kSendGuaranteed, start.data(), start.size());
        second = true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    session.Close();
  });
  // The client searches once the server is there (a search that finds nothing asks
  // to retry, and this test answers No).
  ASSERT_TRUE(WaitFor([&] { return opened.load(); }));
  TDockhandChatfm client(clientSide_->Services(-1, 2), false, "Mio", "127.0.0.1");
  client.show();
  const bool once = WaitFor([&] { return !clientSide_->started.empty(); });
  QTest::qWait(300);
  const size_t afterFirst = clientSide_->started.size();
  client.BattleEnded(0);
  ended = true;
  const bool again = WaitFor([&] { return clientSide_->started.size() == 2; });
  stop = true;
  rogue.join();
  EXPECT_TRUE(once);
  EXPECT_EQ(afterFirst, 1u);
  EXPECT_TRUE(again);
}

TEST_F(LobbyWindowTest, AServersLobbyIsFoundOnTheNetworkWhileItIsOpen) {
  const uint16_t port = nx::DefaultSessionPort(nx::GuidOf(nx::kLobbyAppId));
  TDiscoveryProbe probe(nx::GuidOf(nx::kLobbyAppId));
  const auto found = [&](int rounds) {
    for (int i = 0; i < rounds; ++i) {
      probe.Ask({port});
      QTest::qWait(100);
      probe.Receive(nx::SteadyMs());
      if (!probe.Games().empty()) return true;
    }
    return false;
  };
  struct Case {
    bool findable;
    bool found;
  };
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.findable);
    TLobbyServices services = serverSide_->Services(3, -1);
    services.findable = c.findable;
    auto server = std::make_unique<TDockhandChatfm>(services, true, "Kai", "");
    server->show();
    ASSERT_TRUE(WaitFor([&] { return server->Session().Opened(); }));
    ASSERT_EQ(found(c.found ? 20 : 5), c.found);
    if (c.found) {
      EXPECT_EQ(probe.Games()[0].player, "Kai");
      EXPECT_EQ(probe.Games()[0].ship, "SSN_03");  // the server tab's ship
      EXPECT_TRUE(probe.Games()[0].seat_free);
      EXPECT_FALSE(probe.Games()[0].password);
    }
    server->close();  // closed: nobody answers any more
    server.reset();
    probe.Forget(nx::SteadyMs() + 1);
    EXPECT_FALSE(found(5));
  }
}

}  // namespace
