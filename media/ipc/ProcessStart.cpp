#include "media/ipc/ProcessStart.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <thread>

extern char** environ;

namespace nx {
namespace {

struct TWord {
  std::string text;
  bool quoted = false;
};

std::vector<TWord> SplitWords(const std::string& line) {
  std::vector<TWord> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    TWord w;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
      if (line[i] == '"') {
        w.quoted = true;
        size_t close = line.find('"', i + 1);
        if (close == std::string::npos) close = line.size();
        w.text.append(line, i + 1, close - i - 1);
        i = close < line.size() ? close + 1 : close;
      } else {
        w.text += line[i++];
      }
    }
    words.push_back(std::move(w));
  }
  return words;
}

// "\" as "/", and X.exe as X when X exists (or X.exe does not).
std::string ProgramPath(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.size() > 4) {
    std::string tail = path.substr(path.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (tail == ".exe") {
      std::string bare = path.substr(0, path.size() - 4);
      struct stat st {};
      if (stat(bare.c_str(), &st) == 0 || stat(path.c_str(), &st) != 0) return bare;
    }
  }
  return path;
}

bool IsFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::vector<std::string> SplitCommandLine(const std::string& commandLine) {
  std::vector<std::string> out;
  for (auto& w : SplitWords(commandLine)) out.push_back(std::move(w.text));
  return out;
}

std::vector<std::string> ResolveCommandLine(const std::string& commandLine) {
  std::vector<TWord> words = SplitWords(commandLine);
  if (words.empty()) return {};
  size_t programWords = 1;
  if (!words[0].quoted && !IsFile(ProgramPath(words[0].text))) {
    // A folder with blanks in its name: try longer and longer runs of words.
    std::string joined = words[0].text;
    for (size_t n = 2; n <= words.size() && !words[n - 1].quoted; ++n) {
      joined += ' ' + words[n - 1].text;
      if (IsFile(ProgramPath(joined))) {
        programWords = n;
        break;
      }
    }
  }
  std::vector<std::string> argv;
  std::string program = words[0].text;
  for (size_t i = 1; i < programWords; ++i) program += ' ' + words[i].text;
  argv.push_back(ProgramPath(program));
  for (size_t i = programWords; i < words.size(); ++i) argv.push_back(words[i].text);
  return argv;
}

bool StartProcess(const std::string& commandLine, std::function<void(int status)> onEnded) {
  return SpawnProcess(commandLine, std::move(onEnded)) > 0;
}

pid_t SpawnProcess(const std::string& commandLine, std::function<void(int status)> onEnded) {
  std::vector<std::string> args = ResolveCommandLine(commandLine);
  if (args.empty()) return -1;
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t pid = -1;
  // posix_spawn (not posix_spawnp): the program is a path, never looked up in $PATH.
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  // No handle is kept: a detached reaper collects the child when it ends.
  std::thread([pid, onEnded = std::move(onEnded)] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (onEnded) onEnded(status);
  }).detach();
  return pid;
}

}  // namespace nx
