// TStagefm's four screens and that only its buttons end it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "launcher/Stagefm.h"
#include "tests/launcher/QtApp.h"

namespace {

int Bottom(QWidget* w) { return w->geometry().bottom() + 1; }

}  // namespace

TEST(Stagefm, AnnouncementShowsTheLineUpAndCutsBelowTheSecondLine) {
  QtApp();
  TStagefm stage;
  stage.ShowAnnouncement(3, "XSN_01", "SSN_03");
  EXPECT_EQ(stage.windowTitle(), "Stage 3");
  EXPECT_EQ(stage.Label1->text(), "Player XSN_01");
  EXPECT_EQ(stage.Label3->text(), "VS");
  EXPECT_EQ(stage.Label2->text(), "Computer SSN_03");
  EXPECT_EQ(stage.height(), Bottom(stage.Label2) + 10);
  EXPECT_FALSE(stage.Button1->isVisibleTo(&stage));
  EXPECT_FALSE(stage.Button3->isVisibleTo(&stage));
}

TEST(Stagefm, ResultScreens) {
  QtApp();
  {
    TStagefm stage;
    stage.ShowAnnouncement(2, "A", "B");
    stage.SetContinueQuestion();
    EXPECT_EQ(stage.windowTitle(), "Stage 2");  // keeps the caption
    EXPECT_EQ(stage.Label1->text(), "You Win and Continue Next");
    EXPECT_FALSE(stage.Label2->isVisibleTo(&stage));
    EXPECT_FALSE(stage.Label3->isVisibleTo(&stage));
    EXPECT_TRUE(stage.Button1->isVisibleTo(&stage));
    EXPECT_TRUE(stage.Button2->isVisibleTo(&stage));
    EXPECT_EQ(stage.Button1->text(), "NextStage");
    EXPECT_EQ(stage.Button2->text(), "Quit");
    EXPECT_EQ(stage.height(), Bottom(stage.Label2) + 10);
  }
  {
    TStagefm stage;
    stage.ShowAnnouncement(4, "A", "B");
    stage.SetFinalScreen();
    EXPECT_EQ(stage.windowTitle(), "");
    EXPECT_EQ(stage.Label3->text(), "Congratulations");
    EXPECT_TRUE(stage.Label3->isVisibleTo(&stage));
    EXPECT_FALSE(stage.Label1->isVisibleTo(&stage));
    EXPECT_TRUE(stage.Button3->isVisibleTo(&stage));
    EXPECT_FALSE(stage.Button1->isVisibleTo(&stage));
    EXPECT_EQ(stage.height(), Bottom(stage.Button3) + 10);
    EXPECT_LT(Bottom(stage.Label4), stage.height());  // the closing line shows
    EXPECT_EQ(stage.Label4->text(), "Thank's for Playing  and Retry Next Level");
  }
  {
    TStagefm stage;
    stage.ShowAnnouncement(1, "A", "B");
    stage.SetDefeatScreen();
    EXPECT_EQ(stage.windowTitle(), "Stage 1");
    EXPECT_EQ(stage.Label3->text(), "You Lose and Game Over");
    EXPECT_EQ(stage.Button3->y(), stage.Label2->y());
    EXPECT_TRUE(stage.Button3->isVisibleTo(&stage));
    EXPECT_FALSE(stage.Button2->isVisibleTo(&stage));
    EXPECT_EQ(stage.height(), Bottom(stage.Label2) + 10);
    EXPECT_GE(stage.Label4->y(), stage.height());  // the closing line is cut off
  }
}

TEST(Stagefm, OnlyTheButtonsEndAModalScreen) {
  QtApp();
  struct Case {
    const char* button;
    int result;
  };
  for (const Case& c :
       {Case{"Button1", TStagefm::kResultOK}, Case{"Button2", TStagefm::kResultNo}}) {
    TStagefm stage;
    stage.ShowAnnouncement(1, "A", "B");
    stage.SetContinueQuestion();
    QTimer::singleShot(50, &stage, [&] {
      stage.close();                            // from the frame: refused
      QTest::keyClick(&stage, Qt::Key_Escape);  // refused too
      EXPECT_TRUE(stage.isVisible());
      QTest::mouseClick(stage.findChild<QPushButton*>(c.button), Qt::LeftButton);
    });
    EXPECT_EQ(stage.exec(), c.result) << c.button;
  }
}
