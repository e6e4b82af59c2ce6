// The launcher's ear for the end of a battle: messages reach the window's thread,
// and a second launcher of the same user hears its own battles, not the first's.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QTest>
#include <vector>

#include "launcher/EndOfBattleNotifier.h"
#include "media/ipc/EndOfBattle.h"
#include "media/ipc/RuntimeFolder.h"
#include "tests/launcher/LauncherFixture.h"
#include "tests/launcher/QtApp.h"

namespace {

struct THeard {
  std::vector<int> outcomes;
  void Attach(TEndOfBattleNotifier& n) {
    QObject::connect(&n, &TEndOfBattleNotifier::MessageArrived,
                     [this](quint32, qint32 wParam, qint32) { outcomes.push_back(wParam); });
  }
};

}  // namespace

TEST(EndOfBattleNotifier, ASecondLauncherHearsOnlyItsOwnBattles) {
  QtApp();
  TTempFolder dir;
  const fs::path shared = dir.Path() / "run";
  setenv("NAUTILEX_RUNTIME_DIR", shared.c_str(), 1);

  TEndOfBattleNotifier first;
  THeard heardFirst;
  heardFirst.Attach(first);
  std::string error;
  ASSERT_TRUE(first.Listen(&error)) << error;
  ASSERT_TRUE(nx::PostEndOfBattle(1));
  ASSERT_TRUE(QTest::qWaitFor([&] { return heardFirst.outcomes.size() == 1; }, 3000));

  fs::path own;
  {
    TEndOfBattleNotifier second;
    THeard heardSecond;
    heardSecond.Attach(second);
    ASSERT_TRUE(second.Listen(&error)) << error;
    // Its battle programs inherit the folder it listens in.
    own = nx::RuntimeFolder();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own.parent_path(), shared);
    EXPECT_TRUE(fs::exists(shared / "TNautilexfm"));  // the first keeps its socket
    EXPECT_EQ(fs::status(own).permissions() & fs::perms::all, fs::perms::owner_all);

    ASSERT_TRUE(nx::PostEndOfBattle(0));  // what a battle started by the second posts
    ASSERT_TRUE(QTest::qWaitFor([&] { return heardSecond.outcomes.size() == 1; }, 3000));
    QTest::qWait(100);
    EXPECT_EQ(heardSecond.outcomes, std::vector<int>{0});
    EXPECT_EQ(heardFirst.outcomes, std::vector<int>{1});
  }
  EXPECT_FALSE(fs::exists(own));  // the second's folder goes with it
  EXPECT_TRUE(fs::exists(shared / "TNautilexfm"));
  setenv("NAUTILEX_RUNTIME_DIR", shared.c_str(), 1);
}
