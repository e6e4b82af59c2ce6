#pragma once
// Makes every data file of the game into one folder, deterministically: the loose
// shared files (terrain, shared models and textures, sounds, the flare picture,
// the banner, the credits, the practice stage's steps) and the package
// "Submarines.pck" holding the ten ships and the practice target (data file, plain
// and textured model, texture) and the seven stage maps with their height maps.
#include <filesystem>
#include <string>
#include <vector>

namespace nx {

struct TDataFile {
  std::string name;
  std::string bytes;
};

// The files that go into the package, in package order.
std::vector<TDataFile> PackageFiles();
// The files that lie loose in the data folder beside the package.
std::vector<TDataFile> LooseFiles();
std::string CreditsText();
std::string TrainingStepsText();

inline constexpr const char* kPackageName = "Submarines.pck";
inline constexpr const char* kCreditsName = "Credits.txt";
inline constexpr const char* kTrainingName = "Training.txt";
inline constexpr const char* kBannerName = "Banner.bmp";
inline constexpr const char* kFlareName = "Explotion.bmp";
inline constexpr const char* kSoundsName = "Soundslist.dxw";

// Writes the loose files and the package (scrambled with key) into folder; with
// unpacked_folder not empty, also writes every file there, the package's members
// loose, as the battle sees the data folder during a match.
void MakeGameData(const std::filesystem::path& folder, const std::string& key,
                  const std::filesystem::path& unpacked_folder = {});

}  // namespace nx
