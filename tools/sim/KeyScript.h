#pragma once
// The scripted keyboard of a headless battle: a text file of lines "TICK CODE CODE ...",
// each meaning that from that tick on exactly these virtual-key codes are held, until
// the next line. A line with a tick and no codes releases every key. Codes are decimal
// or 0x hexadecimal, 1 to 255; ticks never go backwards; "#" starts a comment and blank
// lines are skipped. A bad line is an error naming the file and line, never a guess.
#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/controls/KeyState.h"

namespace nx {

class EKeyScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TKeyScript {
 public:
  using TKeySet = TKeyState::TBits;

  // Reads a script; name is used in error messages. Throws EKeyScriptError.
  static TKeyScript Parse(std::istream& in, const std::string& name);
  static TKeyScript Load(const std::string& path);

  // The keys held at a tick (none before the first line).
  const TKeySet& HeldAt(int64_t tick) const;
  // The key record of a tick, as the battle window samples it from the keyboard.
  TKeyState KeysAt(int64_t tick) const { return TKeyState(HeldAt(tick)); }
  bool IsHeld(int64_t tick, int code) const;

  size_t StepCount() const { return steps_.size(); }

 private:
  struct TStep {
    int64_t tick;
    TKeySet keys;
  };
  std::vector<TStep> steps_;  // rising ticks; a repeated tick keeps only its last line
};

}  // namespace nx
