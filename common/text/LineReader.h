#pragma once
// TLineReader: a text read one line at a time, as the data files are (submarine data
// files, stage maps). A line ends at CR, LF or CR LF; the end bytes are not part of it.
// A last line without an end is still a line; an empty text has none.
#include <string_view>

namespace nx {

class TLineReader {
 public:
  explicit TLineReader(std::string_view text) : rest_(text) {}

  // The next line; false once the text is used up.
  bool Next(std::string_view& line);
  // The number of the line Next gave last, from 1 (0 before the first).
  int LineNumber() const { return number_; }

 private:
  std::string_view rest_;
  int number_ = 0;
};

}  // namespace nx
