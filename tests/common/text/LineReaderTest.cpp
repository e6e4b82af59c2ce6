#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text/LineReader.h"

namespace {

std::vector<std::string> Lines(std::string_view text) {
  nx::TLineReader reader(text);
  std::vector<std::string> lines;
  std::string_view line;
  while (reader.Next(line)) {
    lines.emplace_back(line);
    EXPECT_EQ(reader.LineNumber(), static_cast<int>(lines.size()));
  }
  return lines;
}

using L = std::vector<std::string>;

TEST(LineReader, EveryLineEndEndsALine) {
  EXPECT_EQ(Lines(""), L{});
  EXPECT_EQ(Lines("a"), L{"a"});
  EXPECT_EQ(Lines("a\n"), L{"a"});
  EXPECT_EQ(Lines("a\r\nb\rc\nd"), (L{"a", "b", "c", "d"}));
  // CR LF is one end; LF CR is two, and so is CR CR LF.
  EXPECT_EQ(Lines("a\n\rb"), (L{"a", "", "b"}));
  EXPECT_EQ(Lines("a\r\r\nb"), (L{"a", "", "b"}));
  EXPECT_EQ(Lines("\n\n"), (L{"", ""}));
}

TEST(LineReader, BytesOtherThanLineEndsStayInTheLine) {
  const std::string text("x\0y\t:\x82\x0a", 7);  // a NUL, a tab, a cut Shift-JIS lead
  EXPECT_EQ(Lines(text), L{std::string("x\0y\t:\x82", 6)});
}

}  // namespace
