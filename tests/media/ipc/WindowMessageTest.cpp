#include <gtest/gtest.h>

#include <vector>

#include "media/ipc/WindowMessage.h"

using nx::TWindowMessage;

TEST(WindowMessage, EncodesThreeLittleEndianWords) {
  const auto bytes = TWindowMessage{nx::kEndOfBattleMessage, 1, 0}.Encode();
  const std::vector<uint8_t> expected = {0x01, 0x08, 0, 0, 0x01, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), expected);

  const auto neg = TWindowMessage{0x12345678, -2, 0x7F000001}.Encode();
  const std::vector<uint8_t> negExpected = {0x78, 0x56, 0x34, 0x12, 0xFE, 0xFF,
                                            0xFF, 0xFF, 0x01, 0x00, 0x00, 0x7F};
  EXPECT_EQ(std::vector<uint8_t>(neg.begin(), neg.end()), negExpected);
}

TEST(WindowMessage, DecodesOnlyExactlyTwelveBytes) {
  const TWindowMessage m{nx::kEndOfBattleMessage, -1, 42};
  const auto bytes = m.Encode();
  EXPECT_EQ(TWindowMessage::Decode(bytes), m);
  std::vector<uint8_t> v(bytes.begin(), bytes.end());
  for (size_t size : {0u, 4u, 11u}) EXPECT_FALSE(TWindowMessage::Decode({v.data(), size})) << size;
  v.push_back(0);
  EXPECT_FALSE(TWindowMessage::Decode(v));
}
