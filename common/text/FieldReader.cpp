#include "common/text/FieldReader.h"

namespace nx {

bool IsShiftJisLead(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

namespace {
// Index of the first delimiter in text that is not the trail byte of a
// double-byte character, or text.size().
size_t FindDelimiter(std::string_view text, char delimiter) {
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    if (IsShiftJisLead(byte)) {
      i += 2;  // a lead byte at the very end stands alone
      continue;
    }
    if (text[i] == delimiter) return i;
    ++i;
  }
  return text.size();
}

std::string_view SkipLeading(std::string_view text, char delimiter) {
  size_t i = 0;
  while (i < text.size() && text[i] == delimiter) ++i;
  return text.substr(i);
}
}  // namespace

void TFieldReader::SkipDelimiters() {
  while (pos_ < line_.size() && line_[pos_] == delimiter_) ++pos_;
}

std::string TFieldReader::Next() {
  SkipDelimiters();
  const std::string_view rest = Unread();
  const size_t end = FindDelimiter(rest, delimiter_);
  std::string field(rest.substr(0, end));
  pos_ += end < rest.size() ? end + 1 : rest.size();
  return field;
}

std::string TFieldReader::Rest() {
  SkipDelimiters();
  return std::string(Unread());
}

KeyAndRest SplitKey(std::string_view line, char delimiter) {
  line = SkipLeading(line, delimiter);
  KeyAndRest result;
  const size_t end = FindDelimiter(line, delimiter);
  result.key = std::string(line.substr(0, end));
  if (end < line.size()) {
    result.rest = std::string(line.substr(end + 1));
    result.found = true;
  }
  return result;
}

}  // namespace nx
