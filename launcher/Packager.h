#pragma once
// TPackager: unpacks the files a match needs from the scrambled package
// "Submarines.pck" into the data folder before a battle, and deletes them again
// afterwards, so between matches the data folder holds only the package and the
// shared files. One instance per program, reached through Packager().
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "launcher/UnpackRecord.h"

class TPackager {
 public:
  // Shows a message box without owner: text, caption (error icon).
  using TErrorBox = std::function<void(const std::string& text, const std::string& caption)>;

  TPackager();
  ~TPackager();  // deletes whatever is still unpacked
  TPackager(const TPackager&) = delete;
  TPackager& operator=(const TPackager&) = delete;

  // The package; set by the caller before each Unpack (data folder / "Submarines.pck").
  void SetFileName(const std::filesystem::path& file) { fileName_ = file; }
  const std::filesystem::path& FileName() const { return fileName_; }

  // The scramble key; only its first length - 1 characters take part.
  void SetKey(const std::string& key) { key_ = key; }
  const std::string& Key() const { return key_; }

  // Folder of the temporary archive (the launcher's own folder).
  void SetWorkFolder(const std::filesystem::path& folder) { workFolder_ = folder; }
  void SetErrorBox(TErrorBox box) { errorBox_ = std::move(box); }

  // Extracts exactly the listed bare file names into destination. True only when
  // every one was written; then each destination / name joins the unpacked list.
  // On failure the player has been told why, and no file of the list that was not
  // there before is left behind. Raises std::runtime_error when the package cannot
  // be read or the temporary archive cannot be created.
  bool Unpack(const std::vector<std::string>& list, const std::filesystem::path& destination);

  // Deletes every unpacked file in list order (one already gone is skipped) and
  // empties the list.
  void RemoveUnpacked();

  // From now on a note of what is unpacked stays in the destination folder while
  // it is there (TUnpackRecord), so that the next launcher deletes what this one,
  // killed, could not. Off until asked.
  void KeepRecord() { keepRecord_ = true; }
  // Deletes what launchers that are gone left unpacked in folder; returns how many.
  static int RemoveLeftovers(const std::filesystem::path& folder) {
    return TUnpackRecord::RemoveLeftovers(folder);
  }
  const std::vector<std::filesystem::path>& Unpacked() const { return unpacked_; }

  // The archive command for a list: e -n  "ARCHIVE"  "DEST/"   "NAME" "NAME"...
  static std::string CommandText(const std::filesystem::path& archive,
                                 const std::filesystem::path& destination,
                                 const std::vector<std::string>& list);

  // Completes a list of files with the models of its submarine files (".ssx", any
  // case): "T" + base + ".x" and base + ".bmp" when textured, else base + ".x";
  // then the stage map stageNo + ".Map" and its bitmap stageNo + ".bmp".
  static std::vector<std::string> ExtractionList(std::vector<std::string> files, bool textured,
                                                 const std::string& stageNo);

 private:
  // Streams the package through the scramble into a fresh private file. False
  // (after the message box) on a short write.
  bool Descramble(std::FILE* in, int outFd);
  void ShowError(const std::string& text, const std::string& caption) const;

  std::filesystem::path fileName_;
  std::filesystem::path workFolder_;
  std::string key_;
  TErrorBox errorBox_;
  std::vector<std::filesystem::path> unpacked_;
  bool keepRecord_ = false;
  TUnpackRecord record_;
};

// The program's one packager, created on first use.
TPackager& Packager();
