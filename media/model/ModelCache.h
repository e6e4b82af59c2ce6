#pragma once
// Converted models kept on disk, so that a model file is parsed once: one entry per
// model content, in the user's cache folder ($XDG_CACHE_HOME/nautilex/models, by
// default ~/.cache/nautilex/models). An entry is named after a hash of the model
// file's bytes and holds that hash, the file's size and the converted model with a
// hash of its own, so a changed file never finds a stale entry and a damaged entry
// (cut short, overwritten, made by another version) is refused, removed and made
// again. What an entry holds is checked like any other file before it is used
// (every count, index and number). Entries are written whole under a temporary name
// and then renamed; the least recently used go when the folder passes kMaxFolderBytes.
// The cache is safe to delete at any time.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "media/model/ModelData.h"

namespace nx {

class TModelCache {
 public:
  static constexpr uint64_t kMaxEntryBytes = 512ull << 20;
  static constexpr uint64_t kMaxFolderBytes = 256ull << 20;
  static constexpr uint32_t kFormat = 1;  // of an entry; another version's entries are refused

  TModelCache() = default;  // keeps nothing
  explicit TModelCache(std::filesystem::path folder, uint64_t maxFolderBytes = kMaxFolderBytes);
  // The user's cache folder; keeps nothing when there is no home to put it in.
  static TModelCache ForUser();
  // $XDG_CACHE_HOME/nautilex (when absolute), else $HOME/.cache/nautilex; empty if
  // neither is set.
  static std::filesystem::path UserCacheFolder();

  bool Enabled() const { return !Folder_.empty(); }
  const std::filesystem::path& Folder() const { return Folder_; }

  // The converted model of a file of these bytes, when a sound entry is kept.
  bool Load(std::string_view file, TModelData& model) const;
  // Keeps model as the converted form of file; nothing when it cannot be written.
  void Store(std::string_view file, const TModelData& model) const;
  // Where the entry for a file of these bytes is kept.
  std::filesystem::path EntryFor(std::string_view file) const;

  // An entry's bytes for a model file and its converted model, and back: false
  // when entry is not a sound entry for that file.
  static std::string Encode(std::string_view file, const TModelData& model);
  static bool Decode(std::string_view entry, std::string_view file, TModelData& model);
  // An entry for file around any payload, its hashes right (for the fuzzer, which
  // then reaches the payload's own checks).
  static std::string Seal(std::string_view file, std::string_view payload);

 private:
  void Prune() const;

  std::filesystem::path Folder_;
  uint64_t MaxFolderBytes_ = kMaxFolderBytes;
};

}  // namespace nx
