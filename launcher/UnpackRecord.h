#pragma once
// TUnpackRecord: the note a launcher keeps in the data folder of the files it has
// unpacked there (".nautilex-unpacked-<process id>"), for as long as they are
// there. A launcher killed during a battle cannot delete them; its note stays, and
// the next launcher deletes what the note names. The note is held locked while its
// launcher lives, so a note nobody holds belongs to a launcher that is gone, and a
// running launcher's files are never touched.
//
// A note is outside input when it is read back: only bare names inside the folder
// count, and a file is deleted only when it is still the very file that was
// unpacked (the same inode, size and change time), never a link or anything else.
#include <sys/types.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

class TUnpackRecord {
 public:
  TUnpackRecord() = default;
  ~TUnpackRecord();  // lets go of the note but leaves it: what it names may still be there
  TUnpackRecord(const TUnpackRecord&) = delete;
  TUnpackRecord& operator=(const TUnpackRecord&) = delete;

  // Notes the files of names (bare names in folder) as unpacked, as they are now.
  // A note that cannot be written is given up quietly: it only helps a later start.
  void Add(const std::filesystem::path& folder, const std::vector<std::string>& names);
  // The files are gone: so goes the note.
  void Clear();

  // Deletes what the notes of launchers that are gone name in folder, then those
  // notes. Returns the number of files deleted.
  static int RemoveLeftovers(const std::filesystem::path& folder);

  static constexpr const char* kPrefix = ".nautilex-unpacked-";

 private:
  struct TFingerprint {
    unsigned long long inode = 0;
    long long size = 0;
    long long changed = 0;  // nanoseconds since 1970 of the last change of its data
  };
  bool OpenNote(const std::filesystem::path& folder);
  void Write();

  std::filesystem::path path_;
  int fd_ = -1;
  std::map<std::string, TFingerprint> files_;
};
