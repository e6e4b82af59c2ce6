// The battle key on its way from the lobby to the battle program: in the started
// program's environment and nowhere else, and never a stale one of the launcher's own.
#include <sys/stat.h>

#include <QTest>

#include "media/session/BattleKey.h"
#include "tests/launcher/LauncherWindowFixture.h"

namespace {

class BattleKeyStartTest : public TLauncherWindowTest {
 protected:
  // What the program of a command line found: "NAME=value" lines of its environment
  // and its arguments, written by a stand-in for the battle program.
  void PlantBattleProgram() {
    WriteFile(app / "Abyssrun",
              "#!/bin/sh\nenv > \"$0.env.part\" && mv \"$0.env.part\" \"$0.env\"\n"
              "echo \"$@\" > \"$0.args\"\n");
    ::chmod((app / "Abyssrun").c_str(), 0755);
  }
  std::string Started(const char* what) {
    const fs::path file = app / (std::string("Abyssrun.") + what);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fs::exists(file); }, 5000)) << file;
    return ReadFile(file);
  }
  void WaitForTheEnd() {
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->BattleRunning(); }, 5000));
    fs::remove(app / "Abyssrun.env");
    fs::remove(app / "Abyssrun.args");
  }
};

std::optional<std::string> KeyGiven(const TStart& start) {
  for (const auto& change : start.environment)
    if (change.name == nx::kBattleKeyVariable) return change.value;
  ADD_FAILURE() << "the battle key's variable was left as the launcher had it";
  return std::nullopt;
}

TEST_F(BattleKeyStartTest, OnlyALobbyBattleWithAKeyGivesOneAndEveryOtherStartTakesItAway) {
  const std::string key = nx::BattleKeyText(nx::NewBattleKey());
  Open();
  const QString line = QString::fromStdString(app.string()) + "/Abyssrun.exe 1997 3";
  TLobbyServices services = window->LobbyServices();
  ASSERT_TRUE(services.startBattle(line, 1, key));
  EXPECT_EQ(starts.back().command, line.toStdString());  // the line as it always was
  EXPECT_EQ(KeyGiven(starts.back()), key);
  EndBattle(0);
  ASSERT_TRUE(services.startBattle(line, 1, ""));
  EXPECT_EQ(KeyGiven(starts.back()), std::nullopt);
  EndBattle(0);
  Choose(window->P1ship, "SSN_02");
  window->Button1->click();
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_EQ(KeyGiven(starts.back()), std::nullopt);
  EndBattle(0);
  for (const auto& value : settings->List()) EXPECT_EQ(value.text.find(key), std::string::npos);
}

TEST_F(BattleKeyStartTest, TheStartedProgramFindsTheKeyInItsEnvironmentAndNotOnItsCommandLine) {
  PlantBattleProgram();
  spawn = true;
  // A key the launcher itself was started with never reaches a battle.
  setenv(nx::kBattleKeyVariable, "stale", 1);
  const std::string key = nx::BattleKeyText(nx::NewBattleKey());
  Open();
  TLobbyServices services = window->LobbyServices();
  const QString line = QString::fromStdString(app.string()) + "/Abyssrun.exe 1997 3";

  ASSERT_TRUE(services.startBattle(line, 1, key));
  const std::string environment = "\n" + Started("env");
  EXPECT_NE(environment.find("\n" + std::string(nx::kBattleKeyVariable) + "=" + key + "\n"),
            std::string::npos);
  EXPECT_EQ(environment.find("stale"), std::string::npos);
  EXPECT_EQ(Started("args"), "1997 3\n");
  WaitForTheEnd();  // the stand-in ends without a word: a lost battle

  ASSERT_TRUE(services.startBattle(line, 1, ""));
  EXPECT_EQ(Started("env").find(nx::kBattleKeyVariable), std::string::npos);
  WaitForTheEnd();
  EXPECT_STREQ(std::getenv(nx::kBattleKeyVariable), "stale");  // the launcher's own is as it was
  unsetenv(nx::kBattleKeyVariable);
}

}  // namespace
