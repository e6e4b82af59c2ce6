#pragma once
// What the tests of recorded and replayed battles of the battle window share: a
// machine without a screen whose every input the test sets (rate, frames that cannot
// draw, held keys, the wall clock's second) and which reads models as the battle
// program does; the game's own data in a folder laid out as the launcher leaves it
// before a battle (the ships and the stage unpacked beside the shared files); a
// settings store, runtime and replay folder of the test's own.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "battle/shell/BattlePlatform.h"
#include "battle/shell/MainForm.h"
#include "common/files/FileLookup.h"
#include "common/package/Package.h"
#include "common/package/Scramble.h"
#include "common/settings/RegUty.h"
#include "media/canvas/RecordingCanvas.h"
#include "media/model/ModelLoader.h"
#include "media/sound/NullSoundDevice.h"

namespace windowtest {

namespace fs = std::filesystem;

inline const fs::path kBuild = NAUTILEX_BUILD_DIR;

class TTestPlatform : public IBattlePlatform {
 public:
  TTestPlatform() { sound.SetCollection(std::vector<nx::TWaveCollectionItem>(10)); }
  bool CanDraw() override { return canDraw; }
  void RenderScene(nx::TFrame&, nx::TViewport&, const nx::TDevice&) override { ++renders; }
  nx::TCanvas& BeginOverlay() override {
    canvas.Calls.clear();
    return canvas;
  }
  void FlipOverlay() override { ++flips; }
  void EnableFrameTimer(bool on) override { timerOn = on; }
  int MeasuredRate() override { return rate; }
  TKeyState SampleKeys() override {
    TKeyState keys;
    for (int vk : held) keys.Set(vk);
    return keys;
  }
  void PostKey(int vk) override { posted.push_back(vk); }
  nx::TSoundDevice& Sound() override { return sound; }
  int64_t NowMilliseconds() override { return now; }
  uint64_t WallClockSeed() override { return seed; }
  int32_t CurrentSecond() override { return second; }
  std::shared_ptr<nx::TSceneLoader> SceneLoader() override { return loader; }
  void ShowError(const std::string& text) override { errors.push_back(text); }

  bool canDraw = true, timerOn = false;
  int renders = 0, flips = 0, rate = 20;
  int32_t second = 0;
  int64_t now = 0;
  uint64_t seed = 12345;
  std::set<int> held;
  std::vector<int> posted;
  std::vector<std::string> errors;
  nx::TRecordingCanvas canvas;
  nx::TNullSoundDevice sound;
  std::shared_ptr<nx::TSceneLoader> loader = std::make_shared<nx::TModelLoader>();
};

// The game's data as the launcher leaves it before a battle of these ships on this stage.
inline void PrepareData(const fs::path& folder, const std::vector<std::string>& ships,
                        const std::string& stage) {
  fs::create_directories(folder);
  for (const auto& entry : fs::directory_iterator(kBuild / "ssx"))
    if (entry.is_regular_file()) fs::create_symlink(entry.path(), folder / entry.path().filename());
  std::vector<std::string> names = {stage + ".Map", stage + ".bmp"};
  for (const std::string& ship : ships)
    for (const std::string& name : {ship + ".ssx", ship + ".x", "T" + ship + ".x", ship + ".bmp"})
      names.push_back(name);
  std::string package;
  ASSERT_TRUE(nx::ReadWholeFile(kBuild / "ssx" / "Submarines.pck", package, 512u << 20));
  nx::UnpackPackage(std::move(package), nx::PackageKey(), folder, names);
}

// A program of the build, its exit status and what it wrote (both streams).
struct TRun {
  int status = -1;
  std::string output;
};
inline TRun RunProgram(const std::string& command) {
  TRun run;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    run.output.append(buffer.data(), n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The headless tool's verdict on a replay, with the data folder given.
inline TRun Verify(const fs::path& replay, const fs::path& data) {
  return RunProgram("'" + (kBuild / "nautilex-sim").string() + "' --data '" + data.string() +
                    "' --replay '" + replay.string() + "' --verify");
}

// The replays of a folder, oldest first.
inline std::vector<fs::path> ReplaysIn(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error))
    if (entry.path().extension() == ".nxreplay") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// One test's own store, runtime folder and user data folder, chosen before the store is
// first read; the game's data for SSN_01 against SSN_02 on Stage1.
class TBattleWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char pattern[] = "/tmp/nautilex-window-replay-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    fs::create_directories(dir_ / "run");
    fs::permissions(dir_ / "run", fs::perms::owner_all);
    setenv("NAUTILEX_SETTINGS", (dir_ / "settings.sqlite").c_str(), 1);
    setenv("NAUTILEX_RUNTIME_DIR", (dir_ / "run").c_str(), 1);
    setenv("XDG_DATA_HOME", (dir_ / "home").c_str(), 1);
    unsetenv("NAUTILEX_TRACE");
    PrepareData(dir_ / "ssx", {"SSN_01", "SSN_02"}, "Stage1");
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }

  void SetUp() override {
    if (!fs::exists(kBuild / "ssx" / "Submarines.pck")) GTEST_SKIP() << "no game data";
    TRegUty& store = RegUty();
    store.WriteString("DataPath", Data().string());
    store.WriteString("P1", (Data() / "SSN_01.ssx").string());
    store.WriteString("P2", (Data() / "SSN_02.ssx").string());
    store.WriteString("PLAYER", "P1");
    store.WriteString("StageNo", "Stage1");
    store.WriteString("IPaddress", "10.1.2.3");
    store.WriteString("Driver", "DISPLAY1");
    store.WriteInteger("P1mode", 0);
    store.WriteInteger("P2mode", 3);
    store.WriteString("Language", "Original");
    for (const char* flag : {"cb_Debugmode", "cb_alwaysWin", "cb_fog", "cb_flea", "cb_slowFrame"})
      store.WriteInteger(flag, 0);
    for (const char* flag : {"cb_textur", "cb_Textur"}) store.WriteInteger(flag, 1);
    store.WriteInteger("ReplayRecord", 1);
    fs::remove_all(ReplayFolder());
  }

  static fs::path Data() { return dir_ / "ssx"; }
  static fs::path ReplayFolder() { return dir_ / "home" / "nautilex" / "replays"; }
  static fs::path Dir() { return dir_; }

  inline static fs::path dir_;
};

}  // namespace windowtest
