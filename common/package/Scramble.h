#pragma once
// The package scramble: every byte is XORed with a character of the key. The key
// position restarts at the key's first character at every 4096-byte block, and the
// key's last character is never used (positions run 1 .. length-1), so the default
// 16-character key acts as its first 15 characters repeating. XOR is its own
// inverse: the same call scrambles and descrambles.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace nx {

inline constexpr size_t kScrambleBlockBytes = 4096;
// The built-in key, kept as the default of the settings value "PackageKey".
inline constexpr const char* kDefaultPackageKey = "7B3D90A4C2E15F68";
inline constexpr const char* kPackageKeySetting = "PackageKey";

// Scrambles bytes in place; bytes[0] is taken as the start of a block. A key of fewer
// than two characters has no usable character and raises std::invalid_argument.
void Scramble(void* bytes, size_t size, std::string_view key);
inline void Scramble(std::string& bytes, std::string_view key) {
  Scramble(bytes.data(), bytes.size(), key);
}

// Streams a file through the scramble one block at a time (no file held whole) into
// out, which is created with mode 0600, or truncated when it exists; out is never
// followed when it is a symbolic link. Raises std::runtime_error with the reason.
void ScrambleFile(const std::filesystem::path& in, const std::filesystem::path& out,
                  std::string_view key);

// The key of the settings store's "PackageKey" when the store file exists and the
// value holds at least two characters; the built-in default otherwise. Never creates
// the store.
std::string PackageKey();

}  // namespace nx
