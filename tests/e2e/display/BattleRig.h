#pragma once
// A battle window of single play on the real platform (TSdlPlatform) in this process:
// SDL's offscreen video with a real OpenGL context (llvmpipe), the real renderer and
// overlay, over the built game data unpacked as the launcher leaves it and a settings
// store, model cache and runtime folder of its own. The ticks are driven by hand
// (DXTimerTimer), so a test decides what happens between them. The seed and the
// wall clock's second are fixed, so two battles of one test are the same battle.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "battle/boats/Submarine.h"
#include "battle/environment/SeaBottom.h"
#include "battle/shell/MainForm.h"
#include "battle/shell/SdlPlatform.h"
#include "common/settings/Additions.h"
#include "common/settings/RegUty.h"
#include "media/scene/Frame.h"
#include "media/scene/Viewport.h"

namespace display_e2e {

namespace fs = std::filesystem;

inline const fs::path kBuild = NAUTILEX_BUILD_DIR;

class TSeededPlatform : public TSdlPlatform {
 public:
  uint64_t WallClockSeed() override { return 20261224; }
  int32_t CurrentSecond() override { return 17; }
};

// What a pixel of the overlay image is, from its premultiplied 0xAARRGGBB.
inline bool IsColour(uint32_t argb, int r, int g, int b) {
  const int a = int(argb >> 24);
  if (a < 200) return false;
  auto near = [&](int shift, int want) {
    return std::abs(int((argb >> shift) & 0xFF) - want) < 40;
  };
  return near(16, r) && near(8, g) && near(0, b);
}

class TBattleRig : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!fs::exists(kBuild / "ssx" / "Submarines.pck")) return;
    char pattern[] = "/tmp/nautilex-display-rig-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    Dir() = pattern;
    const fs::path data = Dir() / "ssx";
    fs::create_directories(data);
    fs::create_directories(Dir() / "run");
    fs::permissions(Dir() / "run", fs::perms::owner_all);
    for (const auto& entry : fs::directory_iterator(kBuild / "ssx"))
      if (entry.is_regular_file()) fs::create_symlink(entry.path(), data / entry.path().filename());
    setenv("NAUTILEX_SETTINGS", (Dir() / "settings.sqlite").c_str(), 1);
    setenv("NAUTILEX_RUNTIME_DIR", (Dir() / "run").c_str(), 1);
    setenv("XDG_CACHE_HOME", (Dir() / "cache").c_str(), 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("NAUTILEX_TRACE");
    unsetenv("NAUTILEX_SCREENSHOT");
    const std::string unpack = "'" + (kBuild / "nautilex-pack").string() + "' unpack '" +
                               (kBuild / "ssx" / "Submarines.pck").string() + "' '" +
                               data.string() +
                               "' Stage1.Map Stage1.bmp SSN_01.ssx SSN_01.x TSSN_01.x SSN_01.bmp "
                               "XSN_02.ssx XSN_02.x TXSN_02.x XSN_02.bmp >/dev/null";
    ASSERT_EQ(std::system(unpack.c_str()), 0);
    TRegUty& store = RegUty();
    store.WriteString("DataPath", data.string());
    store.WriteString("StageNo", "Stage1");
    store.WriteString("P1", (data / "SSN_01.ssx").string());
    store.WriteString("P2", (data / "XSN_02.ssx").string());
    store.WriteString("PLAYER", "P1");
    store.WriteString("Language", "Original");
    store.WriteInteger("cb_Debugmode", 0);  // match set-up reads the levels after it
    for (const char* flag : {"cb_fog", "cb_flea", "cb_Flea", "cb_Textur", "cb_textur", "cb_Seatop",
                             "cb_SeabottomTexture", "cb_Bomflea"})
      store.WriteInteger(flag, 1);
    // The rules' screen: the pictures are measured without the aids drawn over them.
    for (const char* aid :
         {additions::kTacticalDisplay, additions::kContactArrows, additions::kDistinctMarkers,
          additions::kEventList, additions::kReadableOutcome})
      WriteAddition(store, aid, 0);
  }
  static void TearDownTestSuite() {
    if (!Dir().empty()) fs::remove_all(Dir());
  }
  static fs::path& Dir() {
    static fs::path dir;
    return dir;
  }

  void SetUp() override {
    if (Dir().empty()) GTEST_SKIP() << "no game data";
    // Both boats idle unless a test says otherwise: the picture alone moves them.
    RegUty().WriteInteger("P1mode", 0);
    RegUty().WriteInteger("P2mode", 0);
  }
  void TearDown() override {
    form.reset();
    platform.reset();
  }

  // A window of that size showing the picture so, its match set up.
  void Open(int width, int height, nx::TDisplaySettings picture) {
    form.reset();
    platform = std::make_unique<TSeededPlatform>();
    TSdlPlatform::TShow show;
    show.Windowed = true;
    show.WindowWidth = width;
    show.WindowHeight = height;
    show.Picture = picture;
    std::string error;
    ASSERT_TRUE(platform->Open(show, error)) << error;
    form = std::make_unique<TMainForm>(*platform);
    form->FormCreate({"1998", "1"});
    form->DX3DInitialize();
    platform->StartSound();
    form->DXSoundInitialize();
    form->TimerGameInitTimer();
    ASSERT_TRUE(form->OwnBoat && form->OwnBoat->Loaded && form->EnemyBoat->Loaded);
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) form->DXTimerTimer();
  }
  // A world point at camera depth z metres whose projection is the logical pixel (x, y).
  nx::TVector WorldAt(float x, float y, float z) const {
    const nx::TViewport& viewport = *form->Viewport();
    const float scale = (viewport.GetWidth() / 2.0f) / viewport.GetField();
    const nx::TVector camera{(x - viewport.GetWidth() / 2.0f) * z / scale,
                             -(y - viewport.GetHeight() / 2.0f) * z / scale, z};
    return viewport.GetCamera()->Transform(camera);
  }
  // Puts the enemy at a world point, sensed (a ping runs) and still.
  void EnemyAt(const nx::TVector& p) {
    TSubmarine& enemy = *form->EnemyBoat;
    enemy.Position.x = p.x;
    enemy.Position.y = p.y;
    enemy.Position.z = p.z;
    enemy.Power = 0;
    enemy.SetSpeed(0);
    form->Sea()->PingCountdown = 100000;
  }

  std::unique_ptr<TSeededPlatform> platform;
  std::unique_ptr<TMainForm> form;
};

}  // namespace display_e2e
