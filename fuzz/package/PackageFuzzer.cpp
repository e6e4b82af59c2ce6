// Feeds arbitrary bytes to the package reading paths: as a scrambled package listed
// and unpacked in memory, and as an archive file extracted by the Unlha command.
// Everything must end in an error or a result, never a crash or a write outside
// the destination folder.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "common/package/Package.h"
#include "common/package/Scramble.h"
#include "common/package/Unlha.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("nx-fuzz-package-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "out");
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string key = nx::kDefaultPackageKey;
  try {
    nx::ListPackage(bytes, key);
  } catch (const nx::EPackageError&) {
  }
  try {
    nx::UnpackPackage(bytes, key, dir / "out", {});
  } catch (const nx::EPackageError&) {
  }
  // The raw bytes as an archive for the command.
  if (std::FILE* f = std::fopen((dir / "tmp.lzh").c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    std::string output;
    nx::Unlha("e -n \"" + (dir / "tmp.lzh").string() + "\" \"" + (dir / "out").string() +
                  "/\" \"A.ssx\" \"b.X\"",
              &output);
  }
  std::filesystem::remove_all(dir / "out");
  return 0;
}
