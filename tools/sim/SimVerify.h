#pragma once
// nautilex-sim --replay FILE --verify: re-simulates a replay, recorded by the battle
// program or by this tool, on the very tick code that recorded it (the battle window's,
// TMainForm, without its picture), compares each checksum with the recorded one and
// says so: all matched (exit 0), the first tick that differs (1), or why the replay
// cannot be played at all (3: damaged, or a data file differs from the installed one).
#include <iosfwd>

#include "tools/sim/SimOptions.h"

namespace nx {

inline constexpr int kVerifyMatched = 0;
inline constexpr int kVerifyDiffers = 1;
inline constexpr int kVerifyRefused = 3;

int VerifyReplay(const TSimOptions& options, std::ostream& out, std::ostream& err);

}  // namespace nx
