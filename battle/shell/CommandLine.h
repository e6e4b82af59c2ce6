#pragma once
// What the battle program was asked to do, read from its command line: the run mode,
// the stage number, and whether it should open in a window.
#include <cstdint>
#include <string>
#include <vector>

#include "battle/shell/RunMode.h"

struct TRunRequest {
  TRunMode RunMode = TRunMode::NoLauncher;
  int32_t StageNumber = 0;
  bool Windowed = false;  // "--windowed" was given (removed before the keywords are read)
  // Additions, removed before the keywords are read like "--windowed":
  bool Training = false;   // "--training": the guided practice stage (with "1998 N")
  std::string ReplayFile;  // "--replay FILE": watch a recorded battle
  std::string ErrorText;   // a stage argument that is no integer; empty when none
};

// Reads the arguments after the program name. "--replay" without a file name is
// reported in ErrorText. A lone argument is never accepted;
// the first argument is compared exactly with "1998", "1999", "1997", "VIEW", "ROLL".
// A stage argument that is no integer leaves the run mode already chosen, stage 0,
// and the conversion message in ErrorText.
TRunRequest ParseCommandLine(const std::vector<std::string>& args);

// The integer reading of a stage argument: optional blanks, an optional sign, decimal
// digits, within the 32-bit range. Returns false for anything else.
bool ParseStageNumber(const std::string& text, int32_t& value);
