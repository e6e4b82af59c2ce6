#include "media/sound/WaveFile.h"

#include <string>
#include <string_view>

#include "common/numeric/LittleEndian.h"
#include "media/sound/WaveCollection.h"

namespace nx {

namespace {

std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) { return le::Get32(&b[at]); }
std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) { return le::Get16(&b[at]); }
bool Tag(std::span<const std::uint8_t> b, std::size_t at, std::string_view tag) {
  return std::string_view(reinterpret_cast<const char*>(b.data() + at), 4) == tag;
}
[[noreturn]] void Fail(const std::string& what) { throw EWaveCollectionError("wave: " + what); }

void PutTag(std::vector<std::uint8_t>& out, std::string_view tag) {
  out.insert(out.end(), tag.begin(), tag.end());
}

constexpr std::uint32_t kMinRate = 1000, kMaxRate = 384000;  // Hz
constexpr std::size_t kMaxSeconds = 600;

}  // namespace

TWaveInfo ParseWave(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE"))
    Fail("not a RIFF WAVE file");
  // The RIFF size may overstate the file (some writers leave it wrong); chunks are
  // bounded by the real end as well.
  std::size_t end = std::min<std::size_t>(bytes.size(), std::size_t(U32(bytes, 4)) + 8);
  TWaveInfo info;
  bool has_format = false;
  std::size_t pos = 12;
  while (pos + 8 <= end) {
    std::size_t size = U32(bytes, pos + 4);
    std::size_t body = pos + 8;
    if (size > end - body) Fail("chunk length " + std::to_string(size) + " runs past the end");
    if (Tag(bytes, pos, "fmt ")) {
      if (size < 16) Fail("\"fmt \" chunk shorter than 16 bytes");
      info.FormatTag = U16(bytes, body);
      info.Channels = U16(bytes, body + 2);
      info.SamplesPerSecond = U32(bytes, body + 4);
      info.BlockAlign = U16(bytes, body + 12);
      info.BitsPerSample = U16(bytes, body + 14);
      if (info.Channels == 0 || info.SamplesPerSecond == 0 || info.BlockAlign == 0)
        Fail("unusable format (channels, rate or block size 0)");
      has_format = true;
    } else if (Tag(bytes, pos, "data")) {
      if (!has_format) Fail("\"data\" chunk before \"fmt \"");
      info.DataOffset = body;
      info.DataSize = size;
      // The device converts every wave to its own rate, so a wave that claims a few
      // samples a second (or hours of sound) would grow to gigabytes on the way.
      if (info.SamplesPerSecond < kMinRate || info.SamplesPerSecond > kMaxRate)
        Fail("unusable rate " + std::to_string(info.SamplesPerSecond) + " Hz");
      if (size / info.BlockAlign / info.SamplesPerSecond > kMaxSeconds)
        Fail("longer than " + std::to_string(kMaxSeconds / 60) + " minutes");
      return info;
    }
    pos = body + size + (size & 1);  // chunks are padded to even lengths
  }
  Fail(has_format ? "no \"data\" chunk" : "no \"fmt \" chunk");
}

std::vector<std::uint8_t> MakePcm16Wave(std::span<const std::int16_t> samples,
                                        std::uint32_t samples_per_second, std::uint16_t channels) {
  std::uint32_t data_size = std::uint32_t(samples.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + data_size);
  PutTag(out, "RIFF");
  le::Append32(out, 36 + data_size);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  le::Append32(out, 16);
  le::Append16(out, 1);  // PCM
  le::Append16(out, channels);
  le::Append32(out, samples_per_second);
  le::Append32(out, samples_per_second * channels * 2);
  le::Append16(out, std::uint16_t(channels * 2));
  le::Append16(out, 16);
  PutTag(out, "data");
  le::Append32(out, data_size);
  for (std::int16_t s : samples) le::Append16(out, std::uint16_t(s));
  return out;
}

}  // namespace nx
