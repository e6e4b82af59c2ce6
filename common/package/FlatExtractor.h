#pragma once
// Extracts members of an LHA archive flat into one folder: each member lands under
// its bare name (folders of the stored name dropped), written to a fresh temporary
// file beside it and renamed into place, so a link planted at the name is replaced,
// never followed, and nothing is ever written outside the folder.
#include <filesystem>
#include <string>
#include <vector>

#include "common/package/LhaReader.h"

namespace nx {

// A member that could not be written into the folder (as opposed to a damaged archive).
class EExtractWriteError : public EPackageError {
 public:
  using EPackageError::EPackageError;
};

struct TExtractResult {
  std::vector<std::string> written;  // names written, in the order written
  std::vector<std::string> missing;  // asked-for names no member matched
};

// Members larger than this are refused as damaged (the game's files are far smaller).
inline constexpr uint64_t kMaxMemberBytes = 256ull << 20;

// With names empty, every member is written under its own bare name; otherwise each
// asked-for name is matched against the members' bare names without regard to ASCII
// case and written under the name as asked (the first matching member wins). Names
// that are not bare file names raise EPackageError before anything is written, as do
// a damaged archive and a failed write.
TExtractResult ExtractFlat(TLhaReader& reader, const std::filesystem::path& folder,
                           const std::vector<std::string>& names);

}  // namespace nx
