#pragma once
// TTrainingSteps: the practice stage's steps as read from the data folder's
// "Training.txt", leniently, as every data file is: a line it cannot use (an unknown
// key, an unknown condition, a figure it cannot read, a line beyond its limits) is
// passed over and listed, never fatal. The file is UTF-8; one that is not is read as
// Shift-JIS, as the game's other data files are.
//
// The file, one entry a line ("KEY=value"; ";" or "#" starts a comment):
//   STEP=name            starts a step; the lines after it belong to it
//   TEXT.English=...     what the step asks, in plain English ("\n" starts a new line)
//   TEXT.Original=...    the same in the game's own language
//   KEYS.English=...     a short hint of the keys; KEYS.Original likewise
//   DONE=condition       the step is done once each of its conditions has held
//   DO=attack N          meanwhile the target fires a kind N (1 or 2) homing torpedo
// A step without a condition it knows waits for Space, so no step passes by itself.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "battle/training/TrainingStep.h"
#include "common/text/IgnoredLine.h"

inline constexpr const char* kTrainingFileName = "Training.txt";
inline constexpr size_t kTrainingFileLimit = 256u << 10;  // bytes
inline constexpr size_t kTrainingLineLimit = 4000;        // bytes
inline constexpr size_t kTrainingStepLimit = 64;
inline constexpr size_t kTrainingConditionLimit = 8;  // per step

struct TTrainingSteps {
  std::vector<TTrainingStep> Steps;
  std::vector<nx::TIgnoredLine> Skipped;  // what the reading passed over
  std::string Error;                      // the file could not be read at all; "" when read
};

// Reads the steps from the file's text.
TTrainingSteps ReadTrainingSteps(std::string_view text);

// Reads "Training.txt" of the data folder (its name matched without regard to case).
TTrainingSteps LoadTrainingSteps(const std::filesystem::path& dataFolder);
