// nautilex-pack: makes, lists and unpacks game packages (LHA archives scrambled with
// the package key), on the same code as the launcher and the data maker.
//   nautilex-pack [--key KEY] [--stored] pack OUT.pck FILE...
//   nautilex-pack [--key KEY] list PCK
//   nautilex-pack [--key KEY] unpack PCK DEST [NAME...]
// The key defaults to the settings value "PackageKey" (built-in default when unset).
// Exit status: 0 done, 1 failed (damaged package, missing member, unwritable file),
// 2 bad command line.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "common/files/FileLookup.h"
#include "common/package/LhaReader.h"
#include "common/package/Package.h"
#include "common/package/Scramble.h"

namespace {

constexpr size_t kMaxPackageBytes = 1ull << 30;

int Usage() {
  std::fprintf(stderr,
               "usage: nautilex-pack [--key KEY] [--stored] pack OUT.pck FILE...\n"
               "       nautilex-pack [--key KEY] list PCK\n"
               "       nautilex-pack [--key KEY] unpack PCK DEST [NAME...]\n");
  return 2;
}

std::string ReadPackage(const std::string& path) {
  std::string bytes;
  if (!std::filesystem::is_regular_file(path) || !nx::ReadWholeFile(path, bytes, kMaxPackageBytes))
    throw nx::EPackageError("cannot read package " + path);
  return bytes;
}

void WriteOut(const std::string& path, const std::string& bytes) {
  // Written beside and renamed into place; a failed write leaves nothing behind.
  const std::string temp = path + ".part";
  std::FILE* file = std::fopen(temp.c_str(), "wb");
  if (!file) throw nx::EPackageError("cannot create " + path);
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  if (std::fclose(file) != 0 || !ok) {
    std::remove(temp.c_str());
    throw nx::EPackageError("cannot write " + path);
  }
  std::error_code error;
  std::filesystem::rename(temp, path, error);
  if (error) {
    std::remove(temp.c_str());
    throw nx::EPackageError("cannot write " + path + ": " + error.message());
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string key;
  bool stored = false, key_given = false;
  while (!args.empty() && args[0].starts_with("--")) {
    if (args[0] == "--key" && args.size() > 1) {
      key = args[1];
      key_given = true;
      args.erase(args.begin(), args.begin() + 2);
    } else if (args[0] == "--stored") {
      stored = true;
      args.erase(args.begin());
    } else {
      return Usage();
    }
  }
  if (args.empty()) return Usage();
  if (!key_given) key = nx::PackageKey();
  if (key.size() < 2) {
    std::fprintf(stderr, "nautilex-pack: the key needs at least two characters\n");
    return 2;
  }
  const std::string command = args[0];
  try {
    if (command == "pack" && args.size() >= 3) {
      std::vector<nx::TPackageMember> members;
      for (size_t i = 2; i < args.size(); ++i) {
        nx::TPackageMember member{std::filesystem::path(args[i]).filename().string(), {}};
        // Members are found by name without regard to case: a second file of the same
        // name could never be unpacked.
        for (const auto& other : members)
          if (nx::SameNameNoCase(other.name, member.name))
            throw nx::EPackageError("two files named " + member.name + ": " + args[i]);
        if (!std::filesystem::is_regular_file(args[i]) ||
            !nx::ReadWholeFile(args[i], member.data, nx::kMaxMemberBytes))
          throw nx::EPackageError("cannot read " + args[i]);
        members.push_back(std::move(member));
      }
      WriteOut(args[1], nx::MakePackage(
                            members, key,
                            stored ? nx::TLhaWriter::Method::Stored : nx::TLhaWriter::Method::Lh5));
      return 0;
    }
    if (command == "list" && args.size() == 2) {
      for (const auto& entry : nx::ListPackage(ReadPackage(args[1]), key))
        std::printf("%10llu  %s\n", static_cast<unsigned long long>(entry.size),
                    entry.name.c_str());
      return 0;
    }
    if (command == "unpack" && args.size() >= 3) {
      const std::vector<std::string> names(args.begin() + 3, args.end());
      const auto result = nx::UnpackPackage(ReadPackage(args[1]), key, args[2], names);
      for (const auto& name : result.written) std::printf("%s\n", name.c_str());
      for (const auto& name : result.missing)
        std::fprintf(stderr, "nautilex-pack: not in the package: %s\n", name.c_str());
      return result.missing.empty() ? 0 : 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "nautilex-pack: %s\n", e.what());
    return 1;
  }
  return Usage();
}
