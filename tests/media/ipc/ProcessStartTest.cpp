// Starting a program from a command line: splitting, the ".exe" name, a real start.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "media/ipc/ProcessStart.h"
#include "tests/TempFolder.h"

namespace fs = std::filesystem;
using Words = std::vector<std::string>;

namespace {

void WriteScript(const fs::path& path, const std::string& body) {
  std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
  fs::permissions(path, fs::perms::owner_all);
}

std::string WaitForFile(const fs::path& path) {
  for (int i = 0; i < 200 && !fs::exists(path); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Children of this process that have ended but were not collected.
int Zombies() {
  int count = 0;
  for (const auto& e : fs::directory_iterator("/proc")) {
    std::ifstream stat(e.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    const auto close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 2));
    char state;
    int ppid;
    if (rest >> state >> ppid && ppid == getpid() && state == 'Z') ++count;
  }
  return count;
}

}  // namespace

TEST(ProcessStart, SplitsAtBlanksKeepingQuotedParts) {
  const std::vector<std::pair<std::string, Words>> cases = {
      {"", {}},
      {"   ", {}},
      {"/a/Abyssrun.exe 1998 3", {"/a/Abyssrun.exe", "1998", "3"}},
      {"/a/Abyssrun.exe VIEW  1", {"/a/Abyssrun.exe", "VIEW", "1"}},
      {"  x\ty  ", {"x", "y"}},
      {"\"/my games/p\" 1999 2", {"/my games/p", "1999", "2"}},
      {"a\"b c\"d e", {"ab cd", "e"}},
      {"\"unclosed tail", {"unclosed tail"}},
  };
  for (const auto& [line, words] : cases) EXPECT_EQ(nx::SplitCommandLine(line), words) << line;
}

TEST(ProcessStart, ResolvesTheProgramBesideTheLauncher) {
  TTempFolder dir;
  const fs::path spaced = dir.Path() / "My Games";
  fs::create_directory(spaced);
  WriteScript(dir.Path() / "Abyssrun", "exit 0");
  WriteScript(spaced / "Abyssrun", "exit 0");
  const std::string d = dir.Path().string();
  const std::string s = spaced.string();
  const std::vector<std::pair<std::string, Words>> cases = {
      {d + "/Abyssrun.exe 1998 5", {d + "/Abyssrun", "1998", "5"}},
      {d + "/ABYSSRUN.EXE VIEW  1", {d + "/ABYSSRUN", "VIEW", "1"}},
      {d + "\\Abyssrun.exe ROLL", {d + "/Abyssrun", "ROLL"}},
      {s + "/Abyssrun.exe 1998 99", {s + "/Abyssrun", "1998", "99"}},
      {"\"" + s + "/Abyssrun.exe\" 1997 1", {s + "/Abyssrun", "1997", "1"}},
      // Nothing matches: the first word stays the program, and the start will fail.
      {d + "/Nothing.exe 1", {d + "/Nothing", "1"}},
  };
  for (const auto& [line, words] : cases) EXPECT_EQ(nx::ResolveCommandLine(line), words) << line;
}

TEST(ProcessStart, StartsWithTheArgumentsAndLeavesNoZombie) {
  TTempFolder dir;
  const fs::path out = dir.Path() / "out";
  WriteScript(dir.Path() / "prog", "echo \"$# $1 $2\" > \"" + out.string() + ".tmp\"; mv \"" +
                                       out.string() + ".tmp\" \"" + out.string() + "\"");
  ASSERT_TRUE(nx::StartProcess(dir.Path().string() + "/prog.exe VIEW  1"));
  EXPECT_EQ(WaitForFile(out), "2 VIEW 1\n");
  int zombies = 1;
  for (int i = 0; i < 100 && (zombies = Zombies()) > 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(zombies, 0);
}

TEST(ProcessStart, TellsWhenTheProgramHasEnded) {
  TTempFolder dir;
  WriteScript(dir.Path() / "prog", "exit 3");
  std::promise<int> ended;
  ASSERT_TRUE(nx::StartProcess(dir.Path().string() + "/prog",
                               [&](int status) { ended.set_value(status); }));
  auto f = ended.get_future();
  ASSERT_EQ(f.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  const int status = f.get();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
}

TEST(ProcessStart, ReportsAProgramThatCannotStart) {
  TTempFolder dir;
  std::ofstream(dir.Path() / "notexec") << "data";
  fs::permissions(dir.Path() / "notexec", fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_FALSE(nx::StartProcess(""));
  EXPECT_FALSE(nx::StartProcess(dir.Path().string() + "/Abyssrun.exe 1998 1"));
  EXPECT_FALSE(nx::StartProcess(dir.Path().string() + "/notexec 1"));
  EXPECT_FALSE(nx::StartProcess(dir.Path().string() + " 1"));  // a folder
  EXPECT_FALSE(nx::StartProcess("sh -c true"));                // never looked up in $PATH
}

TEST(ProcessStart, SpawnGivesTheProcessIdOfTheProgramItself) {
  TTempFolder dir;
  const fs::path out = dir.Path() / "pid";
  // The script's own process id: the one the kernel names as a socket's peer.
  WriteScript(dir.Path() / "prog", "echo $$ > \"" + out.string() + ".tmp\"; mv \"" + out.string() +
                                       ".tmp\" \"" + out.string() + "\"");
  const pid_t pid = nx::SpawnProcess(dir.Path().string() + "/prog");
  ASSERT_GT(pid, 0);
  EXPECT_EQ(WaitForFile(out), std::to_string(pid) + "\n");
  EXPECT_EQ(nx::SpawnProcess(dir.Path().string() + "/missing 1"), -1);
  EXPECT_EQ(nx::SpawnProcess(""), -1);
}
