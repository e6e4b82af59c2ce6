#pragma once
// Starts another program from a command line, the way the launcher starts the
// battle program: a separate process with this process's environment and current
// folder, no descriptor inherited, no handle kept, never waited on. A reaper
// collects each child when it ends so none is left a zombie.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace nx {

// Splits at blanks; runs of blanks count as one, and a double-quoted part keeps
// its blanks ("a b" c -> [a b] [c]).
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

// The program a command line names. Its first word is a path; "\" reads as "/",
// and a name ending in ".exe" (any case) stands for the program without the suffix
// ("Abyssrun.exe" is Abyssrun). An unquoted first path with blanks in it is
// found the way a shell-less start finds it: the shortest run of leading words
// that names an existing file. Returns the argument vector, the program first;
// empty when the line is empty.
std::vector<std::string> ResolveCommandLine(const std::string& commandLine);

// Starts the program of commandLine. Returns false when it could not be started
// (no such program, not executable, no resources); the caller is told nothing else.
// onEnded, when given, is called on the reaper's own thread once the program has
// ended, with its wait status; the caller hands it to its own thread.
bool StartProcess(const std::string& commandLine,
                  std::function<void(int status)> onEnded = nullptr);

// The same, returning the started program's process id (-1 when it could not be
// started), so that the caller can tell that program's messages from others'.
pid_t SpawnProcess(const std::string& commandLine,
                   std::function<void(int status)> onEnded = nullptr);

}  // namespace nx
