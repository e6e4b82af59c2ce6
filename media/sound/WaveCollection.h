#pragma once
// The sound collection file ("Soundslist.dxw"): a component stream "TPF0" holding one
// TWaveCollectionComponent whose List property is a collection of wave items, each a
// name, a looped flag and a RIFF WAVE file. Reading checks every length against what
// remains and every type byte; anything malformed is an EWaveCollectionError.
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace nx {

class EWaveCollectionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One sound of the collection. Wave holds the bytes of a RIFF WAVE file.
struct TWaveCollectionItem {
  std::string Name;  // bytes as stored (not used by the game)
  bool Looped = false;
  std::vector<std::uint8_t> Wave;
  bool operator==(const TWaveCollectionItem&) const = default;
};

// Parses a whole collection stream. Items are in index order. Each item may be
// written as a bare property list ended by a 0 byte, or opened by a list marker
// (type byte 1) and optionally preceded by an integer (its order index, ignored);
// properties other than Name, Looped and Wave.WAVE are skipped when their value
// type is known. Every item's wave must be a RIFF WAVE file (see WaveFile.h).
std::vector<TWaveCollectionItem> ReadWaveCollection(std::span<const std::uint8_t> bytes);

// Reads the collection file (name matched without regard to case); a missing or
// unreadable file is an EWaveCollectionError naming the file.
std::vector<TWaveCollectionItem> LoadWaveCollection(const std::filesystem::path& file);

// The stream for these items: each item a bare property list ended by a 0 byte,
// Name left out when empty and Looped when false, Wave.WAVE always written (so no
// item is empty). Throws EWaveCollectionError for a name over 255 bytes or a wave
// over 4 GiB, which the format cannot hold.
std::vector<std::uint8_t> WriteWaveCollection(std::span<const TWaveCollectionItem> items);

}  // namespace nx
