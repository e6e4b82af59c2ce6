#pragma once
// Field reading shared by the submarine data file and the stage map: a line is cut
// at a delimiter byte, leading delimiters are skipped, and a Shift-JIS double-byte
// character is never cut (a lead byte 0x81-0x9F or 0xE0-0xFC takes the next byte
// with it, even when that byte equals the delimiter).
#include <string>
#include <string_view>

namespace nx {

bool IsShiftJisLead(unsigned char byte);

// Reads fields off a line one at a time. The reader keeps its own copy of the line,
// so one made from a temporary (another reader's Rest(), a substring) stays valid.
class TFieldReader {
 public:
  TFieldReader(std::string_view line, char delimiter) : line_(line), delimiter_(delimiter) {}

  // Skips leading delimiters, then returns the text up to the next delimiter
  // (not included) and moves past that delimiter. Empty at the end of the line.
  std::string Next();

  // The unread rest of the line, after skipping leading delimiters.
  std::string Rest();

  bool AtEnd() const { return pos_ >= line_.size(); }

 private:
  std::string_view Unread() const { return std::string_view(line_).substr(pos_); }
  void SkipDelimiters();
  std::string line_;
  size_t pos_ = 0;  // bytes of line_ already read
  char delimiter_;
};

// Splits a line into its key field and the rest at the first delimiter, after
// skipping leading delimiters. Without a delimiter the key is the whole line,
// the rest is empty and found is false.
struct KeyAndRest {
  std::string key;
  std::string rest;
  bool found = false;
};
KeyAndRest SplitKey(std::string_view line, char delimiter);

}  // namespace nx
