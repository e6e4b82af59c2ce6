// The main of every test program: headless defaults for SDL and Qt unless the caller
// chose otherwise, so a test behaves the same from ctest, a shell or a debugger; and
// the user's data and cache folders moved to a private one, so no test records a
// replay or caches a model among the player's own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

int main(int argc, char** argv) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  std::string home = (std::filesystem::temp_directory_path() / "nautilex-test-XXXXXX").string();
  const bool private_home = mkdtemp(home.data()) != nullptr;
  if (private_home) {
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home + "/cache").c_str(), 1);
  }
  ::testing::InitGoogleMock(&argc, argv);
  const int result = RUN_ALL_TESTS();
  std::error_code ignored;
  if (private_home) std::filesystem::remove_all(home, ignored);
  return result;
}
