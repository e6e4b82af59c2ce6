// The launcher's ear for the end of a battle: messages reach the window's thread,
// a second launcher of the same user hears its own battles, not the first's, and a
// refused runtime folder gives way to a private one that the battles find.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

TEST(EndOfBattleNotifier, ARefusedRuntimeFolderGivesWayToAPrivateOneTheBattlesFind) {
  QtApp();
  TTempFolder dir;
  const fs::path tmp = dir.Path() / "tmp";
  fs::create_directories(tmp);
  setenv("TMPDIR", tmp.c_str(), 1);
  unsetenv("XDG_RUNTIME_DIR");

  const fs::path target = dir.Path() / "target";  // a folder of ours a link points to
  fs::create_directory(target);
  fs::permissions(target, fs::perms::owner_all);
  fs::create_directory_symlink(target, dir.Path() / "link");
  fs::path theirs = "/";  // not ours unless we are root; then one is made another's
  if (getuid() == 0) {
    theirs = dir.Path() / "theirs";
    fs::create_directory(theirs);
    ASSERT_EQ(chown(theirs.c_str(), 65534, 65534), 0);
  }
  const fs::path taken = dir.Path() / "taken";
  fs::create_directory(taken);
  fs::permissions(taken, fs::perms::owner_all);
  WriteFile(taken / "TNautilexfm", "not a socket");
  WriteFile(dir.Path() / "file", "not a folder");

  struct Case {
    const char* what;
    fs::path folder;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"a link", dir.Path() / "link", "link"},
      {"another user's folder", theirs, "another user"},
      {"a file in the socket's place", taken, "not a socket"},
      {"a file in the folder's place", dir.Path() / "file", "not a folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    setenv("NAUTILEX_RUNTIME_DIR", c.folder.c_str(), 1);
    fs::path fallback;
    {
      TEndOfBattleNotifier notifier;
      THeard heard;
      heard.Attach(notifier);
      std::string error;
      ASSERT_TRUE(notifier.Listen(&error)) << error;
      EXPECT_NE(notifier.Refusal().find(c.reason), std::string::npos) << notifier.Refusal();
      fallback = notifier.Folder();
      EXPECT_EQ(fallback.parent_path(), tmp);
      EXPECT_EQ(fallback.filename().string().rfind("nautilex-", 0), 0u) << fallback;
      struct stat st {};
      ASSERT_EQ(lstat(fallback.c_str(), &st), 0);
      EXPECT_TRUE(S_ISDIR(st.st_mode));
      EXPECT_EQ(st.st_mode & 0777, 0700u);
      EXPECT_EQ(nx::RuntimeFolder(), fallback);  // what its battle programs inherit

      ASSERT_TRUE(PostFromAnotherProcess(1));
      ASSERT_TRUE(QTest::qWaitFor([&] { return heard.outcomes.size() == 1; }, 3000));
      EXPECT_EQ(heard.outcomes, std::vector<int>{1});
    }
    EXPECT_FALSE(fs::exists(fallback));  // goes with the launcher
  }
  // Nothing was made in the refused places.
  EXPECT_TRUE(fs::is_empty(target));
  EXPECT_EQ(ReadFile(taken / "TNautilexfm"), "not a socket");
  EXPECT_EQ(ReadFile(dir.Path() / "file"), "not a folder");
  unsetenv("TMPDIR");
}
