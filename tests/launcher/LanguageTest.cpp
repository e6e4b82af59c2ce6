// The launcher's two languages: in English no text anywhere (every widget of the
// window, its pages and dialogs, the stage window's screens, the lobby, the message
// boxes) is Japanese or keeps a misspelling of the game's; in Original every text is
// the game's own, byte for byte; a choice on the Options page takes effect at once;
// and a player's outcome line keeps the game's bytes on the wire while each log
// shows it in its own language.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QXmlStreamReader>
#include <set>

#include "common/settings/Additions.h"
#include "launcher/LauncherLanguage.h"
#include "launcher/OptionFlags.h"
#include "launcher/ShownText.h"
#include "launcher/lobby/DockhandChatfm.h"
#include "launcher/lobby/LobbyMessage.h"
#include "launcher/pages/AdditionControls.h"
#include "launcher/pages/OptionsPage.h"
#include "media/session/DXPlay.h"
#include "media/session/SessionPorts.h"
#include "tests/e2e/lobby/FreeUdpPort.h"
#include "tests/launcher/LauncherWindowFixture.h"

using namespace additions;

namespace {

// The game's misspellings and doubled blanks, which the English texts mend.
const QStringList kMisspellings = {"Submarie", "Gamet",  "avairable",   "Thank's",
                                   "Scranble", "DirecX", "NetWorkGame", "Info Message",
                                   "Retry OK", "is Win", "is Lose",     "  "};

bool HasJapanese(const QString& text) {
  static const QRegularExpression japanese("[\\x{3000}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]");
  return text.contains(japanese);
}

// What is wrong with a text shown in English, or "" when nothing is.
QString FaultInEnglish(const QString& text) {
  if (HasJapanese(text)) return "Japanese";
  for (const QString& bad : kMisspellings)
    if (text.contains(bad)) return "\"" + bad + "\"";
  return {};
}

// Every text a widget and the widgets inside it show (hidden ones too).
QStringList TextsOf(QWidget* top) {
  QStringList texts;
  QList<QWidget*> widgets = top->findChildren<QWidget*>();
  widgets.prepend(top);
  for (QWidget* w : widgets) {
    if (w->isWindow()) texts << w->windowTitle();
    texts << w->toolTip();
    if (auto* label = qobject_cast<QLabel*>(w)) texts << label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) texts << button->text();
    if (auto* edit = qobject_cast<QLineEdit*>(w)) texts << edit->placeholderText();
    if (auto* spin = qobject_cast<QSpinBox*>(w)) texts << spin->prefix() << spin->suffix();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) texts << memo->toPlainText();
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
      texts << combo->placeholderText();
      for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
    }
    if (auto* tabs = qobject_cast<QTabWidget*>(w))
      for (int i = 0; i < tabs->count(); ++i) texts << tabs->tabText(i);
    if (auto* list = qobject_cast<QListWidget*>(w))
      for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
      for (int c = 0; c < tree->columnCount(); ++c) texts << tree->headerItem()->text(c);
      for (int i = 0; i < tree->topLevelItemCount(); ++i)
        for (int c = 0; c < tree->columnCount(); ++c) texts << tree->topLevelItem(i)->text(c);
    }
  }
  texts.removeAll(QString());
  return texts;
}

// The lobby's services, answered here.
struct TLobbyRecord {
  std::vector<QString> errors;
  TLobbyServices Services(TRegUty& settings) {
    TLobbyServices s;
    s.ships = {"Practice", "SSN_01"};
    s.serverShip = 1;
    s.launcherFolder = "/games/nautilex";
    s.dataFolder = "/games/nautilex/ssx";
    s.settings = &settings;
    s.errorBox = [this](QWidget*, const QString& text, const QString&) { errors.push_back(text); };
    s.askYesNo = [](QWidget*, const QString&, const QString&) { return false; };
    return s;
  }
};

class LanguageTest : public TLauncherWindowTest {
 protected:
  void SetUp() override {
    TLauncherWindowTest::SetUp();
    setenv("NAUTILEX_LOBBY_PORT", std::to_string(e2e::FreeUdpPort()).c_str(), 1);
    replayFolder = dir.Path() / "replays";
    fs::create_directories(replayFolder);
    WriteFile(replayFolder / "20250131-140509_Stage1_SSN_01_vs_XSN_04.nxreplay", "not one");
  }

  // Every text the launcher shows in the language of the window: its own, those of
  // the stage window's four screens, the lobby of each role, and the message boxes
  // of the input checks, a missing package and a refused settings write.
  QStringList EveryText() {
    QStringList texts = TextsOf(window.get());
    texts << TextsOf(window->DriverDialog());
    window->Options()->ShowDebugOptions();
    TStagefm stage;
    stage.ShowAnnouncement(2, "SSN_03", "SSN_02");
    texts << TextsOf(&stage);
    stage.SetContinueQuestion();
    texts << TextsOf(&stage);
    TStagefm final;
    final.SetFinalScreen();
    texts << TextsOf(&final);
    TStagefm defeat;
    defeat.SetDefeatScreen();
    texts << TextsOf(&defeat);
    TLobbyRecord record;
    for (bool server : {true, false}) {
      TDockhandChatfm lobby(record.Services(*settings), server, "Kai", "127.0.0.1");
      texts << TextsOf(&lobby);
    }
    prompter.errors.clear();
    window->Button1->click();  // no submarine
    window->btn_CreateGame->click();
    window->btn_JoinGame->click();
    fs::rename(data / "Submarines.pck", data / "elsewhere");
    Choose(window->P4ship, "SSN_01");
    window->Button3->click();  // no package
    fs::rename(data / "elsewhere", data / "Submarines.pck");
    RefuseWrites();
    window->Button3->click();  // a store that refuses
    for (const auto& [text, caption] : prompter.errors) texts << text << caption;
    for (const QString& t : record.errors) texts << t;
    EXPECT_GE(prompter.errors.size(), 6u);
    return texts;
  }

  void RefuseWrites() {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.Path() / "settings.sqlite").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse_insert BEFORE INSERT ON reg_values BEGIN "
                           "SELECT RAISE(ABORT, 'no'); END; CREATE TRIGGER refuse_update "
                           "BEFORE UPDATE ON reg_values BEGIN SELECT RAISE(ABORT, 'no'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
};

TEST_F(LanguageTest, InEnglishNoTextIsJapaneseOrMisspelt) {
  language = kLanguageEnglish;
  Open();
  const QStringList texts = EveryText();
  EXPECT_GT(texts.size(), 150);
  for (const QString& text : texts) EXPECT_EQ(FaultInEnglish(text), "") << text.toStdString();
  // A few as the player reads them.
  EXPECT_TRUE(texts.contains("Submarine info"));
  EXPECT_TRUE(texts.contains("Join game"));
  EXPECT_TRUE(texts.contains("Alpha blending"));
  EXPECT_TRUE(texts.contains("Thanks for playing. Try the next level!"));
  EXPECT_TRUE(texts.contains("File not found"));
  EXPECT_TRUE(texts.contains("The setting 'cb_shead' could not be saved"));
}

TEST_F(LanguageTest, InOriginalEveryTextIsTheGamesOwn) {
  Open();
  const QStringList texts = EveryText();
  // The rules' texts, exactly: tabs, buttons, the flags' captions, the dialogs, the
  // stage screens, the lobby and the messages.
  QStringList expected = {"Single Play",
                          "View Submarie info",
                          "MultiPlay Server",
                          "MultiPlay Client",
                          "Options",
                          "Game Start",
                          "View Information",
                          "Create Game",
                          "Join Gamet",
                          "Driver Select",
                          "Exit",
                          "Ver 1.05  ",
                          "環境に複数のＤｉｒｅｃｔＸドライバーが存在します",
                          "最適なドライバーを選択して下さい",
                          "使用するDirecXドライバ",
                          "Stage 2",
                          "Player SSN_03",
                          "VS",
                          "Computer SSN_02",
                          "You Win and Continue Next",
                          "NextStage",
                          "Quit",
                          "Congratulations",
                          "Thank's for Playing  and Retry Next Level",
                          "You Lose and Game Over",
                          "Nautilex Chat",
                          "Send",
                          "Stage Select",
                          "Stage1",
                          "Battle Start",
                          "Submarine not selected",
                          "Error Player Name  or Submarine ",
                          "Error Player Name  or Submarine or IPaddress",
                          "ﾌｧｲﾙが見つかりません",
                          "Submarine Data not avairable",
                          "'cb_shead' の設定に失敗しました"};
  for (const TOptionFlag& flag : OptionFlags()) expected << QString::fromUtf8(flag.caption);
  for (const QString& text : expected) EXPECT_TRUE(texts.contains(text)) << text.toStdString();
  EXPECT_TRUE(texts.contains("グローシェーディング"));
  EXPECT_TRUE(texts.contains("FPSを遅くする"));
}

TEST_F(LanguageTest, AChoiceOnTheOptionsPageTakesEffectAtOnceAndIsKept) {
  Open();
  auto* choice = qobject_cast<QComboBox*>(window->Options()->Additions().Find(kLanguage)->editor);
  ASSERT_NE(choice, nullptr);
  choice->setCurrentIndex(choice->findData(QString(kLanguageEnglish)));
  EXPECT_EQ(window->Language().Current(), kLanguageEnglish);
  EXPECT_EQ(window->PageControl1->tabText(0), "Single play");
  EXPECT_EQ(window->OptionBox("cb_Flea")->text(), "Alpha blending");
  EXPECT_EQ(window->Button1->text(), "Start game");
  EXPECT_EQ(window->Options()->Sections->item(0)->text(), "Graphics");
  EXPECT_EQ(settings->ReadString(kLanguage), kLanguageEnglish);
  window->Button1->click();
  ASSERT_EQ(prompter.errors.size(), 1u);
  EXPECT_EQ(prompter.errors[0].first, "Choose a submarine first");

  choice->setCurrentIndex(choice->findData(QString(kLanguageOriginal)));
  EXPECT_EQ(window->PageControl1->tabText(1), "View Submarie info");
  // The window has grown with the longer captions: every tab still shows whole.
  EXPECT_LE(window->PageControl1->tabBar()->sizeHint().width(), window->PageControl1->width());
  EXPECT_EQ(window->OptionBox("cb_Flea")->text(), "αブレンディング");
  EXPECT_EQ(settings->ReadString(kLanguage), kLanguageOriginal);

  // Unless a test says otherwise, the store's choice is the one in force.
  language.clear();
  Open();
  EXPECT_EQ(window->Language().Current(), kLanguageOriginal);
  choice = qobject_cast<QComboBox*>(window->Options()->Additions().Find(kLanguage)->editor);
  EXPECT_EQ(choice->currentData().toString(), kLanguageOriginal);
}

TEST_F(LanguageTest, UntilChosenTheLocaleDecides) {
  language.clear();
  const char* saved = std::getenv("LC_ALL");
  const std::string keep = saved ? saved : "";
  struct Case {
    const char* locale;
    const char* in_force;
  };
  for (const Case& c :
       {Case{"ja_JP.UTF-8", kLanguageOriginal}, Case{"de_DE.UTF-8", kLanguageEnglish}}) {
    setenv("LC_ALL", c.locale, 1);
    Open();
    EXPECT_EQ(window->Language().Current(), c.in_force) << c.locale;
  }
  if (saved)
    setenv("LC_ALL", keep.c_str(), 1);
  else
    unsetenv("LC_ALL");
  EXPECT_FALSE(settings->ValueExists(kLanguage));  // nothing chosen, nothing written
}

TEST_F(LanguageTest, AnOutcomeLineTravelsInTheGamesWordsAndEachLogShowsItsOwnLanguage) {
  TLauncherLanguage english;
  ASSERT_TRUE(english.Apply(kLanguageEnglish));
  TLobbyRecord record;
  TDockhandChatfm lobby(record.Services(*settings), true, "Kai", "");
  lobby.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return lobby.Session().Opened(); }, 5000));
  TDXPlay peer(nx::GuidOf(nx::kLobbyAppId), 2);
  peer.SelectProvider(nx::kTcpIpProviderName);
  peer.TCPIPHostName = "127.0.0.1";
  std::vector<std::string> heard;
  peer.OnMessage = [&](TDXPlay&, uint32_t, const uint8_t* data, size_t size) {
    if (auto line = lobby::DecodeChat(data, size)) heard.push_back(line->text);
  };
  peer.Join("NautilexChat", "Mio");
  ASSERT_TRUE(QTest::qWaitFor([&] { return lobby.Log().contains("Mio joined the game"); }, 5000))
      << lobby.Log().toStdString();

  lobby.BattleEnded(1);
  const auto line = lobby::EncodeChat("Mio is Lose ");
  peer.SendMessage(peer.LocalPlayerID(), TDXPlay::kAllPlayers, TDXPlay::kSendGuaranteed,
                   line.data(), line.size());
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        peer.Poll();
        return !heard.empty() && lobby.Log().contains("Mio>");
      },
      5000));
  EXPECT_EQ(heard[0], "Kai is Win  ");  // the game's own bytes reach the other player
  EXPECT_TRUE(lobby.Log().contains("Kai>Kai won")) << lobby.Log().toStdString();
  EXPECT_TRUE(lobby.Log().contains("Mio>Mio lost")) << lobby.Log().toStdString();
  peer.Close();
  lobby.close();
}

TEST(EnglishTranslation, EveryTextHasAFinishedPlainEnglishForm) {
  QFile file(NAUTILEX_SOURCE_DIR "/launcher/translations/launcher_en.ts");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&file);
  int messages = 0;
  QString source;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    if (xml.name() == u"source") source = xml.readElementText();
    if (xml.name() == u"translation") {
      ++messages;
      const QString type = xml.attributes().value("type").toString();
      EXPECT_TRUE(type.isEmpty()) << source.toStdString() << ": " << type.toStdString();
      // The text itself, or one form for each plural.
      QStringList forms;
      QString text;
      while (!xml.atEnd() && !(xml.isEndElement() && xml.name() == u"translation")) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"numerusform") forms << xml.readElementText();
        if (xml.isCharacters()) text += xml.text();
      }
      if (forms.isEmpty()) forms << text;
      for (const QString& english : forms) {
        EXPECT_FALSE(english.trimmed().isEmpty()) << source.toStdString();
        EXPECT_EQ(FaultInEnglish(english), "") << source.toStdString();
      }
    }
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_GT(messages, 150);
}

TEST(ShownTexts, TheOtherLayersMessagesAreTranslatedWhereTheyAreKnown) {
  QtApp();
  TLauncherLanguage english;
  ASSERT_TRUE(english.Apply(kLanguageEnglish));
  for (const char* raised : {kDXPlayListError, kDXPlayBadMessage, kDXPlayNotConnected})
    EXPECT_EQ(FaultInEnglish(ShownText(raised)), "") << raised;
  EXPECT_EQ(ShownText(RegistryMessage(kRegReadError, "P2mode")),
            "The setting 'P2mode' could not be read");
  EXPECT_EQ(ShownText(RegistryMessage(kRegTypeError, "StageNo")),
            "The setting 'StageNo' has the wrong type");
  EXPECT_EQ(ShownText("something nobody knows"), "something nobody knows");
  ASSERT_TRUE(english.Apply(kLanguageOriginal));
  EXPECT_EQ(ShownText(RegistryMessage(kRegWriteError, "cb_Fog")), "'cb_Fog' の設定に失敗しました");
  EXPECT_EQ(ShownText(kDXPlayListError), QString::fromUtf8(kDXPlayListError));
}

}  // namespace
