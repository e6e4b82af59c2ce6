#pragma once
// Makes the whole game data once into a temporary folder for every test of the
// data maker: `Data()` is the data folder as shipped (loose files and the package),
// `Unpacked()` the same with the package's members loose.
#include <filesystem>
#include <string>

namespace nxtest {

const std::filesystem::path& Data();
const std::filesystem::path& Unpacked();
std::string ReadFile(const std::filesystem::path& path);
inline const char* kKey = "7B3D90A4C2E15F68";

}  // namespace nxtest
