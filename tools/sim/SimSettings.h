#pragma once
// The settings store of one run of nautilex-sim: a private file of its own, so the
// match the headless battle is given never touches a player's settings. The player's
// package key, when there is one, is taken over, so the package still unpacks.
#include <filesystem>

namespace nx {

class TSimSettings {
 public:
  // Points $NAUTILEX_SETTINGS at the private store; call before the store is first read.
  // Throws std::runtime_error when no private folder can be made.
  TSimSettings();
  ~TSimSettings();
  TSimSettings(const TSimSettings&) = delete;
  TSimSettings& operator=(const TSimSettings&) = delete;

 private:
  std::filesystem::path folder_;
};

}  // namespace nx
