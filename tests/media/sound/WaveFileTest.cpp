// RIFF WAVE files: the format and samples are found; broken chunk structures are errors.
#include <gtest/gtest.h>

#include "media/sound/WaveCollection.h"
#include "media/sound/WaveFile.h"

namespace nx {
namespace {

using TBytes = std::vector<std::uint8_t>;

void Put32(TBytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = std::uint8_t(v >> (8 * i));
}

TEST(WaveFile, MadeWaveParsesToItsFormatAndSamples) {
  std::vector<std::int16_t> s = {1, -2, 3};
  TBytes w = MakePcm16Wave(s, 22050);
  TWaveInfo info = ParseWave(w);
  EXPECT_EQ(info.FormatTag, 1);
  EXPECT_EQ(info.Channels, 1);
  EXPECT_EQ(info.SamplesPerSecond, 22050u);
  EXPECT_EQ(info.BitsPerSample, 16);
  EXPECT_EQ(info.BlockAlign, 2);
  EXPECT_EQ(info.DataOffset, 44u);
  EXPECT_EQ(info.DataSize, 6u);
  EXPECT_EQ(w[44], 1);
  EXPECT_EQ(w[46], 0xFE);
}

TEST(WaveFile, OtherChunksAndOddPaddingAreSkipped) {
  TBytes w = MakePcm16Wave(std::vector<std::int16_t>{7}, 11025);
  // Insert a 3-byte "LIST" chunk (padded to 4) before "fmt ".
  TBytes list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  w.insert(w.begin() + 12, list.begin(), list.end());
  Put32(w, 4, std::uint32_t(w.size() - 8));
  TWaveInfo info = ParseWave(w);
  EXPECT_EQ(info.SamplesPerSecond, 11025u);
  EXPECT_EQ(info.DataOffset, 44u + list.size());
  EXPECT_EQ(info.DataSize, 2u);
}

TEST(WaveFile, BrokenFilesAreErrors) {
  const TBytes good = MakePcm16Wave(std::vector<std::int16_t>{1, 2}, 22050);
  struct Case {
    const char* name;
    std::function<void(TBytes&)> spoil;
  };
  const Case cases[] = {
      {"empty", [](TBytes& b) { b.clear(); }},
      {"not RIFF", [](TBytes& b) { b[0] = 'X'; }},
      {"not WAVE", [](TBytes& b) { b[8] = 'X'; }},
      {"fmt too short", [](TBytes& b) { Put32(b, 16, 8); }},
      {"fmt past the end", [](TBytes& b) { Put32(b, 16, 0x7FFFFFF0); }},
      {"data past the end", [](TBytes& b) { Put32(b, 40, 1000); }},
      {"no data chunk", [](TBytes& b) { b[36] = 'x'; }},
      {"no channels", [](TBytes& b) { b[22] = 0; }},
      {"data before fmt", [](TBytes& b) { b[12] = 'd', b[13] = 'a', b[14] = 't', b[15] = 'a'; }},
      {"cut in a chunk header", [](TBytes& b) { b.resize(40); }},
      // A few samples a second would grow to gigabytes at the device's rate.
      {"rate 1 Hz", [](TBytes& b) { Put32(b, 24, 1); }},
      {"rate 999 Hz", [](TBytes& b) { Put32(b, 24, 999); }},
      {"rate 384001 Hz", [](TBytes& b) { Put32(b, 24, 384001); }},
  };
  for (const Case& c : cases) {
    TBytes b = good;
    c.spoil(b);
    EXPECT_THROW(ParseWave(b), EWaveCollectionError) << c.name;
  }
}

TEST(WaveFile, TenMinutesOfSoundAtMost) {
  EXPECT_NO_THROW(ParseWave(MakePcm16Wave(std::vector<std::int16_t>(600 * 1000), 1000)));
  EXPECT_THROW(ParseWave(MakePcm16Wave(std::vector<std::int16_t>(601 * 1000), 1000)),
               EWaveCollectionError);
  EXPECT_NO_THROW(ParseWave(MakePcm16Wave(std::vector<std::int16_t>{1}, 384000)));
}

}  // namespace
}  // namespace nx
