// The launcher's Controls page on a real settings store: a click and a key press bind
// a key (or a chord, or a keypad key), a gamepad control is bound by pushing it on a
// virtual gamepad, bindings that fight are shown, "Clear" and "Restore defaults".
#include <SDL.h>
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "common/settings/RegUty.h"
#include "launcher/pages/ControlsPage.h"
#include "tests/battle/controls/VirtualPad.h"
#include "tests/launcher/LauncherFixture.h"
#include "tests/launcher/QtApp.h"

namespace {

class ControlsPageTest : public ::testing::Test {
 protected:
  ControlsPageTest() {
    QtApp();
    store = std::make_unique<TRegUty>(folder.Path() / "settings.sqlite");
    page = std::make_unique<TControlsPage>(*store);
    page->resize(640, 420);
  }
  int Action(const char* name) { return ControlActionIndex(name); }
  QTableWidgetItem* Cell(const char* action, int column) {
    return page->Table->item(page->RowOf(Action(action)), column);
  }
  void Click(const char* action, int column) {
    QTableWidgetItem* cell = Cell(action, column);
    page->Table->setCurrentItem(cell);
    emit page->Table->cellClicked(cell->row(), cell->column());
  }
  std::string Stored(const char* action) { return store->ReadString(std::string("Bind") + action); }

  TTempFolder folder;
  std::unique_ptr<TRegUty> store;
  std::unique_ptr<TControlsPage> page;
};

TEST_F(ControlsPageTest, AClickAndAKeyPressBindAKey) {
  store->WriteString("BindPing", "O");
  page->FormShow();
  EXPECT_EQ(Cell("Ping", TControlsPage::kFirstKey)->text(), "O");
  EXPECT_EQ(Cell("ThrottleUp", TControlsPage::kFirstKey)->text(), "Num +");
  EXPECT_EQ(Cell("ThrottleUp", TControlsPage::kGamepad)->text(), "Right trigger");

  Click("ThrottleUp", TControlsPage::kFirstKey);
  ASSERT_TRUE(page->Capturing());
  EXPECT_EQ(Cell("ThrottleUp", TControlsPage::kFirstKey)->text(), "Press a key...");
  QTest::keyClick(page->Table, Qt::Key_W);
  EXPECT_FALSE(page->Capturing());
  EXPECT_EQ(Stored("ThrottleUp"), "W Insert Pad:RightTrigger");
  EXPECT_EQ(Cell("ThrottleUp", TControlsPage::kFirstKey)->text(), "W");

  // A key held while another is pressed: a chord.
  Click("ViewBoat", TControlsPage::kSecondKey);
  QTest::keyPress(page->Table, Qt::Key_V);
  QTest::keyClick(page->Table, Qt::Key_9);
  QTest::keyRelease(page->Table, Qt::Key_V);
  EXPECT_EQ(Stored("ViewBoat"), "V+0 V+9 Pad:DPadLeft");
  Click("Ping", TControlsPage::kFirstKey);
  QTest::keyPress(page->Table, Qt::Key_Control);
  QTest::keyClick(page->Table, Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(Stored("Ping"), "Ctrl+P");  // the stored "O" had no gamepad control
  // The keypad's keys are its own.
  Click("FullAhead", TControlsPage::kFirstKey);
  QTest::keyClick(page->Table, Qt::Key_Plus, Qt::KeypadModifier);
  EXPECT_EQ(Stored("FullAhead"), "NumPlus Home");
  // A click on the waiting cell again lets it be.
  Click("Dive", TControlsPage::kFirstKey);
  Click("Dive", TControlsPage::kFirstKey);
  EXPECT_FALSE(page->Capturing());
  QTest::keyClick(page->Table, Qt::Key_J);
  EXPECT_FALSE(store->ValueExists("BindDive"));

  // What the page wrote is what the battle reads.
  const TBindings read = TBindings::Read(*store);
  EXPECT_EQ(read, page->Bindings());
  EXPECT_EQ(read.Of(Action("ThrottleUp")).Keys[0], (TKeyChord{0, 'W'}));
}

TEST_F(ControlsPageTest, FightingBindingsAreShownAndTheDefaultsComeBack) {
  page->FormShow();
  EXPECT_TRUE(page->Status->text().isEmpty());
  Click("Ping", TControlsPage::kFirstKey);
  QTest::keyClick(page->Table, Qt::Key_Left);
  EXPECT_NE(Cell("Ping", TControlsPage::kFirstKey)->background(), QBrush());
  EXPECT_NE(Cell("TurnLeft", TControlsPage::kFirstKey)->background(), QBrush());
  EXPECT_EQ(Cell("TurnRight", TControlsPage::kFirstKey)->background(), QBrush());
  EXPECT_EQ(Cell("Ping", TControlsPage::kFirstKey)->toolTip(), "Fights with \"Turn left\"");
  EXPECT_TRUE(page->Status->text().contains("fight")) << page->Status->text().toStdString();

  // Clear unbinds the chosen cell; the fight is over.
  page->Table->setCurrentItem(Cell("Ping", TControlsPage::kFirstKey));
  page->ClearButton->click();
  EXPECT_EQ(Stored("Ping"), "Pad:X");
  EXPECT_TRUE(page->Status->text().isEmpty());

  page->DefaultsButton->click();
  EXPECT_EQ(Stored("Ping"), "P Pad:X");
  EXPECT_EQ(Stored("CameraLeft"), "Alt+Left Pad:RightStickLeft");
  EXPECT_EQ(TBindings::Read(*store), TBindings());
}

TEST_F(ControlsPageTest, AWriteTheStoreRefusesIsSaid) {
  WriteFile(folder.Path() / "damaged.sqlite", std::string(4096, 'x'));
  TRegUty damaged(folder.Path() / "damaged.sqlite");
  ASSERT_EQ(damaged.State(), TRegUty::TState::Damaged);
  TControlsPage other(damaged);
  other.FormShow();
  other.BeginCapture(ControlActionIndex("Ping"), TControlsPage::kFirstKey);
  QTest::keyClick(other.Table, Qt::Key_O);
  EXPECT_TRUE(other.Status->text().startsWith("Not saved")) << other.Status->text().toStdString();
}

TEST_F(ControlsPageTest, AGamepadControlIsBoundByPushingIt) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  page->FormShow();
  // A pad plugged in while the page waits is taken up.
  Click("Ping", TControlsPage::kGamepad);
  EXPECT_EQ(Cell("Ping", TControlsPage::kGamepad)->text(), "Push a gamepad control...");
  TVirtualPad pad;
  ASSERT_TRUE(pad.Plug()) << SDL_GetError();
  QTest::qWait(100);
  EXPECT_TRUE(page->Capturing());
  pad.Button(SDL_CONTROLLER_BUTTON_Y, true);
  for (int i = 0; i < 40 && page->Capturing(); ++i) QTest::qWait(25);
  EXPECT_FALSE(page->Capturing());
  EXPECT_EQ(Stored("Ping"), "P Pad:Y");
  EXPECT_EQ(Cell("Ping", TControlsPage::kGamepad)->text(), "Y");
  // Y was the next weapon kind's: the two fight now.
  EXPECT_NE(Cell("NextWeaponKind", TControlsPage::kGamepad)->background(), QBrush());

  // A stick pushed past half way binds its direction.
  pad.Button(SDL_CONTROLLER_BUTTON_Y, false);
  Click("NextWeaponKind", TControlsPage::kGamepad);
  pad.Axis(SDL_CONTROLLER_AXIS_RIGHTX, 30000);
  for (int i = 0; i < 40 && page->Capturing(); ++i) QTest::qWait(25);
  EXPECT_EQ(Stored("NextWeaponKind"), "Pad:RightStickRight");
  pad.Unplug();
  page.reset();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
