#pragma once
// A headless battle window for the controls' tests: a fake platform with a hand-driven
// clock, a recording overlay and the silent sound device, whose keys are a set the test
// holds or come from a real key sampler; a real settings store and real fixture ships in
// a private folder, chosen before the program's first read of the store.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/boats/Submarine.h"
#include "battle/environment/SeaBottom.h"
#include "battle/shell/MainForm.h"
#include "common/settings/RegUty.h"
#include "media/canvas/RecordingCanvas.h"
#include "media/sound/NullSoundDevice.h"

namespace controls_test {

namespace fs = std::filesystem;

class TFakePlatform : public IBattlePlatform {
 public:
  TFakePlatform() { sound.SetCollection(std::vector<nx::TWaveCollectionItem>(10)); }
  bool CanDraw() override { return true; }
  void RenderScene(nx::TFrame&, nx::TViewport&, const nx::TDevice&) override { ++renders; }
  nx::TCanvas& BeginOverlay() override {
    canvas.Calls.clear();
    return canvas;
  }
  void FlipOverlay() override {}
  int MeasuredRate() override { return 20; }
  TKeyState SampleKeys() override {
    if (keysFrom) return keysFrom();
    TKeyState keys;
    for (int vk : held) keys.Set(vk);
    return keys;
  }
  void PostKey(int vk) override { posted.push_back(vk); }
  nx::TSoundDevice& Sound() override { return sound; }
  int64_t NowMilliseconds() override { return now; }

  int renders = 0;
  int64_t now = 0;
  std::set<int> held;
  std::function<TKeyState()> keysFrom;  // a real sampler, when set
  std::vector<int> posted;
  nx::TRecordingCanvas canvas;
  nx::TNullSoundDevice sound;
};

// The process's settings store, runtime folder and two ships of twelve tubes, made once.
inline const fs::path& BattleFolder() {
  static const fs::path folder = [] {
    char pattern[] = "/tmp/nautilex-controls-XXXXXX";
    fs::path dir = mkdtemp(pattern);
    fs::create_directories(dir / "run");
    fs::permissions(dir / "run", fs::perms::owner_all);
    setenv("NAUTILEX_SETTINGS", (dir / "settings.sqlite").c_str(), 1);
    setenv("NAUTILEX_RUNTIME_DIR", (dir / "run").c_str(), 1);
    unsetenv("NAUTILEX_TRACE");
    for (const char* ship : {"Alpha", "Bravo"})
      std::ofstream(dir / (std::string(ship) + ".ssx"))
          << "_MaxSpeed:50\n_ShotCount:12\n_MaxBitCount:20\n_durability:120\n";
    TRegUty& store = RegUty();
    store.WriteString("DataPath", dir.string());
    store.WriteString("P1", (dir / "Alpha.ssx").string());
    store.WriteString("P2", (dir / "Bravo.ssx").string());
    store.WriteString("PLAYER", "P1");
    store.WriteInteger("P1mode", 0);
    store.WriteInteger("P2mode", 0);  // an idle enemy: only the rules' clocks move
    store.WriteString("Language", "English");
    return dir;
  }();
  return folder;
}

class TControlsBattle : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { BattleFolder(); }
  static void TearDownTestSuite() { fs::remove_all(BattleFolder()); }

  void Open(std::vector<std::string> args, INetworkSide* network = nullptr) {
    form = std::make_unique<TMainForm>(platform);
    form->FormCreate(args);
    if (network) form->SetNetworkSide(network);
    form->DXSoundInitialize();
    form->DX3DInitialize();
  }
  void After(int64_t ms) {
    platform.now += ms;
    form->Idle();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) form->DXTimerTimer();
  }
  // FormKeyDown's answer: true when the window would close.
  bool Key(int vk, TKeyModifiers modifiers = {}) { return form->FormKeyDown(vk, modifiers); }
  bool Drawn(const std::string& text) { return platform.canvas.FindText(text) != nullptr; }

  TFakePlatform platform;
  std::unique_ptr<TMainForm> form;
};

}  // namespace controls_test
