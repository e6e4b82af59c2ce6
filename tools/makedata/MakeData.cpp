#include "tools/makedata/MakeData.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <stdexcept>

#include "common/package/Package.h"
#include "media/sound/WaveCollection.h"
#include "tools/makedata/HullBuilder.h"
#include "tools/makedata/SharedModels.h"
#include "tools/makedata/ShipFile.h"
#include "tools/makedata/SoundSynth.h"
#include "tools/makedata/Terrain.h"
#include "tools/makedata/Textures.h"
#include "tools/makedata/XFileWriter.h"

namespace nx {
namespace {

std::string X(const TMeshData& mesh) { return XFileText({mesh}); }

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  // Written beside and renamed into place: a reader never sees half a file.
  const std::filesystem::path temp = path.string() + ".part";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0)
    throw std::runtime_error("cannot create " + temp.string() + ": " + std::strerror(errno));
  size_t put = 0;
  while (put < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + put, bytes.size() - put);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const std::string reason = std::strerror(n < 0 ? errno : ENOSPC);
      ::close(fd);
      ::unlink(temp.c_str());
      throw std::runtime_error("cannot write " + temp.string() + ": " + reason);
    }
    put += static_cast<size_t>(n);
  }
  if (::close(fd) != 0) {
    ::unlink(temp.c_str());
    throw std::runtime_error("cannot write " + temp.string());
  }
  std::error_code error;
  std::filesystem::rename(temp, path, error);
  if (error) {
    ::unlink(temp.c_str());
    throw std::runtime_error("cannot write " + path.string() + ": " + error.message());
  }
}

}  // namespace

std::vector<TDataFile> PackageFiles() {
  std::vector<TDataFile> files;
  for (const auto& ship : ShipDesigns()) {
    files.push_back({ship.name + ".ssx", ShipFileText(ship)});
    files.push_back({ship.name + ".x", X(BuildHull(ship, ""))});
    files.push_back({"T" + ship.name + ".x", X(BuildHull(ship, ship.name + ".bmp"))});
    files.push_back({ship.name + ".bmp", BmpBytes(HullTexture(ship))});
  }
  for (const auto& stage : StageDesigns()) {
    const auto heights = VertexHeights(stage);
    files.push_back({stage.name + ".Map", MapFileText(stage)});
    files.push_back({stage.name + ".bmp", BmpBytes(HeightMap(stage, heights))});
  }
  return files;
}

std::vector<TDataFile> LooseFiles() {
  std::vector<TDataFile> files;
  std::set<std::string> floor_textures;
  for (const auto& stage : StageDesigns()) {
    files.push_back({stage.terrain_file, XFileText(TerrainMeshes(stage, VertexHeights(stage)))});
    floor_textures.insert(stage.texture_file);
  }
  for (const auto& name : floor_textures)
    files.push_back({name, BmpBytes(FloorTexture(name.substr(0, name.find('.'))))});

  files.push_back({"Gyorai.x", X(TorpedoModel(""))});
  files.push_back({"TGyorai.x", X(TorpedoModel("Gyorai.bmp"))});
  files.push_back({"Gyorai.bmp", BmpBytes(WeaponTexture({0.30, 0.33, 0.30}, {0.75, 0.65, 0.20}))});
  files.push_back({"Jammer.x", X(JammerModel(""))});
  files.push_back({"TJammer.x", X(JammerModel("Jammer.bmp"))});
  files.push_back({"Jammer.bmp", BmpBytes(WeaponTexture({0.78, 0.55, 0.10}, {0.15, 0.15, 0.15}))});
  files.push_back({"LightningArrow.x", X(LightningArrowModel(""))});
  files.push_back({"TLightningArrow.x", X(LightningArrowModel("Lightningarrow.BMP"))});
  files.push_back({"Lightningarrow.BMP", BmpBytes(LightningArrowTexture())});
  files.push_back({"Bom.x", X(ExplosionModel(""))});
  files.push_back({"TBom.x", X(ExplosionModel("Bom.BMP"))});
  files.push_back({"Bom.BMP", BmpBytes(ExplosionTexture())});
  files.push_back({"Smoke.BMP", BmpBytes(SmokeTexture())});
  files.push_back({"SeaBottom.x", X(SeaBottomModel(""))});
  files.push_back({"TSeaBottom.x", X(SeaBottomModel("SeaBottom.bmp"))});
  files.push_back({"SeaBottom.bmp", BmpBytes(SeaBottomTexture())});
  files.push_back({"SeaTop.x", X(SeaTopModel(""))});
  files.push_back({"TSeaTop.x", X(SeaTopModel("SeaTop.bmp"))});
  files.push_back({"SeaTop.bmp", BmpBytes(SeaTopTexture())});

  const auto sounds = WriteWaveCollection(BattleSounds());
  files.push_back({kSoundsName, std::string(sounds.begin(), sounds.end())});
  files.push_back({kFlareName, BmpBytes(FlarePicture())});
  files.push_back({kBannerName, BmpBytes(Banner())});
  files.push_back({kCreditsName, CreditsText()});
  files.push_back({kTrainingName, TrainingStepsText()});
  return files;
}

void MakeGameData(const std::filesystem::path& folder, const std::string& key,
                  const std::filesystem::path& unpacked_folder) {
  std::filesystem::create_directories(folder);
  if (!unpacked_folder.empty()) std::filesystem::create_directories(unpacked_folder);
  const auto loose = LooseFiles();
  const auto packed = PackageFiles();
  for (const auto& file : loose) {
    WriteFile(folder / file.name, file.bytes);
    if (!unpacked_folder.empty()) WriteFile(unpacked_folder / file.name, file.bytes);
  }
  std::vector<TPackageMember> members;
  for (const auto& file : packed) {
    members.push_back({file.name, file.bytes});
    if (!unpacked_folder.empty()) WriteFile(unpacked_folder / file.name, file.bytes);
  }
  WriteFile(folder / kPackageName, MakePackage(members, key));
}

}  // namespace nx
