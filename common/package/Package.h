#pragma once
// The game package "Submarines.pck": an LHA archive of the per-ship and per-stage
// files, scrambled with the package key. These helpers work on a whole package in
// memory, for the tools that make, list and unpack packages; the launcher streams
// the package into a private archive file instead (ScrambleFile, then Unlha).
#include <string>
#include <string_view>
#include <vector>

#include "common/package/FlatExtractor.h"
#include "common/package/LhaReader.h"
#include "common/package/LhaWriter.h"

namespace nx {

struct TPackageMember {
  std::string name;  // bare file name
  std::string data;
};

// The scrambled package of the members, in the order given.
std::string MakePackage(const std::vector<TPackageMember>& members, std::string_view key,
                        TLhaWriter::Method method = TLhaWriter::Method::Lh5);

// The members of a scrambled package; raises EPackageError when it is damaged.
std::vector<TLhaEntry> ListPackage(std::string package, std::string_view key);

// Descrambles the package and extracts members flat into folder (see ExtractFlat).
TExtractResult UnpackPackage(std::string package, std::string_view key,
                             const std::filesystem::path& folder,
                             const std::vector<std::string>& names);

}  // namespace nx
