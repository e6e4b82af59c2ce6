#include "common/text/IgnoredLine.h"

#include "common/text/Cp932.h"

namespace nx {

namespace {
constexpr size_t kShownCharacters = 80;

bool IsContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

std::string ShownLine(std::string_view bytes) {
  const std::string utf8 = Cp932ToUtf8(bytes);
  std::string shown;
  size_t characters = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (!IsContinuationByte(c) && ++characters > kShownCharacters) {
      shown += "...";
      break;
    }
    shown += (c < 0x20 || c == 0x7F) ? '?' : static_cast<char>(c);
  }
  return shown;
}

std::string Describe(const TIgnoredLine& ignored) {
  return std::to_string(ignored.Line) + ": " + ignored.Text + " (" + ignored.Reason + ")";
}

bool IsCommentLine(std::string_view bytes) {
  for (char c : bytes) {
    if (c == ' ' || c == '\t') continue;
    return c == ';' || c == '#';
  }
  return true;
}

}  // namespace nx
