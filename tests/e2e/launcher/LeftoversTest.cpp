// A launcher killed with SIGKILL during a battle leaves the match's files in the
// data folder; the next launcher's start deletes them, and nothing else.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <fstream>

#include "common/settings/Additions.h"
#include "common/settings/RegUty.h"
#include "launcher/LauncherPrompter.h"
#include "launcher/Nautilexfm.h"
#include "launcher/Packager.h"
#include "tests/launcher/LauncherFixture.h"
#include "tests/launcher/QtApp.h"

extern char** environ;

namespace {

class TQuietPrompter : public TLauncherPrompter {
 public:
  void Error(QWidget*, const QString& text, const QString&) override { errors << text; }
  void Message(const QString&) override {}
  bool AskYesNo(QWidget*, const QString&, const QString&) override { return false; }
  int RunStage(TStagefm&) override { return 0; }
  bool RunDriverSelect(TDockhand4fm&) override { return false; }
  QStringList errors;
};

// Reads one line from fd within timeoutMs; empty on time-out or end.
std::string ReadLine(int fd, int timeoutMs) {
  std::string line;
  for (int waited = 0; waited < timeoutMs;) {
    char c;
    const ssize_t n = read(fd, &c, 1);
    if (n == 1) {
      if (c == '\n') return line;
      line += c;
    } else if (n == 0) {
      return line;
    } else {
      usleep(10000);
      waited += 10;
    }
  }
  return line;
}

}  // namespace

TEST(LauncherLeftovers, TheNextStartDeletesWhatAKilledLauncherLeftUnpacked) {
  const fs::path build = NAUTILEX_BUILD_DIR;
  TTempFolder dir;
  const fs::path app = dir.Path() / "app", data = dir.Path() / "ssx";
  fs::create_directories(app);
  fs::create_directories(data);
  WriteFile(data / "Submarines.pck", GamePackage());
  WriteFile(data / "Torpedo.x", "a shared file");
  // The battle program: one that just runs, noting its process id.
  const fs::path battle = app / "Abyssrun";
  WriteFile(battle, "#!/bin/sh\necho $$ > \"$0.pid\"\nexec sleep 60\n");
  fs::permissions(battle, fs::perms::owner_all);
  setenv("NAUTILEX_DATA_DIR", data.c_str(), 1);
  setenv("NAUTILEX_SETTINGS", (dir.Path() / "settings.sqlite").c_str(), 1);
  setenv("NAUTILEX_RUNTIME_DIR", (dir.Path() / "run").c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);

  int out[2];
  ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
  fcntl(out[0], F_SETFL, O_NONBLOCK);  // the reading end only: the launcher writes as usual
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  const std::string program = (build / "tests" / "stage_launcher").string();
  std::vector<std::string> args = {program, app.string(), "SSN_02"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t launcher = -1;
  ASSERT_EQ(posix_spawn(&launcher, program.c_str(), &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  const std::string said = ReadLine(out[0], 20000);
  close(out[0]);
  const std::vector<std::string> unpacked = {"SSN_02.ssx", "SSN_01.ssx", "TSSN_02.x",
                                             "SSN_02.bmp", "TSSN_01.x",  "SSN_01.bmp",
                                             "Stage1.Map", "Stage1.bmp"};
  kill(launcher, SIGKILL);  // during the battle
  int status = 0;
  waitpid(launcher, &status, 0);
  ASSERT_EQ(said, "battle") << "the stage did not start";
  for (const auto& name : unpacked) ASSERT_TRUE(fs::exists(data / name)) << name;
  // Since then the player has put a picture of his own under one of the names.
  fs::remove(data / "Stage1.bmp");
  WriteFile(data / "Stage1.bmp", "the player's own");

  {
    QtApp();
    TRegUty settings(dir.Path() / "settings.sqlite");
    TPackager packager;
    TQuietPrompter prompter;
    TLauncherSetup setup = TLauncherSetup::FromEnvironment();
    setup.language = additions::kLanguageOriginal;  // the game's own texts, whatever the locale
    setup.replayFolder.clear();                     // no replays of the user's
    setup.launcherFolder = QString::fromStdString(app.string());
    setup.settings = &settings;
    setup.packager = &packager;
    setup.prompter = &prompter;
    setup.drivers = [] { return std::vector<TDisplayDriver>{{"DISPLAY1", "Primary"}}; };
    TNautilexfm restarted(setup);
    EXPECT_EQ(FolderNames(data),
              (std::set<std::string>{"Submarines.pck", "Torpedo.x", "Stage1.bmp"}));
    EXPECT_EQ(ReadFile(data / "Stage1.bmp"), "the player's own");
  }
  std::ifstream pidFile(battle.string() + ".pid");
  pid_t stand = 0;
  if (pidFile >> stand && stand > 0) kill(stand, SIGKILL);
}
