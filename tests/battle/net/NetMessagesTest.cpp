// The battle messages against byte layouts written out by hand, offset by offset.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "battle/net/NetMessages.h"

namespace {

using Bytes = std::vector<uint8_t>;

void Put32(Bytes& b, size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}

// 1.0 and -2.5 as x87 extended: 64-bit significand with the integer bit, then sign+exponent.
const uint8_t kOne[10] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F};
const uint8_t kMinusTwoAndAHalf[10] = {0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0xC0};
const uint8_t kTen[10] = {0, 0, 0, 0, 0, 0, 0, 0xA0, 0x02, 0x40};
const uint8_t kNaN[10] = {0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x7F};
const uint8_t kInfinity[10] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F};

void PutExt(Bytes& b, size_t at, const uint8_t (&v)[10]) { std::memcpy(&b[at], v, 10); }

template <size_t N>
Bytes ToBytes(const std::array<uint8_t, N>& a) {
  return Bytes(a.begin(), a.end());
}

TEST(NetMessages, SyncKindsShareOneSixteenByteLayout) {
  for (int32_t kind : {0, 3, 4}) {
    Bytes expected(16, 0);
    Put32(expected, 0, kind);
    Put32(expected, 4, 2000);
    Put32(expected, 8, 12345);
    Put32(expected, 12, -3);
    EXPECT_EQ(ToBytes(netmsg::Encode(netmsg::TSyncMessage{kind, 2000, 12345, -3})), expected);
    auto m = netmsg::DecodeSync(expected.data(), expected.size());
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Kind, kind);
    EXPECT_EQ(m->NetId, 2000);
    EXPECT_EQ(m->Frame, 12345);
    EXPECT_EQ(m->Lag, -3);
    EXPECT_FALSE(netmsg::DecodeSync(expected.data(), 15));
  }
}

TEST(NetMessages, KeysLayout) {
  Bytes expected(28, 0);
  Put32(expected, 0, 1);
  Put32(expected, 4, 1000);
  expected[8] = 1;
  Put32(expected, 12, 5);
  const int16_t codes[6] = {0x25, 0x6B, 0x31, 0x0D, 0x7B, 0};
  for (int i = 0; i < 6; ++i) {
    expected[16 + 2 * i] = static_cast<uint8_t>(codes[i]);
    expected[17 + 2 * i] = static_cast<uint8_t>(codes[i] >> 8);
  }
  netmsg::TKeysMessage m;
  m.NetId = 1000;
  m.WireMode = true;
  m.Count = 5;
  for (int i = 0; i < 6; ++i) m.Codes[i] = codes[i];
  EXPECT_EQ(ToBytes(netmsg::Encode(m)), expected);

  // Any non-zero wire byte means weapon steering; the three bytes after it are unused.
  expected[8] = 0x7F;
  expected[9] = expected[10] = expected[11] = 0xEE;
  auto back = netmsg::DecodeKeys(expected.data(), expected.size());
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->WireMode);
  EXPECT_EQ(back->Count, 5);
  EXPECT_EQ(back->Codes[3], 0x0D);
}

TEST(NetMessages, KeyCountOutsideOneToFiveIsRefused) {
  netmsg::TKeysMessage m;
  m.NetId = 1000;
  for (int32_t count : {0, 6, 7, -1, 1 << 30}) {
    m.Count = count;
    auto b = netmsg::Encode(m);
    EXPECT_FALSE(netmsg::DecodeKeys(b.data(), b.size())) << count;
  }
  m.Count = 1;
  auto b = netmsg::Encode(m);
  EXPECT_TRUE(netmsg::DecodeKeys(b.data(), b.size()));
  EXPECT_FALSE(netmsg::DecodeKeys(b.data(), 27));
}

Bytes HandBuiltBoatState() {
  Bytes b(92, 0);
  Put32(b, 0, 2);
  Put32(b, 4, 2000);
  Put32(b, 8, 777);
  PutExt(b, 12, kOne);               // x
  PutExt(b, 22, kMinusTwoAndAHalf);  // z
  PutExt(b, 32, kTen);               // y
  PutExt(b, 42, kMinusTwoAndAHalf);  // pitch
  PutExt(b, 52, kTen);               // heading
  PutExt(b, 62, kOne);               // km/h
  Put32(b, 72, -1);
  Put32(b, 76, 100);
  PutExt(b, 80, kTen);  // hull
  return b;
}

TEST(NetMessages, StateLayoutWithExtendedReals) {
  Bytes expected = HandBuiltBoatState();
  netmsg::TStateMessage m;
  m.NetId = 2000;
  m.Frame = 777;
  m.X = 1;
  m.Z = -2.5L;
  m.Y = 10;
  m.Pitch = -2.5L;
  m.Heading = 10;
  m.SpeedKmh = 1;
  m.DiveCommand = -1;
  m.Power = 100;
  m.Hull = 10;
  EXPECT_EQ(ToBytes(netmsg::Encode(m)), expected);
  auto back = netmsg::DecodeState(expected.data(), expected.size());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->X, 1);
  EXPECT_EQ(back->Z, -2.5L);
  EXPECT_EQ(back->Y, 10);
  EXPECT_EQ(back->Pitch, -2.5L);
  EXPECT_EQ(back->Heading, 10);
  EXPECT_EQ(back->SpeedKmh, 1);
  EXPECT_EQ(back->DiveCommand, -1);
  EXPECT_EQ(back->Power, 100);
  EXPECT_EQ(back->Hull, 10);
  EXPECT_FALSE(netmsg::DecodeState(expected.data(), 91));
}

TEST(NetMessages, WeaponStateLeavesTheBoatBytesUnusedBothWays) {
  netmsg::TStateMessage m;
  m.NetId = 1003;
  m.DiveCommand = 1;
  m.Power = 80;
  m.Hull = 5;
  auto b = netmsg::Encode(m);
  for (size_t i = 72; i < 92; ++i) EXPECT_EQ(b[i], 0) << i;
  // Garbage (even a NaN) in the unused bytes does not spoil a weapon's state.
  Bytes g(b.begin(), b.end());
  std::memset(&g[72], 0xFF, 20);
  EXPECT_TRUE(netmsg::DecodeState(g.data(), g.size()));
}

TEST(NetMessages, StateWithNonFiniteAbsurdOrOutOfBoundsValuesIsRefused) {
  for (size_t at : {12u, 22u, 32u, 42u, 52u, 62u, 80u}) {
    for (const auto* bad : {&kNaN, &kInfinity}) {
      Bytes b = HandBuiltBoatState();
      PutExt(b, at, *bad);
      EXPECT_FALSE(netmsg::DecodeState(b.data(), b.size())) << "offset " << at;
    }
  }
  // Finite but absurd: 2^40 in every real field.
  const uint8_t huge[10] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0x27, 0x40};
  for (size_t at : {12u, 22u, 32u, 42u, 52u, 62u, 80u}) {
    Bytes b = HandBuiltBoatState();
    PutExt(b, at, huge);
    EXPECT_FALSE(netmsg::DecodeState(b.data(), b.size())) << "offset " << at;
  }
  struct Case {
    size_t at;
    int32_t value;
  } cases[] = {{72, 2}, {72, -2}, {76, 101}, {76, -51}};
  for (const Case& c : cases) {
    Bytes b = HandBuiltBoatState();
    Put32(b, c.at, c.value);
    EXPECT_FALSE(netmsg::DecodeState(b.data(), b.size())) << c.at << " " << c.value;
  }
}

TEST(NetMessages, KindsKnowTheirSizes) {
  EXPECT_EQ(netmsg::SizeOfKind(0), 16u);
  EXPECT_EQ(netmsg::SizeOfKind(1), 28u);
  EXPECT_EQ(netmsg::SizeOfKind(2), 92u);
  EXPECT_EQ(netmsg::SizeOfKind(3), 16u);
  EXPECT_EQ(netmsg::SizeOfKind(4), 16u);
  EXPECT_EQ(netmsg::SizeOfKind(5), 0u);
  EXPECT_EQ(netmsg::SizeOfKind(-1), 0u);
  Bytes b(100, 0);
  Put32(b, 0, 5);
  EXPECT_FALSE(netmsg::KindOf(b.data(), b.size()));
  Put32(b, 0, 2);
  EXPECT_FALSE(netmsg::KindOf(b.data(), 3));
  EXPECT_FALSE(netmsg::KindOf(nullptr, 100));
  EXPECT_EQ(netmsg::KindOf(b.data(), 92), 2);
  // A kind-0 message cannot be read as keys, nor keys as a state.
  auto sync = netmsg::Encode(netmsg::TSyncMessage{});
  EXPECT_FALSE(netmsg::DecodeKeys(sync.data(), sync.size()));
}

}  // namespace
