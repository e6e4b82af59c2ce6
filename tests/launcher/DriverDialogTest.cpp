// TDockhand4fm: its lines and selection, and OK as its only way out.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "launcher/Dockhand4fm.h"
#include "tests/launcher/QtApp.h"

TEST(Dockhand4fm, ListsEveryDriverAndOnlyOkEndsIt) {
  QtApp();
  TDockhand4fm dialog;
  const std::vector<TDisplayDriver> drivers = {{"DISPLAY1", "Primary"}, {"DISPLAY2", "Side"}};
  dialog.Fill(drivers, -1);
  EXPECT_EQ(dialog.SelectedIndex(), -1);
  dialog.Fill(drivers, 1);  // refilled on every show, not appended
  ASSERT_EQ(dialog.DriversList->count(), 2);
  EXPECT_EQ(dialog.DriversList->itemText(0), "DISPLAY1 [Primary]");
  EXPECT_EQ(dialog.DriversList->currentIndex(), 1);
  EXPECT_EQ(dialog.SelectedIndex(), 1);

  QTimer::singleShot(50, &dialog, [&] {
    QTest::keyClick(&dialog, Qt::Key_Escape);  // refused
    dialog.close();                            // from the frame: refused too
    EXPECT_TRUE(dialog.isVisible());
    dialog.DriversList->setCurrentIndex(0);
    QTest::mouseClick(dialog.Button1, Qt::LeftButton);
  });
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_EQ(dialog.SelectedIndex(), 0);
}
