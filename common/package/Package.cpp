#include "common/package/Package.h"

#include <optional>

#include "common/package/Scramble.h"

namespace nx {

std::string MakePackage(const std::vector<TPackageMember>& members, std::string_view key,
                        TLhaWriter::Method method) {
  TLhaWriter writer;
  for (const auto& member : members) writer.Add(member.name, member.data, method);
  std::string bytes = writer.Finish();
  Scramble(bytes, key);
  return bytes;
}

std::vector<TLhaEntry> ListPackage(std::string package, std::string_view key) {
  Scramble(package, key);
  TLhaReader reader = TLhaReader::OpenMemory(std::move(package));
  std::vector<TLhaEntry> entries;
  TLhaEntry entry;
  while (reader.Next(entry)) entries.push_back(entry);
  return entries;
}

std::vector<TPackageMember> ReadPackageMembers(std::string package, std::string_view key,
                                               const std::vector<std::string>& names) {
  Scramble(package, key);
  TLhaReader reader = TLhaReader::OpenMemory(std::move(package));
  std::vector<std::optional<std::string>> found(names.size());
  size_t left = names.size();
  TLhaEntry entry;
  while (left > 0 && reader.Next(entry)) {
    const std::string base = BaseName(entry.name);
    std::optional<std::string> data;
    for (size_t i = 0; i < names.size(); ++i) {
      if (found[i] || !SameNameNoCase(names[i], base)) continue;
      if (!data) data = reader.ReadData(kMaxMemberBytes);
      found[i] = data;
      --left;
    }
  }
  std::vector<TPackageMember> members;
  for (size_t i = 0; i < names.size(); ++i)
    if (found[i]) members.push_back({names[i], std::move(*found[i])});
  return members;
}

TExtractResult UnpackPackage(std::string package, std::string_view key,
                             const std::filesystem::path& folder,
                             const std::vector<std::string>& names) {
  Scramble(package, key);
  TLhaReader reader = TLhaReader::OpenMemory(std::move(package));
  return ExtractFlat(reader, folder, names);
}

}  // namespace nx
