#pragma once
// The parts of a RIFF WAVE file the sound device needs: its "fmt " chunk and where
// its "data" chunk lies. Chunks are walked with their lengths checked against the
// file, so a broken wave is an error rather than an over-read.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace nx {

struct TWaveInfo {
  std::uint16_t FormatTag = 0;  // 1 = PCM
  std::uint16_t Channels = 0;
  std::uint32_t SamplesPerSecond = 0;  // Hz
  std::uint16_t BitsPerSample = 0;
  std::uint16_t BlockAlign = 0;  // bytes per sample frame
  std::size_t DataOffset = 0;    // of the samples, from the start of the file
  std::size_t DataSize = 0;      // bytes of samples
};

// Throws EWaveCollectionError (WaveCollection.h) when the bytes are not a RIFF WAVE
// file with a "fmt " chunk of at least 16 bytes before a "data" chunk, or when the
// format is unusable (no channels, no block size, a rate outside 1000 to 384000 Hz,
// or more than ten minutes of sound).
TWaveInfo ParseWave(std::span<const std::uint8_t> bytes);

// A RIFF WAVE file of 16-bit PCM samples (for the data maker and tests).
std::vector<std::uint8_t> MakePcm16Wave(std::span<const std::int16_t> samples,
                                        std::uint32_t samples_per_second,
                                        std::uint16_t channels = 1);

}  // namespace nx
