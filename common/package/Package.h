#pragma once
// The game package "Submarines.pck": an LHA archive of the per-ship and per-stage
// files, scrambled with the package key. These helpers work on a whole package in
// memory, for the tools that make, list and unpack packages and for reading a few
// members without writing them anywhere; the launcher's battle starts stream the
// package into a private archive file instead (ScrambleFile, then Unlha).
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

// The members of a scrambled package that names asks for, read into memory: each
// asked-for name is matched against the members' bare names without regard to ASCII
// case (the first matching member wins) and given back under the name as asked, in
// the order of names; a name no member matched is left out. Raises EPackageError when
// the package is damaged or a wanted member is larger than kMaxMemberBytes.
std::vector<TPackageMember> ReadPackageMembers(std::string package, std::string_view key,
                                               const std::vector<std::string>& names);

// Descrambles the package and extracts members flat into folder (see ExtractFlat).
TExtractResult UnpackPackage(std::string package, std::string_view key,
                             const std::filesystem::path& folder,
                             const std::vector<std::string>& names);

}  // namespace nx
