// TNautilexfm under the offscreen platform: input checks, the settings and the
// files of a battle start, the campaign driven by end-of-battle messages sent to
// the real socket, the options' restore order, the lobby buttons, the driver choice.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <deque>
#include <map>

#include "common/settings/Additions.h"
#include "common/settings/RegUty.h"
#include "launcher/Dockhand4fm.h"
#include "launcher/LauncherPrompter.h"
#include "launcher/Nautilexfm.h"
#include "launcher/Packager.h"
#include "launcher/Stagefm.h"
#include "launcher/lobby/LobbyServices.h"
#include "launcher/pages/ClientPage.h"
#include "launcher/pages/ServerPage.h"
#include "media/ipc/EndOfBattle.h"
#include "tests/launcher/LauncherFixture.h"
#include "tests/launcher/LauncherWindowFixture.h"
#include "tests/launcher/QtApp.h"

namespace {

// The names of the store's values in the order they were first written.
std::vector<std::string> FirstWriteOrder(const fs::path& store) {
  std::vector<std::string> names;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM reg_values ORDER BY rowid", -1, &stmt, nullptr) ==
        SQLITE_OK) {
      while (sqlite3_step(stmt) == SQLITE_ROW)
        names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return names;
}

// The option flags in the order every launch saves them.
const std::vector<std::string> kSaveOrder = {
    "cb_shead",     "cb_Light",     "cb_Flea",        "cb_bomflea",          "cb_textur",
    "cb_SeaTop",    "cb_Fog",       "cb_Perspective", "cb_SeabottomTexture", "cb_Debugmode",
    "cb_alwaysWin", "cb_slowframe", "Windowed"};

std::vector<std::string> Then(std::vector<std::string> first,
                              const std::vector<std::string>& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

class WindowTest : public TLauncherWindowTest {};

}  // namespace

TEST_F(WindowTest, OpensOnSinglePlayWithTheTabsListsAndDefaults) {
  Open();
  EXPECT_EQ(window->windowTitle(), "Nautilex");
  ASSERT_EQ(window->PageControl1->count(), 5);
  const QStringList tabs = {"Single Play", "View Submarie info", "MultiPlay Server",
                            "MultiPlay Client", "Options"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(window->PageControl1->tabText(i), tabs[i]);
  EXPECT_EQ(window->PageControl1->currentWidget(), window->TabSheet1);
  EXPECT_EQ(window->Label3->text(), "Ver 1.05  ");
  EXPECT_EQ(window->width(), 2 * window->Panel1->x() + window->Panel1->width());
  EXPECT_EQ(window->PageControl1->width(), window->Panel1->width());
  for (QComboBox* list : {window->P1ship, window->P4ship, window->SVship, window->ClientShip}) {
    ASSERT_EQ(list->count(), 10);
    EXPECT_EQ(list->itemText(0), "Practice");
    EXPECT_EQ(list->itemText(9), "BossShip");
    EXPECT_EQ(list->currentIndex(), -1);
  }
  EXPECT_EQ(window->P2ship->count(), 5);
  EXPECT_EQ(window->P2ship->itemText(4), "Bossship");
  EXPECT_EQ(window->Comlevels->minimum(), 1);
  EXPECT_EQ(window->Comlevels->maximum(), 3);
  EXPECT_EQ(window->Comlevels->value(), 2);
  // A fresh store: every box at its default, the debug pair hidden until Label10 is clicked.
  EXPECT_TRUE(window->OptionBox("cb_Fog")->isChecked());
  EXPECT_FALSE(window->OptionBox("cb_slowframe")->isChecked());
  EXPECT_FALSE(window->OptionBox("Windowed")->isChecked());
  EXPECT_EQ(window->OptionBox("Windowed")->text(), "Play in a window");
  EXPECT_TRUE(window->cb_Debugmode->isHidden());
  window->PageControl1->setCurrentWidget(window->TabSheet3);
  QApplication::processEvents();
  QTest::mouseClick(window->Label10, Qt::LeftButton);
  EXPECT_FALSE(window->cb_Debugmode->isHidden());
  EXPECT_FALSE(window->cb_alwaysWin->isHidden());
  EXPECT_TRUE(settings->List().empty());  // opening writes nothing
}

TEST_F(WindowTest, TheBannerOfTheDataFolderFitsTheWindow) {
  struct Case {
    const char* what;
    QSize picture;
    std::string bytes;  // instead of a picture
  };
  const std::vector<Case> cases = {
      {"the game's size", {480, 96}, ""},
      {"a huge one", {4000, 3000}, ""},
      {"a tall narrow one", {50, 900}, ""},
      {"not a picture", {}, "BM not really"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.bytes.empty()) {
      QImage image(c.picture, QImage::Format_RGB32);
      image.fill(Qt::darkBlue);
      ASSERT_TRUE(image.save(QString::fromStdString((data / "Banner.bmp").string()), "BMP"));
    } else {
      WriteFile(data / "Banner.bmp", c.bytes);
    }
    Open();
    const QSize banner = window->Image1->pixmap().size();
    EXPECT_LE(banner.width(), 640);
    EXPECT_LE(banner.height(), 160);
    EXPECT_LE(window->width(), 700);
    EXPECT_LE(window->height(), 480);
    // Never narrower than the tabs, the banner centred on its panel.
    EXPECT_GE(window->Panel1->width(), window->PageControl1->tabBar()->sizeHint().width());
    EXPECT_NEAR(window->Image1->geometry().center().x(), window->Panel1->width() / 2, 2);
  }
}

TEST_F(WindowTest, InputErrorsShowTheirMessageAndWriteNothing) {
  Open();
  struct Case {
    const char* what;
    std::function<void()> prepare;
    QPushButton* button;
    QString text;
  };
  const std::vector<Case> cases = {
      {"game start", [] {}, window->Button1, "Submarine not selected"},
      {"view", [] {}, window->Button3, "Submarine not selected"},
      {"create, no name", [&] { Choose(window->SVship, "SSN_01"); }, window->btn_CreateGame,
       "Error Player Name  or Submarine "},
      {"create, no ship",
       [&] {
         window->SVship->setCurrentIndex(-1);
         window->Ed_Playername->setText("kai");
       },
       window->btn_CreateGame, "Error Player Name  or Submarine "},
      {"join, no address",
       [&] {
         window->Ed_clientNeme->setText("kai");
         Choose(window->ClientShip, "XSN_01");
       },
       window->btn_JoinGame, "Error Player Name  or Submarine or IPaddress"},
      {"join, no name",
       [&] {
         window->Ed_clientNeme->clear();
         window->Ed_ServerAddress->setCurrentText("127.0.0.1");
       },
       window->btn_JoinGame, "Error Player Name  or Submarine or IPaddress"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    prompter.errors.clear();
    c.prepare();
    c.button->click();
    ASSERT_EQ(prompter.errors.size(), 1u);
    EXPECT_EQ(prompter.errors[0].first, c.text);
    EXPECT_EQ(prompter.errors[0].second, "Nautilex");
  }
  EXPECT_TRUE(settings->List().empty());
  EXPECT_TRUE(starts.empty());
  EXPECT_EQ(window->Ed_ServerAddress->count(), 0);
  EXPECT_TRUE(window->isEnabled());
}

TEST_F(WindowTest, StageStartWritesEveryValueUnpacksAndWaits) {
  Open();
  Choose(window->P1ship, "XSN_02");
  window->Comlevels->setValue(3);
  window->OptionBox("cb_Fog")->setChecked(false);
  window->OptionBox("Windowed")->setChecked(true);
  window->Button1->click();

  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].command, app.string() + "/Abyssrun 1998 1");
  const std::string d = data.string();
  std::map<std::string, std::string> expected = {
      {"P1", d + "/XSN_02.ssx"}, {"P2", d + "/SSN_01.ssx"},
      {"Datapath", d},           {"P1mode", "0"},
      {"P2mode", "3"},           {"PLAYER", "P1"},
      {"StageNo", "Stage1"},     {"cb_shead", "1"},
      {"cb_Light", "1"},         {"cb_Flea", "1"},
      {"cb_bomflea", "1"},       {"cb_textur", "1"},
      {"cb_SeaTop", "1"},        {"cb_Fog", "0"},
      {"cb_Perspective", "1"},   {"cb_SeabottomTexture", "1"},
      {"cb_Debugmode", "0"},     {"cb_alwaysWin", "0"},
      {"cb_slowframe", "0"},     {"Windowed", "1"},
      {"(files)", "9"}};
  EXPECT_EQ(starts[0].values, expected);
  // The options first, then the match, in the launcher's order.
  EXPECT_EQ(FirstWriteOrder(dir.Path() / "settings.sqlite"),
            Then(kSaveOrder, {"P1", "P2", "Datapath", "P1mode", "P2mode", "PLAYER", "StageNo"}));
  EXPECT_EQ(DataFiles(),
            (std::set<std::string>{"XSN_02.ssx", "SSN_01.ssx", "TXSN_02.x", "XSN_02.bmp",
                                   "TSSN_01.x", "SSN_01.bmp", "Stage1.Map", "Stage1.bmp"}));
  EXPECT_FALSE(window->isEnabled());
  EXPECT_FALSE(window->Button1->isEnabled());
  EXPECT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(window->LaunchModeValue(), TNautilexfm::kCampaign);
  ASSERT_NE(window->StageWindow(), nullptr);
  EXPECT_TRUE(window->StageWindow()->isVisible());
  EXPECT_EQ(window->StageWindow()->windowTitle(), "Stage 1");
  EXPECT_EQ(window->StageWindow()->Label1->text(), "Player XSN_02");
  EXPECT_EQ(window->StageWindow()->Label2->text(), "Computer SSN_01");
  EXPECT_TRUE(prompter.errors.empty());
  EXPECT_FALSE(window->close());  // not while the battle runs on the unpacked files
  EXPECT_EQ(DataFiles().size(), 8u);
}

TEST_F(WindowTest, CampaignCommandLinesAtEachLevel) {
  struct Case {
    int level;
    std::vector<std::string> numbers;
  };
  const std::vector<Case> cases = {
      {3, {"1", "2", "3", "4", "99"}}, {2, {"1", "2", "3", "99"}}, {1, {"1", "2", "3", "4"}}};
  const std::vector<std::string> opponents = {"SSN_01", "SSN_02", "SSN_03", "SSN_04", "Bossship"};
  const std::vector<std::string> maps = {"Stage1", "Stage2", "Stage3", "Stage4", "Stage9"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    starts.clear();
    prompter.screens.clear();
    Open();
    Choose(window->P1ship, "SSN_01");
    window->OptionBox("cb_textur")->setChecked(false);
    window->Comlevels->setValue(c.level);
    window->Button1->click();
    for (size_t stage = 1; stage <= c.numbers.size(); ++stage) {
      ASSERT_EQ(starts.size(), stage);
      const TStart& s = starts.back();
      EXPECT_EQ(s.command, app.string() + "/Abyssrun 1998 " + c.numbers[stage - 1]);
      EXPECT_EQ(s.values.at("P2"), data.string() + "/" + opponents[stage - 1] + ".ssx");
      EXPECT_EQ(s.values.at("StageNo"), maps[stage - 1]);
      EXPECT_EQ(s.values.at("P2mode"), std::to_string(c.level));
      EXPECT_EQ(window->StageWindow()->windowTitle(), QString("Stage %1").arg(stage));
      EndBattle(1);
    }
    ASSERT_EQ(prompter.screens.size(), c.numbers.size());
    for (size_t i = 0; i + 1 < c.numbers.size(); ++i) {
      EXPECT_EQ(prompter.screens[i].caption, QString("Stage %1").arg(i + 1));
      EXPECT_EQ(prompter.screens[i].label1, "You Win and Continue Next");
    }
    EXPECT_EQ(prompter.screens.back().caption, "");
    EXPECT_EQ(prompter.screens.back().label3, "Congratulations");
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(window->Button1->isEnabled());
    EXPECT_EQ(window->StageWindow(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(DataFiles().empty());
    EXPECT_TRUE(packager.Unpacked().empty());
  }
}

TEST_F(WindowTest, DefeatOrQuitEndsTheCampaign) {
  struct Case {
    const char* what;
    std::vector<int> outcomes;
    std::deque<int> answers;
    QString lastLabel3;
  };
  const std::vector<Case> cases = {
      {"lost stage 2", {1, 0}, {TStagefm::kResultOK}, "You Lose and Game Over"},
      {"quit after stage 1", {1}, {TStagefm::kResultNo}, ""},
      {"anything but 1 is a loss", {7}, {}, "You Lose and Game Over"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    starts.clear();
    prompter.screens.clear();
    prompter.answers = c.answers;
    Open();
    Choose(window->P1ship, "Practice");
    window->Button1->click();
    for (int won : c.outcomes) EndBattle(won);
    EXPECT_EQ(starts.size(), c.outcomes.size());
    ASSERT_EQ(prompter.screens.size(), c.outcomes.size());
    EXPECT_EQ(prompter.screens.back().label3, c.lastLabel3);
    if (!c.lastLabel3.isEmpty()) {
      EXPECT_EQ(prompter.screens.back().caption, QString("Stage %1").arg(c.outcomes.size()));
    }
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(window->Button1->isEnabled());
    EXPECT_EQ(window->StageWindow(), nullptr);
    EXPECT_TRUE(DataFiles().empty());
  }
}

TEST_F(WindowTest, ViewWritesTheSameFileTwiceAndCleansUpAfter) {
  Open();
  Choose(window->P4ship, "BossShip");
  window->cb_Debugmode->setChecked(true);
  window->Button3->click();
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].command, app.string() + "/Abyssrun VIEW  1");
  const std::string file = data.string() + "/BossShip.ssx";
  EXPECT_EQ(starts[0].values.at("P1"), file);
  EXPECT_EQ(starts[0].values.at("P2"), file);
  EXPECT_EQ(starts[0].values.at("P2mode"), "0");
  EXPECT_EQ(starts[0].values.at("P1mode"), "0");
  EXPECT_EQ(starts[0].values.at("StageNo"), "Stage9");
  EXPECT_EQ(starts[0].values.at("cb_Debugmode"), "1");
  EXPECT_EQ(FirstWriteOrder(dir.Path() / "settings.sqlite"),
            Then(kSaveOrder, {"Datapath", "P1", "P1mode", "PLAYER", "P2", "P2mode", "StageNo"}));
  EXPECT_EQ(prompter.messages, std::vector<QString>{"PAUSE"});
  EXPECT_EQ(DataFiles(), (std::set<std::string>{"BossShip.ssx", "TBossShip.x", "BossShip.bmp",
                                                "Stage9.Map", "Stage9.bmp"}));
  EXPECT_FALSE(window->isEnabled());
  EXPECT_FALSE(window->Button3->isEnabled());
  EXPECT_EQ(window->LaunchModeValue(), TNautilexfm::kView);

  EndBattle(0);
  EXPECT_TRUE(window->isEnabled());
  EXPECT_TRUE(window->Button3->isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(DataFiles().empty());
  EXPECT_TRUE(prompter.screens.empty());
}

TEST_F(WindowTest, MissingPackageIsReportedAndTheWindowStaysUsable) {
  fs::remove(data / "Submarines.pck");
  Open();
  Choose(window->P1ship, "SSN_02");
  window->Button1->click();
  ASSERT_EQ(prompter.errors.size(), 2u);
  EXPECT_EQ(prompter.errors[0].first, "ﾌｧｲﾙが見つかりません");
  EXPECT_EQ(prompter.errors[0].second, QString::fromStdString((data / "Submarines.pck").string()));
  EXPECT_EQ(prompter.errors[1].first, "Submarine Data not avairable");
  EXPECT_EQ(prompter.errors[1].second, "Nautilex");
  EXPECT_TRUE(starts.empty());
  EXPECT_TRUE(window->isEnabled());
  EXPECT_TRUE(window->Button1->isEnabled());
  // The announcement framed the messages, then went: it has no button of its own.
  EXPECT_TRUE(prompter.stageShownAtError);
  EXPECT_EQ(window->StageWindow(), nullptr);

  // A broken package: the archive error, then the same message; nothing left behind.
  WriteFile(data / "Submarines.pck", GamePackage().substr(0, 700));
  prompter.errors.clear();
  window->Button1->click();
  ASSERT_EQ(prompter.errors.size(), 2u);
  EXPECT_EQ(prompter.errors[0].first, "UnLha32.DLL でエラーが発生しました");
  EXPECT_EQ(prompter.errors[1].first, "Submarine Data not avairable");
  EXPECT_TRUE(DataFiles().empty());
  EXPECT_TRUE(window->isEnabled());
}

TEST_F(WindowTest, AFailedLaterStageGivesTheWindowBack) {
  Open();
  Choose(window->P1ship, "SSN_01");
  window->Button1->click();
  ASSERT_EQ(starts.size(), 1u);
  fs::remove(data / "Submarines.pck");  // gone while stage 1 was fought
  EndBattle(1);                         // "NextStage": stage 2 cannot be unpacked
  EXPECT_EQ(starts.size(), 1u);
  ASSERT_EQ(prompter.errors.size(), 2u);
  EXPECT_EQ(prompter.errors[1].first, "Submarine Data not avairable");
  EXPECT_EQ(window->StageCounter(), 2);
  EXPECT_TRUE(window->isEnabled());
  EXPECT_TRUE(window->Button1->isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(window->StageWindow(), nullptr);
  EXPECT_TRUE(DataFiles().empty());
}

TEST_F(WindowTest, ThePackageIsReadWithTheKeyOfTheSettings) {
  const std::string key = "0123456789ABCDEF";
  WriteFile(data / "Submarines.pck", GamePackage(key));
  struct Case {
    const char* what;
    std::string stored;  // "" for none: the built-in default
    bool starts;
  };
  for (const Case& c : {Case{"default key", "", false}, Case{"the package's key", key, true}}) {
    SCOPED_TRACE(c.what);
    starts.clear();
    prompter.errors.clear();
    if (!c.stored.empty()) settings->WriteString("PackageKey", c.stored);
    Open();
    Choose(window->P4ship, "XSN_01");
    window->Button3->click();
    EXPECT_EQ(starts.size(), c.starts ? 1u : 0u);
    EXPECT_EQ(prompter.errors.empty(), c.starts);
    if (c.starts) {
      EXPECT_TRUE(fs::exists(data / "XSN_01.ssx"));
    }
  }
}

TEST_F(WindowTest, ARefusedSettingsWriteAbandonsTheStart) {
  Open();
  {  // From now on the store refuses every write.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.Path() / "settings.sqlite").c_str(), &db), SQLITE_OK);
    const char* refuse =
        "CREATE TRIGGER refuse_insert BEFORE INSERT ON reg_values BEGIN SELECT RAISE(ABORT, 'no'); "
        "END;"
        "CREATE TRIGGER refuse_update BEFORE UPDATE ON reg_values BEGIN SELECT RAISE(ABORT, 'no'); "
        "END;";
    ASSERT_EQ(sqlite3_exec(db, refuse, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  struct Case {
    const char* what;
    QComboBox* list;
    QPushButton* button;
  };
  for (const Case& c : {Case{"stage", window->P1ship, window->Button1},
                        Case{"view", window->P4ship, window->Button3}}) {
    SCOPED_TRACE(c.what);
    prompter.errors.clear();
    Choose(c.list, "SSN_02");
    c.button->click();
    ASSERT_EQ(prompter.errors.size(), 1u);
    EXPECT_EQ(prompter.errors[0].first, "'cb_shead' の設定に失敗しました");
    EXPECT_EQ(prompter.errors[0].second, "Nautilex");
    EXPECT_TRUE(starts.empty());
    EXPECT_TRUE(DataFiles().empty());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(c.button->isEnabled());
    EXPECT_EQ(window->StageWindow(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
}

TEST_F(WindowTest, FailedStartEnablesAgainWithoutAMessage) {
  startWorks = false;
  Open();
  Choose(window->P1ship, "SSN_03");
  window->Button1->click();
  EXPECT_EQ(starts.size(), 1u);
  EXPECT_TRUE(prompter.errors.empty());
  EXPECT_TRUE(window->isEnabled());
  EXPECT_TRUE(window->Button1->isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_FALSE(window->BattleRunning());
  EXPECT_EQ(window->StageWindow(), nullptr);  // no battle will end the announcement
  // Its files stay listed until the next clean-up.
  EXPECT_FALSE(packager.Unpacked().empty());
  window.reset();
  EXPECT_TRUE(DataFiles().empty());
}

TEST_F(WindowTest, StrayMessagesAndAVanishedBattleProgram) {
  Open();
  ASSERT_TRUE(nx::PostEndOfBattle(1));  // nothing started: ignored
  QTest::qWait(100);
  EXPECT_TRUE(prompter.screens.empty());
  EXPECT_TRUE(window->isEnabled());

  Choose(window->P1ship, "SSN_04");
  window->Button1->click();
  ASSERT_TRUE(onEnded);
  onEnded(9 /* killed */);  // the program ended without its message
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->BattleRunning(); }, 3000));
  ASSERT_EQ(prompter.screens.size(), 1u);
  EXPECT_EQ(prompter.screens[0].label3, "You Lose and Game Over");
  EXPECT_TRUE(window->isEnabled());
  EXPECT_TRUE(DataFiles().empty());
}

TEST_F(WindowTest, OptionsRestoreInOrderUpToTheFirstMissingValue) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, bool>> stored;
    std::map<std::string, bool> expected;  // the boxes that differ from their defaults
  };
  const std::vector<Case> cases = {
      {"only the first two",
       {{"cb_shead", false}, {"cb_Light", false}},
       {{"cb_shead", false}, {"cb_Light", false}}},
      {"a gap stops the rest",
       {{"cb_shead", true}, {"cb_Light", true}, {"cb_bomflea", false}, {"cb_Fog", false}},
       {}},
      {"all, and the debug pair never",
       {{"cb_shead", true},
        {"cb_Light", true},
        {"cb_Flea", false},
        {"cb_bomflea", false},
        {"cb_textur", false},
        {"cb_SeaTop", false},
        {"cb_Fog", false},
        {"cb_Perspective", false},
        {"cb_SeabottomTexture", false},
        {"cb_slowframe", true},
        {"cb_Debugmode", true},
        {"cb_alwaysWin", true},
        {"Windowed", true}},
       {{"cb_Flea", false},
        {"cb_bomflea", false},
        {"cb_textur", false},
        {"cb_SeaTop", false},
        {"cb_Fog", false},
        {"cb_Perspective", false},
        {"cb_SeabottomTexture", false},
        {"cb_slowframe", true},
        {"Windowed", true}}},
  };
  const std::map<std::string, bool> defaults = {
      {"cb_shead", true},      {"cb_Light", true},       {"cb_Flea", true},
      {"cb_bomflea", true},    {"cb_textur", true},      {"cb_SeaTop", true},
      {"cb_Fog", true},        {"cb_Perspective", true}, {"cb_SeabottomTexture", true},
      {"cb_Debugmode", false}, {"cb_alwaysWin", false},  {"cb_slowframe", false},
      {"Windowed", false}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    settings = std::make_unique<TRegUty>(dir.Path() / ("store" + std::to_string(n++) + ".sqlite"));
    for (const auto& [name, value] : c.stored) settings->WriteBool(name, value);
    Open();
    for (const auto& [name, byDefault] : defaults) {
      const bool want = c.expected.count(name) ? c.expected.at(name) : byDefault;
      EXPECT_EQ(window->OptionBox(name)->isChecked(), want) << name;
    }
  }
}

TEST_F(WindowTest, JoinKeepsEveryAddressAndTheLobbyOpensInItsRole) {
  Open();
  window->Ed_clientNeme->setText("kai");
  Choose(window->ClientShip, "XSN_03");
  window->Ed_ServerAddress->setCurrentText("192.0.2.7");
  window->btn_JoinGame->click();
  window->btn_JoinGame->click();
  ASSERT_EQ(window->Ed_ServerAddress->count(), 2);
  EXPECT_EQ(window->Ed_ServerAddress->itemText(0), "192.0.2.7");
  EXPECT_EQ(window->Ed_ServerAddress->itemText(1), "192.0.2.7");
  EXPECT_EQ(window->LaunchModeValue(), TNautilexfm::kClient);
  EXPECT_EQ(settings->ReadBool("cb_Fog"), true);  // the options were saved
  EXPECT_TRUE(prompter.errors.empty());
  ASSERT_EQ(lobbies.size(), 2u);
  EXPECT_FALSE(lobbies[0].isServer);
  EXPECT_EQ(lobbies[0].playerName, "kai");
  EXPECT_EQ(lobbies[0].serverAddress, "192.0.2.7");

  window->Ed_Playername->setText("ren");
  Choose(window->SVship, "SSN_01");
  window->btn_CreateGame->click();
  EXPECT_EQ(window->LaunchModeValue(), TNautilexfm::kServer);
  ASSERT_EQ(lobbies.size(), 3u);
  EXPECT_TRUE(lobbies[2].isServer);
  EXPECT_EQ(lobbies[2].playerName, "ren");
  EXPECT_TRUE(starts.empty());
}

TEST_F(WindowTest, TheAddressBoxTakesWhatIsTypedWithoutCompletingIt) {
  Open();
  window->Ed_clientNeme->setText("kai");
  Choose(window->ClientShip, "XSN_03");
  window->Ed_ServerAddress->setCurrentText("127.0.0.1:27500");
  window->btn_JoinGame->click();
  window->Ed_ServerAddress->setCurrentText("");
  window->activateWindow();  // completion acts only in the focused box
  window->Ed_ServerAddress->setFocus();
  QTest::keyClicks(window->Ed_ServerAddress->lineEdit(), "127.0.0.1");
  EXPECT_EQ(window->Ed_ServerAddress->currentText(), "127.0.0.1");
  window->btn_JoinGame->click();
  ASSERT_EQ(lobbies.size(), 2u);
  EXPECT_EQ(lobbies[1].serverAddress, "127.0.0.1");
}

TEST_F(WindowTest, LobbyBattleUnpacksStartsAndCleansUpOnTheMessage) {
  Open();
  Choose(window->SVship, "XSN_04");
  TLobbyServices services = window->LobbyServices();
  EXPECT_EQ(services.ships.size(), 10u);
  EXPECT_EQ(services.serverShip, 8);
  ASSERT_TRUE(services.unpack({"XSN_04.ssx", "SSN_01.ssx"}, "Stage5"));
  EXPECT_TRUE(fs::exists(data / "Stage5.Map"));
  EXPECT_TRUE(fs::exists(data / "TXSN_04.x"));
  ASSERT_TRUE(
      services.startBattle(QString::fromStdString(app.string()) + "/Abyssrun.exe 1999 5", 2, ""));
  EXPECT_EQ(starts.back().command, app.string() + "/Abyssrun.exe 1999 5");
  EXPECT_EQ(window->LaunchModeValue(), TNautilexfm::kServer);
  EXPECT_TRUE(window->isEnabled());  // the lobby is the window that waits
  EndBattle(1);
  EXPECT_TRUE(DataFiles().empty());
  EXPECT_TRUE(prompter.screens.empty());
  EXPECT_FALSE(services.unpack({"Nothing.ssx"}, "Stage1"));
}

TEST_F(WindowTest, DriverSelection) {
  // One driver: nothing to choose, the button is disabled on the first start.
  Open();
  EXPECT_FALSE(window->Button4->isEnabled());
  EXPECT_EQ(prompter.driverRuns, 0);

  // Several and none chosen yet: asked at once, with the primary selected.
  drivers = {{"DISPLAY1", "Primary"}, {"DISPLAY2", "Side"}, {"DISPLAY3", "Wall"}};
  prompter.driverChoice = 2;
  Open();
  EXPECT_EQ(prompter.driverRuns, 1);
  EXPECT_EQ(prompter.shownIndex, 0);
  EXPECT_EQ(prompter.lines,
            (QStringList{"DISPLAY1 [Primary]", "DISPLAY2 [Side]", "DISPLAY3 [Wall]"}));
  EXPECT_EQ(settings->ReadString("Driver"), "DISPLAY3");
  EXPECT_TRUE(window->Button4->isEnabled());

  // Chosen before (in any case): not asked; the button opens it on the current one.
  settings->WriteString("Driver", "display2");
  prompter.driverChoice = -1;
  Open();
  EXPECT_EQ(prompter.driverRuns, 1);
  window->Button4->click();
  EXPECT_EQ(prompter.driverRuns, 2);
  EXPECT_EQ(prompter.shownIndex, 1);
  EXPECT_EQ(settings->ReadString("Driver"), "DISPLAY2");
}

TEST_F(WindowTest, OnlyTheBattleProgramItStartedIsHeard) {
  Open();
  Choose(window->P1ship, "SSN_02");
  window->Button1->click();
  ASSERT_TRUE(window->BattleRunning());
  // Another process of this user forges a win while the battle runs.
  ASSERT_TRUE(PostFromAnotherProcess(1)) << "the forger reached no socket";
  QTest::qWait(300);
  EXPECT_TRUE(window->BattleRunning());
  EXPECT_TRUE(prompter.screens.empty());
  EXPECT_EQ(DataFiles().size(), 8u);  // still there for the running battle
  EXPECT_FALSE(window->isEnabled());

  EndBattle(0);  // the battle program's own outcome (this process stands for it)
  ASSERT_EQ(prompter.screens.size(), 1u);
  EXPECT_EQ(prompter.screens[0].label3, "You Lose and Game Over");
  EXPECT_TRUE(DataFiles().empty());
}

TEST_F(WindowTest, ARefusedRuntimeFolderIsToldAndBattlesStillEnd) {
  const fs::path target = dir.Path() / "elsewhere";
  fs::create_directory(target);
  fs::create_directory_symlink(target, dir.Path() / "run");  // the folder the launcher uses
  setenv("TMPDIR", dir.Path().c_str(), 1);
  Open();
  unsetenv("TMPDIR");
  ASSERT_EQ(prompter.errors.size(), 1u);
  EXPECT_EQ(prompter.errors[0].second, "Nautilex");
  EXPECT_TRUE(
      prompter.errors[0].first.contains(QString::fromStdString((dir.Path() / "run").string())))
      << prompter.errors[0].first.toStdString();
  EXPECT_EQ(window->StartNotices(), QStringList{prompter.errors[0].first});
  EXPECT_TRUE(fs::is_empty(target));

  Choose(window->P1ship, "Practice");
  window->Button1->click();
  EndBattle(1);  // posted where a battle program started now looks
  ASSERT_EQ(prompter.screens.size(), 1u);
  EXPECT_EQ(prompter.screens[0].label1, "You Win and Continue Next");
}

TEST_F(WindowTest, ADamagedSettingsStoreIsToldKeptBesideAndReplaced) {
  const fs::path store = dir.Path() / "settings.sqlite";
  settings.reset();
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(store.string() + suffix);
  const std::string damaged = std::string(4096, 'x') + "no settings here";
  WriteFile(store, damaged);
  settings = std::make_unique<TRegUty>(store);
  Open();

  ASSERT_EQ(prompter.errors.size(), 1u);
  EXPECT_EQ(prompter.errors[0].second, "Nautilex");
  const QString notice = prompter.errors[0].first;
  EXPECT_TRUE(notice.contains("damaged")) << notice.toStdString();
  std::vector<fs::path> asides;
  for (const auto& e : fs::directory_iterator(dir.Path()))
    if (e.path().filename().string().rfind("settings.sqlite.damaged-", 0) == 0)
      asides.push_back(e.path());
  ASSERT_EQ(asides.size(), 1u);
  EXPECT_EQ(ReadFile(asides[0]), damaged);
  EXPECT_TRUE(notice.contains(QString::fromStdString(asides[0].string()))) << notice.toStdString();

  // The fresh store takes the battle's settings: Game Start goes through.
  Choose(window->P1ship, "SSN_01");
  window->Button1->click();
  EXPECT_EQ(prompter.errors.size(), 1u);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].values.at("cb_shead"), "1");
  EXPECT_EQ(starts[0].values.at("P1"), data.string() + "/SSN_01.ssx");
}

TEST_F(WindowTest, JoinPasswordsReachTheLobbyAndAreNeverStored) {
  Open();
  QLineEdit* serverPassword = window->Server()->Ed_ServerPassword;
  QLineEdit* clientPassword = window->Client()->Ed_ClientPassword;
  for (QLineEdit* box : {serverPassword, clientPassword}) {
    EXPECT_EQ(box->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(box->text().isEmpty());  // open to all unless one is typed
  }
  const QString secret = "tide-4417-kelp";
  window->Ed_Playername->setText("ren");
  Choose(window->SVship, "SSN_01");
  window->btn_CreateGame->click();  // empty: an open game
  serverPassword->setText(secret);
  window->btn_CreateGame->click();
  window->Ed_clientNeme->setText("kai");
  Choose(window->ClientShip, "XSN_03");
  window->Ed_ServerAddress->setCurrentText("192.0.2.7");
  clientPassword->setText(secret);
  window->btn_JoinGame->click();

  ASSERT_EQ(lobbies.size(), 3u);
  EXPECT_TRUE(lobbies[0].isServer);
  EXPECT_EQ(lobbies[0].password, "");
  EXPECT_EQ(lobbies[1].password, secret);
  EXPECT_FALSE(lobbies[2].isServer);
  EXPECT_EQ(lobbies[2].password, secret);
  EXPECT_TRUE(prompter.errors.empty());

  // The options were saved for each lobby; the password went nowhere near the store.
  EXPECT_TRUE(settings->ReadBool("cb_Fog"));
  for (const auto& v : settings->List()) {
    EXPECT_EQ(v.text.find(secret.toStdString()), std::string::npos) << v.name;
    EXPECT_EQ(QString::fromStdString(v.name).contains("assword", Qt::CaseInsensitive), false);
  }
  for (const char* suffix : {"", "-wal"}) {
    const fs::path file = dir.Path() / ("settings.sqlite" + std::string(suffix));
    if (fs::exists(file)) {
      EXPECT_EQ(ReadFile(file).find(secret.toStdString()), std::string::npos) << file;
    }
  }
}
