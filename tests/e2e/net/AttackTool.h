#pragma once
// The attack tool (net_attack) as the end-to-end tests run it: started with its
// arguments, waited for, and ended with the test whatever happened.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace e2e {

class TAttacks {
 public:
  explicit TAttacks(std::filesystem::path tool) : tool_(std::move(tool)) {}
  ~TAttacks() { StopAll(); }

  // The attack's process; a test failure when it could not be started.
  pid_t Start(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {tool_.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, cargv[0], nullptr, nullptr, cargv.data(), environ) != 0) {
      ADD_FAILURE() << "the attack tool did not start: " << tool_;
      return -1;
    }
    running_.push_back(pid);
    return pid;
  }
  void Wait(pid_t pid) {
    if (pid <= 0) return;
    waitpid(pid, nullptr, 0);
    std::erase(running_, pid);
  }
  void StopAll() {
    for (pid_t pid : running_) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    running_.clear();
  }

 private:
  std::filesystem::path tool_;
  std::vector<pid_t> running_;
};

}  // namespace e2e
