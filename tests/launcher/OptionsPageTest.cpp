// The Options page's additions against a real settings store: a control for every
// addition of the table at its default, a change written at once and shown again at
// the next start, "Classic screen" greying the screen additions without losing their
// values, the additions saved after the game's flags when a battle starts, and a
// store with every addition off giving the launcher of the rules.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>

#include "common/settings/Additions.h"
#include "launcher/pages/AdditionControls.h"
#include "launcher/pages/ClientPage.h"
#include "launcher/pages/ControlsPage.h"
#include "launcher/pages/GameFinder.h"
#include "launcher/pages/OptionsPage.h"
#include "launcher/pages/ReplaysPage.h"
#include "tests/launcher/LauncherWindowFixture.h"

using namespace additions;

namespace {

class OptionsPageTest : public TLauncherWindowTest {
 protected:
  TAdditionControls& Additions() { return window->Options()->Additions(); }
  const TAdditionControls::TControl& Control(const char* name) {
    const auto* control = Additions().Find(name);
    EXPECT_NE(control, nullptr) << name;
    return *control;
  }
  template <class TWidget>
  TWidget* Editor(const char* name) {
    auto* editor = qobject_cast<TWidget*>(Control(name).editor);
    EXPECT_NE(editor, nullptr) << name;
    return editor;
  }
  // Refuses (or again accepts) every write to the store, as a store gone read-only.
  void RefuseWrites(bool refuse) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.Path() / "settings.sqlite").c_str(), &db), SQLITE_OK);
    const char* sql =
        refuse ? "CREATE TRIGGER refuse_insert BEFORE INSERT ON reg_values BEGIN SELECT "
                 "RAISE(ABORT, 'no'); END; CREATE TRIGGER refuse_update BEFORE UPDATE ON "
                 "reg_values BEGIN SELECT RAISE(ABORT, 'no'); END;"
               : "DROP TRIGGER refuse_insert; DROP TRIGGER refuse_update;";
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
};

TEST_F(OptionsPageTest, EveryAdditionHasAControlAtItsDefaultOnAFreshStore) {
  Open();
  for (const TAddition& addition : ::Additions()) {
    SCOPED_TRACE(addition.name);
    const auto* control = Additions().Find(addition.name);
    ASSERT_NE(control, nullptr);
    // Placed on the page, with a caption of its own.
    EXPECT_TRUE(window->Options()->isAncestorOf(control->shown));
    const QString caption =
        control->label ? control->label->text() : qobject_cast<QCheckBox*>(control->editor)->text();
    EXPECT_FALSE(caption.isEmpty());
    if (addition.kind != TAdditionKind::Text) {
      EXPECT_EQ(Additions().Value(*control), addition.byDefault);
    }
  }
  // The kinds of control the page promises.
  EXPECT_EQ(Editor<QComboBox>(kRenderScale)->count(), 3);
  EXPECT_EQ(Editor<QComboBox>(kRenderScale)->itemText(2), "50 %");
  EXPECT_NE(Editor<QSlider>(kMasterVolume), nullptr);
  EXPECT_NE(Editor<QSlider>(kEffectsVolume), nullptr);
  EXPECT_NE(Editor<QCheckBox>(kMute), nullptr);
  EXPECT_EQ(Editor<QSpinBox>(kReplayKeep)->value(), 50);
  EXPECT_EQ(Editor<QComboBox>(kLanguage)->count(), 2);
  EXPECT_TRUE(settings->List().empty());  // showing them wrote nothing
}

TEST_F(OptionsPageTest, AChangeIsWrittenAtOnceAndShownAgainAtTheNextStart) {
  Open();
  Editor<QCheckBox>(kWidescreen)->click();
  Editor<QComboBox>(kRenderScale)->setCurrentIndex(1);
  Editor<QSlider>(kMasterVolume)->setValue(40);
  Editor<QCheckBox>(kMute)->click();
  Editor<QSpinBox>(kReplayKeep)->setValue(12);
  Editor<QCheckBox>(kTacticalDisplay)->click();
  // In the store before any battle starts, as both programs read them.
  EXPECT_TRUE(AdditionOn(*settings, kWidescreen));
  EXPECT_EQ(ReadAddition(*settings, kRenderScale), 75);
  EXPECT_EQ(ReadAddition(*settings, kMasterVolume), 40);
  EXPECT_TRUE(AdditionOn(*settings, kMute));
  EXPECT_EQ(ReadAddition(*settings, kReplayKeep), 12);
  EXPECT_FALSE(AdditionOn(*settings, kTacticalDisplay));
  EXPECT_TRUE(starts.empty());

  Open();  // the next start of the launcher, on the same store
  EXPECT_TRUE(Editor<QCheckBox>(kWidescreen)->isChecked());
  EXPECT_EQ(Editor<QComboBox>(kRenderScale)->currentData().toInt(), 75);
  EXPECT_EQ(Editor<QSlider>(kMasterVolume)->value(), 40);
  EXPECT_TRUE(Editor<QCheckBox>(kMute)->isChecked());
  EXPECT_EQ(Editor<QSpinBox>(kReplayKeep)->value(), 12);
  EXPECT_FALSE(Editor<QCheckBox>(kTacticalDisplay)->isChecked());

  // Values another hand put in the store show as the nearest the page offers.
  settings->WriteInteger(kRenderScale, 60);
  settings->WriteInteger(kEffectsVolume, 900);
  Open();
  EXPECT_EQ(Editor<QComboBox>(kRenderScale)->currentData().toInt(), 50);
  EXPECT_EQ(Editor<QSlider>(kEffectsVolume)->value(), 100);
}

TEST_F(OptionsPageTest, ClassicScreenGreysTheScreenAdditionsAndKeepsTheirValues) {
  Open();
  Editor<QCheckBox>(kWidescreen)->click();
  Editor<QComboBox>(kRenderScale)->setCurrentIndex(2);
  Editor<QCheckBox>(kClassicScreen)->click();
  for (const auto& control : Additions().Controls()) {
    SCOPED_TRACE(control.addition->name);
    if (control.addition->name == std::string(kClassicScreen)) continue;
    EXPECT_EQ(control.shown->isEnabled(), !control.addition->screen);
    if (control.label) {
      EXPECT_EQ(control.label->isEnabled(), !control.addition->screen);
    }
  }
  // The battle program reads the rules' screen; the player's choices stay.
  EXPECT_FALSE(AdditionOn(*settings, kWidescreen));
  EXPECT_EQ(ReadAddition(*settings, kRenderScale), 100);
  EXPECT_EQ(ReadAdditionAsSet(*settings, kRenderScale), 50);
  EXPECT_TRUE(Editor<QCheckBox>(kWidescreen)->isChecked());

  Open();  // greyed again at the next start
  EXPECT_FALSE(Control(kWidescreen).shown->isEnabled());
  EXPECT_TRUE(Control(kMasterVolume).shown->isEnabled());
  Editor<QCheckBox>(kClassicScreen)->click();
  EXPECT_TRUE(Control(kWidescreen).shown->isEnabled());
  EXPECT_TRUE(AdditionOn(*settings, kWidescreen));
  EXPECT_EQ(ReadAddition(*settings, kRenderScale), 50);
}

TEST_F(OptionsPageTest, ABattleStartSavesTheAdditionsAfterTheFlagsWhereTheStoreDiffers) {
  Open();
  RefuseWrites(true);
  Editor<QCheckBox>(kWidescreen)->click();  // the store refuses it: nothing to see
  Editor<QSlider>(kEffectsVolume)->setValue(30);
  EXPECT_TRUE(prompter.errors.empty());
  RefuseWrites(false);
  EXPECT_FALSE(settings->ValueExists(kWidescreen));

  Choose(window->P4ship, "SSN_01");
  window->Button3->click();
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].values.at(kWidescreen), "1");
  EXPECT_EQ(starts[0].values.at(kEffectsVolume), "30");
  // Only what the player changed; every other addition is left to its default.
  for (const TAddition& addition : ::Additions()) {
    if (addition.name != std::string(kWidescreen) && addition.name != std::string(kEffectsVolume)) {
      EXPECT_EQ(starts[0].values.count(addition.name), 0u) << addition.name;
    }
  }
  EXPECT_EQ(starts[0].values.at("cb_shead"), "1");
}

TEST_F(OptionsPageTest, EveryAdditionOffGivesTheLauncherOfTheRules) {
  // Five remembered addresses and a recorded battle are there, but turned off.
  replayFolder = dir.Path() / "replays";
  fs::create_directories(replayFolder);
  settings->WriteString(kRecentAddresses, "192.0.2.1\n192.0.2.2");
  for (const TAddition& addition : ::Additions()) {
    if (addition.kind == TAdditionKind::Flag)
      WriteAddition(*settings, addition.name, addition.name == std::string(kClassicScreen));
  }
  Open();
  EXPECT_EQ(window->PageControl1->count(), 5);
  EXPECT_EQ(window->PageControl1->indexOf(window->Replays()), -1);
  window->PageControl1->setCurrentWidget(window->TabSheet4);
  QApplication::processEvents();
  EXPECT_FALSE(window->Client()->FoundGames->isVisible());
  EXPECT_FALSE(window->Client()->Finder().Running());
  EXPECT_EQ(window->Ed_ServerAddress->count(), 0);
  // Recording turned on again brings the Replays tab back at once.
  Editor<QCheckBox>(kReplayRecord)->click();
  EXPECT_EQ(window->PageControl1->count(), 6);
  EXPECT_EQ(window->PageControl1->tabText(5), "Replays");
}

TEST_F(OptionsPageTest, TheControlsTabStandsAfterOptionsWhileOwnBindingsAreOn) {
  controlsPage = true;
  Open();
  ASSERT_NE(window->Controls(), nullptr);
  const int options = window->PageControl1->indexOf(window->Options());
  EXPECT_EQ(window->PageControl1->indexOf(window->Controls()), options + 1);
  EXPECT_EQ(window->PageControl1->tabText(options + 1), "Controls");
  Editor<QCheckBox>(kKeyBindings)->click();  // off: the game's own keys, no tab
  EXPECT_FALSE(AdditionOn(*settings, kKeyBindings));
  EXPECT_EQ(window->PageControl1->indexOf(window->Controls()), -1);
  Editor<QCheckBox>(kKeyBindings)->click();
  EXPECT_EQ(window->PageControl1->indexOf(window->Controls()), options + 1);
}

}  // namespace
