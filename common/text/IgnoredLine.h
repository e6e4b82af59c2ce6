#pragma once
// TIgnoredLine: one line a lenient data-file reader passed over (a key it does not
// know, a number it could not read, an index out of range), so that whoever wrote the
// file can see a typo. The game itself goes on as the lenient rules say; the list is
// only told: in the trace and by the data-file dumps of nautilex-sim.
#include <string>
#include <string_view>

namespace nx {

struct TIgnoredLine {
  int Line = 0;        // from 1
  std::string Text;    // the line as a person reads it (ShownLine)
  std::string Reason;  // why it was passed over, in a few words

  bool operator==(const TIgnoredLine&) const = default;
};

// A data-file line for showing: decoded from Shift-JIS, every control byte as "?",
// at most 80 characters (then "...").
std::string ShownLine(std::string_view bytes);

// "LINE: TEXT (REASON)", the form of a trace line.
std::string Describe(const TIgnoredLine& ignored);

// A data-file line that carries nothing: blank, or a comment (its first non-blank byte
// is ";" or "#").
bool IsCommentLine(std::string_view bytes);

}  // namespace nx
