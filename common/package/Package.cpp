#include "common/package/Package.h"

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

TExtractResult UnpackPackage(std::string package, std::string_view key,
                             const std::filesystem::path& folder,
                             const std::vector<std::string>& names) {
  Scramble(package, key);
  TLhaReader reader = TLhaReader::OpenMemory(std::move(package));
  return ExtractFlat(reader, folder, names);
}

}  // namespace nx
