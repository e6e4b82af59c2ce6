#pragma once
// The data files a re-simulation of a replay reads. The launcher unpacks a battle's
// ships, their models and the stage map from "Submarines.pck" before the battle and
// deletes them after it; a replay watched or verified later finds them there no more.
// So a re-simulation plays in a private folder of its own: a link to every file of the
// installed data folder, and, unpacked from its package, each file of the replay (with
// the ship's and the map's companions) that is not loose there. The folder goes away
// with this object.
#include <filesystem>
#include <optional>
#include <string>

#include "battle/replay/ReplayHeader.h"

namespace nx {

class TReplayData {
 public:
  // Makes the folder under the system's temporary folder (private to the user).
  // Throws EReplayError when it cannot be made or the package cannot be read.
  TReplayData(const TReplayHeader& header, const std::filesystem::path& installed);
  ~TReplayData();
  TReplayData(const TReplayData&) = delete;
  TReplayData& operator=(const TReplayData&) = delete;

  // The private folder of this run (the data folder is beneath it).
  const std::filesystem::path& WorkFolder() const { return work_; }
  // The data folder the re-simulation reads.
  const std::filesystem::path& Folder() const { return folder_; }
  const std::filesystem::path& Installed() const { return installed_; }

  // Nothing when every data file of the header is in the folder with the recorded
  // bytes; else the message naming the first that differs, is missing, or is there
  // though the recorded battle found none (the installed folder named, not ours).
  std::optional<std::string> Check(const TReplayHeader& header) const;

 private:
  void LinkInstalled();
  void Unpack(const TReplayHeader& header);

  std::filesystem::path installed_;
  std::filesystem::path work_;
  std::filesystem::path folder_;
};

}  // namespace nx
