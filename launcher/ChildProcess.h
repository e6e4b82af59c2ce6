#pragma once
// Starting a program whose environment differs from the launcher's by a few names
// (the battle's key, the picture renderer's offscreen video driver), without ever
// changing the launcher's own environment, which other threads may be reading. The
// program is a path (never looked up in $PATH); no descriptor is inherited, since every
// descriptor of the launcher is opened close-on-exec.
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

// One name of the environment: set to a value, or taken away (no value).
struct TEnvironmentChange {
  std::string name;
  std::optional<std::string> value;
};
using TEnvironmentChanges = std::vector<TEnvironmentChange>;

// This process's environment ("NAME=value" entries) with the changes made.
std::vector<std::string> ChangedEnvironment(const TEnvironmentChanges& changes);

// Starts argv (the program first) with the changed environment; quiet: its standard
// input and output go to /dev/null. Returns its process id, -1 when it could not be
// started. The caller waits for it (or hands it to a reaper).
pid_t SpawnChild(const std::vector<std::string>& argv, const TEnvironmentChanges& changes,
                 bool quiet);

// Starts a command line as the launcher starts the battle program (nx::ResolveCommandLine),
// with the changed environment; onEnded is called on a thread of its own with the wait
// status once it has ended, so none is left a zombie. Returns its process id, -1 when it
// could not be started.
pid_t SpawnCommandLine(const std::string& commandLine, const TEnvironmentChanges& changes,
                       std::function<void(int status)> onEnded);
