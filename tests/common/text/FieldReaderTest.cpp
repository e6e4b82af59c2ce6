#include <gtest/gtest.h>

#include <vector>

#include "common/text/FieldReader.h"

namespace {

std::vector<std::string> AllFields(std::string_view line, char delimiter) {
  nx::TFieldReader reader(line, delimiter);
  std::vector<std::string> fields;
  while (!reader.AtEnd()) fields.push_back(reader.Next());
  return fields;
}

struct SplitCase {
  const char* line;
  std::vector<std::string> fields;
};

TEST(FieldReader, SplitsAtDelimitersSkippingLeadingOnes) {
  const SplitCase cases[] = {
      {"a,b,c", {"a", "b", "c"}}, {",,,a,b", {"a", "b"}},
      {"a,,b", {"a", "b"}},  // leading delimiters of each field are skipped
      {"a,b,", {"a", "b"}},       {"", {}},
      {"single", {"single"}},     {" 12 , 3", {" 12 ", " 3"}},
  };
  for (const auto& c : cases) EXPECT_EQ(AllFields(c.line, ','), c.fields) << c.line;
}

TEST(FieldReader, NeverCutsADoubleByteCharacter) {
  // 0x81 0x2C: a lead byte whose trail byte equals ','; 0x95 0x5C: trail byte '\'.
  const std::string sjis_comma = std::string("\x81\x2C") + "x";
  EXPECT_EQ(AllFields(sjis_comma + ",y", ','), (std::vector<std::string>{sjis_comma, "y"}));
  const std::string sjis_colon = "\xE0\x3A";  // trail byte ':'
  EXPECT_EQ(AllFields("k" + sjis_colon + ":v", ':'),
            (std::vector<std::string>{"k" + sjis_colon, "v"}));
  // A lead byte at the very end of the line stands alone.
  EXPECT_EQ(AllFields("a,\x82", ','), (std::vector<std::string>{"a", "\x82"}));
  // Half-width katakana (0xA1-0xDF) are single bytes: the delimiter after one cuts.
  EXPECT_EQ(AllFields("\xB1,b", ','), (std::vector<std::string>{"\xB1", "b"}));
}

TEST(FieldReader, ReaderMadeFromATemporaryKeepsItsLine) {
  // "n x;y;z": the head reader's Rest() is a temporary string that ends with the
  // statement; the second reader must not read through it afterwards. The fields are
  // long enough to live on the heap, where a dangling read shows.
  const std::string x(40, 'x'), y(40, 'y');
  nx::TFieldReader head("3 " + x + ";" + y, ' ');
  EXPECT_EQ(head.Next(), "3");
  nx::TFieldReader fields(head.Rest(), ';');
  const std::string clobber(200, '#');  // reuses freed memory in a plain build
  EXPECT_EQ(fields.Next(), x);
  EXPECT_EQ(fields.Next(), y);
  EXPECT_TRUE(fields.AtEnd());
  EXPECT_EQ(fields.Next(), "");
  // A copied reader reads on from where the original stood, on its own copy.
  nx::TFieldReader a("a,b,c", ',');
  a.Next();
  nx::TFieldReader b = a;
  EXPECT_EQ(a.Next(), "b");
  EXPECT_EQ(b.Next(), "b");
  EXPECT_EQ(b.Rest(), "c");
}

TEST(SplitKey, CutsAtTheFirstDelimiterAfterLeadingOnes) {
  auto kv = nx::SplitKey("::_MaxSpeed: 40 :x", ':');
  EXPECT_TRUE(kv.found);
  EXPECT_EQ(kv.key, "_MaxSpeed");
  EXPECT_EQ(kv.rest, " 40 :x");
  auto none = nx::SplitKey("just a comment", ':');
  EXPECT_FALSE(none.found);
  EXPECT_EQ(none.key, "just a comment");
  auto sjis = nx::SplitKey("_SpecialName\x81:x:y", ':');  // 0x81 0x3A is one character
  EXPECT_EQ(sjis.key, "_SpecialName\x81:x");
  EXPECT_EQ(sjis.rest, "y");
  nx::TFieldReader reader("=,=a,b", '=');
  EXPECT_EQ(reader.Next(), ",");
  EXPECT_EQ(reader.Rest(), "a,b");
}

}  // namespace
