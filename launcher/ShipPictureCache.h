#pragma once
// TShipPictureCache: the ship pictures of the launcher's ship cards, kept on disk so a
// ship is drawn once: one PNG per model content in the user's cache folder
// ($XDG_CACHE_HOME/nautilex/ships, by default ~/.cache/nautilex/ships), named after a
// hash of the model's files, so a changed model never finds a stale picture. What the
// folder holds is outside input: an entry is read only when it is a regular file of
// this user's (never through a link) of at most kMaxEntryBytes that decodes as a PNG of
// exactly the picture's size; anything else is removed and drawn again. A folder that
// is a link or another user's is not used (the pictures are then kept in memory only).
// Entries are written whole under a temporary name and then renamed; beyond kMaxEntries
// the least recently used go. The folder is safe to delete at any time.
#include <QImage>
#include <QSize>
#include <filesystem>
#include <string>
#include <vector>

#include "common/package/Package.h"

class TShipPictureCache {
 public:
  static constexpr QSize kPictureSize{240, 100};  // pixels
  static constexpr size_t kMaxEntryBytes = 1u << 20;
  static constexpr size_t kMaxEntries = 64;

  explicit TShipPictureCache(std::filesystem::path folder) : folder_(std::move(folder)) {}
  // $XDG_CACHE_HOME/nautilex/ships (when absolute), else ~/.cache/nautilex/ships; empty
  // when there is no home to put it in.
  static std::filesystem::path UserFolder();

  // The key of a model's files (names and bytes, in order): what an entry is named after.
  static std::string KeyOf(const std::vector<nx::TPackageMember>& files);

  // The picture kept for key; a null image when there is none that passes the checks.
  QImage Load(const std::string& key) const;
  // Keeps picture (of kPictureSize) for key; nothing when it cannot be written.
  void Store(const std::string& key, const QImage& picture) const;
  std::filesystem::path EntryFor(const std::string& key) const;

 private:
  // The folder as a descriptor when it may be used (made when missing), else -1.
  int OpenFolder(bool create) const;
  void Prune(int folder) const;

  std::filesystem::path folder_;
};
