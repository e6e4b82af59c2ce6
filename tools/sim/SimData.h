#pragma once
// Where nautilex-sim finds a ship or a stage: a path to the file itself, a loose file
// of that name in the data folder, or a member of the data folder's package
// "Submarines.pck", which is unpacked (with the model beside it) into a private
// folder of this run that goes away with it.
#include <filesystem>
#include <stdexcept>
#include <string>

namespace nx {

class ESimData : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TSimData {
 public:
  // dataDir empty: the build's data folder.
  explicit TSimData(std::filesystem::path dataDir);
  ~TSimData();
  TSimData(const TSimData&) = delete;
  TSimData& operator=(const TSimData&) = delete;

  const std::filesystem::path& DataDir() const { return dataDir_; }

  // The ".ssx" file of a ship name of the list, or the path given. Throws ESimData.
  std::filesystem::path Ship(const std::string& nameOrPath);
  // The ".Map" file of a stage name ("Stage1"), or the path given; its height bitmap
  // lies beside it. Throws ESimData.
  std::filesystem::path Stage(const std::string& nameOrPath);

 private:
  // The file `name` + each extension, loose or unpacked; the first is required.
  std::filesystem::path Find(const std::string& name, const std::string& mainExtension,
                             const std::string& companionExtension);
  std::filesystem::path WorkDir();

  std::filesystem::path dataDir_;
  std::filesystem::path workDir_;  // made on first unpacking
};

// A name with a folder or a known extension is taken as a path.
bool LooksLikePath(const std::string& nameOrPath);

}  // namespace nx
