#include "launcher/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>

#include "media/ipc/ProcessStart.h"

extern char** environ;

std::vector<std::string> ChangedEnvironment(const TEnvironmentChanges& changes) {
  std::vector<std::string> out;
  for (char** entry = environ; entry && *entry; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('='));
    bool changed = false;
    for (const auto& change : changes) changed = changed || change.name == name;
    if (!changed) out.push_back(text);
  }
  for (const auto& change : changes)
    if (change.value) out.push_back(change.name + "=" + *change.value);
  return out;
}

pid_t SpawnChild(const std::vector<std::string>& argv, const TEnvironmentChanges& changes,
                 bool quiet) {
  if (argv.empty()) return -1;
  std::vector<std::string> args = argv;
  std::vector<std::string> environment = ChangedEnvironment(changes);
  std::vector<char*> argp, envp;
  for (auto& a : args) argp.push_back(a.data());
  argp.push_back(nullptr);
  for (auto& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (quiet) {
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  }
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The key must not linger in this process's memory longer than the start.
  for (auto& e : environment) e.assign(e.size(), '\0');
  return failed ? -1 : pid;
}

pid_t SpawnCommandLine(const std::string& commandLine, const TEnvironmentChanges& changes,
                       std::function<void(int status)> onEnded) {
  const pid_t pid = SpawnChild(nx::ResolveCommandLine(commandLine), changes, false);
  if (pid <= 0) return -1;
  std::thread([pid, onEnded = std::move(onEnded)] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (onEnded) onEnded(status);
  }).detach();
  return pid;
}
