#pragma once
// Shared helpers of the launcher tests: a private temporary folder and small real
// packages made with the game's own archive writer.
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/package/Package.h"
#include "common/package/Scramble.h"
#include "media/ipc/EndOfBattle.h"
#include "tests/TempFolder.h"

namespace fs = std::filesystem;

inline void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Names of the files in a folder.
inline std::set<std::string> FolderNames(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

// Content of a member in the test packages: its own name, so a mix-up shows.
inline std::string MemberData(const std::string& name) { return "data of " + name + "\n"; }

// Every per-ship and per-stage file the launcher may ask for, as the game's
// package holds them (note "BossShip", asked for as "Bossship" by the campaign, and
// "Target", the training's target, which no list offers).
inline std::vector<nx::TPackageMember> GameMembers() {
  std::vector<nx::TPackageMember> members;
  for (const char* ship : {"Practice", "SSN_01", "SSN_02", "SSN_03", "SSN_04", "XSN_01", "XSN_02",
                           "XSN_03", "XSN_04", "BossShip", "Target"}) {
    const std::string s = ship;
    for (const std::string& name : {s + ".ssx", s + ".x", "T" + s + ".x", s + ".bmp"})
      members.push_back({name, MemberData(name)});
  }
  for (const char* stage : {"Stage1", "Stage2", "Stage3", "Stage4", "Stage5", "Stage6", "Stage9"}) {
    const std::string s = stage;
    for (const std::string& name : {s + ".Map", s + ".bmp"})
      members.push_back({name, MemberData(name)});
  }
  return members;
}

// Posts the end of a battle from a process of its own, as a battle program started
// now (it inherits the environment) or a forger would; true when it reached a socket.
inline bool PostFromAnotherProcess(int32_t won) {
  const pid_t pid = fork();
  if (pid == 0) _exit(nx::PostEndOfBattle(won) ? 0 : 1);
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

inline std::string GamePackage(const std::string& key = nx::kDefaultPackageKey) {
  return nx::MakePackage(GameMembers(), key);
}
