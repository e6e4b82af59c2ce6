#include "tests/tools/makedata/GameDataFixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "tools/makedata/MakeData.h"

namespace nxtest {
namespace {

std::filesystem::path Root() {
  static const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("nx-makedata-" + std::to_string(::getpid()));
  return root;
}

class GameDataEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    std::filesystem::remove_all(Root());
    nx::MakeGameData(Root() / "ssx", kKey, Root() / "unpacked");
  }
  void TearDown() override { std::filesystem::remove_all(Root()); }
};
[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new GameDataEnvironment);

}  // namespace

const std::filesystem::path& Data() {
  static const std::filesystem::path p = Root() / "ssx";
  return p;
}
const std::filesystem::path& Unpacked() {
  static const std::filesystem::path p = Root() / "unpacked";
  return p;
}
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace nxtest
