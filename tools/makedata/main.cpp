// nautilex-makedata OUTDIR [--unpacked DIR]: writes every game data file into OUTDIR
// (the data folder "ssx"); with --unpacked also a folder holding the package's
// members loose beside the shared files, for tools and tests that read ships and
// maps directly. The package key is the settings value "PackageKey" (default
// built in) when the settings store exists.
#include <cstdio>
#include <exception>
#include <string>

#include "common/package/Scramble.h"
#include "tools/makedata/MakeData.h"

int main(int argc, char** argv) {
  std::string out, unpacked;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--unpacked" && i + 1 < argc) {
      unpacked = argv[++i];
    } else if (out.empty() && !arg.starts_with("-")) {
      out = arg;
    } else {
      out.clear();
      break;
    }
  }
  if (out.empty()) {
    std::fprintf(stderr, "usage: nautilex-makedata OUTDIR [--unpacked DIR]\n");
    return 2;
  }
  try {
    nx::MakeGameData(out, nx::PackageKey(), unpacked);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "nautilex-makedata: %s\n", e.what());
    return 1;
  }
  return 0;
}
