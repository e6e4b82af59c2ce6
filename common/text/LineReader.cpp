#include "common/text/LineReader.h"

namespace nx {

bool TLineReader::Next(std::string_view& line) {
  if (rest_.empty()) return false;
  size_t end = 0;
  while (end < rest_.size() && rest_[end] != '\r' && rest_[end] != '\n') ++end;
  line = rest_.substr(0, end);
  if (end < rest_.size() && rest_[end] == '\r') ++end;
  if (end < rest_.size() && rest_[end] == '\n') ++end;
  rest_.remove_prefix(end);
  ++number_;
  return true;
}

}  // namespace nx
