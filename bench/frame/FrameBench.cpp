// The cost of whole battle frames (world, console, render, overlay, flip) in the real
// battle window on the software rasteriser, at the window's own resolution: 640 x 480,
// 1280 x 960, 1920 x 1080 (4:3 with bars) and 1920 x 1080 widened. In the heaviest
// scene the game makes (both boats close, twelve weapons running, several explosions
// with their flares, fog and blending on) and an ordinary one: the time of a frame, and
// the process's CPU use while the window runs at 20 frames a second; with smooth motion,
// the CPU use of the real main loop (20 ticks and 60 frames a second). On SDL's
// offscreen surface unless SDL_VIDEODRIVER says otherwise (run-frame-x11.sh runs it in
// a real X window). us_per_tick is in microseconds.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "battle/boats/Bom.h"
#include "battle/boats/Submarine.h"
#include "battle/boats/Torpedo.h"
#include "battle/boats/WeaponFactory.h"
#include "battle/environment/SeaBottom.h"
#include "battle/shell/MainForm.h"
#include "battle/shell/SdlPlatform.h"
#include "common/settings/RegUty.h"

namespace fs = std::filesystem;

namespace {

const fs::path kBuild = NAUTILEX_BUILD_DIR;

// How the battle window shows the battle.
struct TRig {
  int Width = 640, Height = 480;
  bool Wide = false;
  bool Smooth = false;
  std::string Name() const {
    return std::to_string(Width) + "x" + std::to_string(Height) + (Wide ? "/wide" : "");
  }
  bool operator==(const TRig&) const = default;
};

// The match's files as the launcher leaves them, and the settings store: once.
struct TMatchFiles {
  fs::path dir;
  bool ok = false;
  TMatchFiles() {
    char pattern[] = "/tmp/nautilex-frame-bench-XXXXXX";
    if (!mkdtemp(pattern)) return;
    dir = pattern;
    const fs::path data = dir / "ssx";
    fs::create_directories(data);
    for (const auto& entry : fs::directory_iterator(kBuild / "ssx"))
      if (entry.is_regular_file()) fs::create_symlink(entry.path(), data / entry.path().filename());
    setenv("NAUTILEX_SETTINGS", (dir / "settings.sqlite").c_str(), 1);
    setenv("NAUTILEX_RUNTIME_DIR", (dir / "run").c_str(), 1);
    setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
    std::string unpack = "'" + (kBuild / "nautilex-pack").string() + "' unpack '" +
                         (kBuild / "ssx/Submarines.pck").string() + "' '" + data.string() +
                         "' Stage2.Map Stage2.bmp SSN_03.ssx SSN_03.x TSSN_03.x SSN_03.bmp "
                         "XSN_04.ssx XSN_04.x TXSN_04.x XSN_04.bmp >/dev/null";
    if (std::system(unpack.c_str()) != 0) return;
    TRegUty& store = RegUty();
    store.WriteString("DataPath", data.string());
    store.WriteString("StageNo", "Stage2");
    store.WriteString("P1", (data / "SSN_03.ssx").string());
    store.WriteString("P2", (data / "XSN_04.ssx").string());
    store.WriteString("PLAYER", "P1");
    store.WriteInteger("cb_Debugmode", 0);
    store.WriteInteger("P1mode", 0);
    store.WriteInteger("P2mode", 3);
    for (const char* flag : {"cb_fog", "cb_flea", "cb_Flea", "cb_Textur", "cb_textur", "cb_Bomflea",
                             "cb_Seatop", "cb_SeabottomTexture", "cb_Perspective"})
      store.WriteInteger(flag, 1);
    ok = true;
  }
  ~TMatchFiles() {
    if (!dir.empty()) fs::remove_all(dir);
  }
};

// One battle window, its match set up, boats facing each other.
struct TBattle {
  TRig rig;
  TSdlPlatform platform;
  std::unique_ptr<TMainForm> form;
  std::mt19937 random{7};
  bool ok = false;

  explicit TBattle(const TRig& shown) : rig(shown) {
    static TMatchFiles files;
    if (!files.ok) return;
    TSdlPlatform::TShow show;
    show.Windowed = true;
    show.WindowWidth = rig.Width;
    show.WindowHeight = rig.Height;
    show.Picture = nx::TDisplaySettings::FromValues(rig.Wide, 100, rig.Smooth);
    std::string error;
    if (!platform.Open(show, error)) return;
    form = std::make_unique<TMainForm>(platform);
    form->FormCreate({"1998", "2"});
    form->DX3DInitialize();
    platform.StartSound();
    form->DXSoundInitialize();
    form->TimerGameInitTimer();
    // The enemy 400 m ahead of the own boat, coming on.
    TSubmarine& own = *form->OwnBoat;
    TSubmarine& enemy = *form->EnemyBoat;
    enemy.Position = {own.Position.x + 60, own.Position.z + 400, own.Position.y - 20};
    own.FullAhead();
    enemy.FullAhead();
    ok = own.Loaded && enemy.Loaded;
  }
  ~TBattle() { form.reset(); }

  // Keeps twelve weapons running and four explosions burning in front of the boat.
  void TopUp(bool heavy) {
    if (!heavy) return;
    TSeaBottom& sea = *form->Sea();
    TSubmarine& own = *form->OwnBoat;
    int weapons = 0, bombs = 0;
    for (size_t i = 0; i < sea.World.Count(); ++i) {
      weapons += sea.World.Object(i)->IsTorpedo();
      bombs += sea.World.Object(i)->IsBom();
    }
    std::uniform_real_distribution<double> spread(-150, 150);
    for (; weapons < 12; ++weapons) {
      TWeaponOrder order;
      order.Kind = static_cast<TWeaponKind>(1 + weapons % 6);
      auto weapon = NewWeapon(order, sea.Scene, form->SceneRoot());
      if (!weapon) break;
      weapon->Owner = form->EnemyBoat;
      weapon->Setup();
      weapon->Position = {own.Position.x + spread(random), own.Position.z + 250 + spread(random),
                          own.Position.y + spread(random) / 5};
      weapon->Heading = 180 + spread(random) / 10;
      weapon->SetSpeed(20);
      sea.World.Add("", std::move(weapon));
    }
    for (; bombs < 4; ++bombs) {
      auto bom = std::make_unique<TBom>();
      bom->Create(sea.Scene, form->SceneRoot());
      bom->Position = {own.Position.x + spread(random), own.Position.z + 600 + spread(random),
                       own.Position.y};
      bom->ListenerDistance = 600;
      sea.World.Add("BOM", std::move(bom));
    }
  }
};

std::unique_ptr<TBattle>& Current() {
  static std::unique_ptr<TBattle> battle;
  return battle;
}

// The battle of this rig (a new one when the rig changes: one window at a time).
TBattle* Battle(const TRig& rig) {
  std::unique_ptr<TBattle>& battle = Current();
  if (!battle || !(battle->rig == rig)) {
    battle.reset();
    battle = std::make_unique<TBattle>(rig);
  }
  return battle->ok ? battle.get() : nullptr;
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void FullFrame(benchmark::State& state, TRig rig, bool heavy) {
  TBattle* battle = Battle(rig);
  if (!battle) {
    state.SkipWithError("no display or no game data");
    return;
  }
  double busy = 0;
  for (auto _ : state) {
    state.PauseTiming();
    battle->TopUp(heavy);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    battle->form->DXTimerTimer();
    busy += Since(start);
  }
  state.counters["us_per_tick"] = busy * 1e6 / std::max<double>(1, double(state.iterations()));
  state.counters["objects"] = double(battle->form->Sea()->World.Count());
}

// 5 s of frames at the battle's 50 ms interval, sleeping in between as the frame timer
// does; the counter is the share of one core the process used.
void CpuAt20Fps(benchmark::State& state, TRig rig, bool heavy) {
  TBattle* battle = Battle(rig);
  if (!battle) {
    state.SkipWithError("no display or no game data");
    return;
  }
  for (auto _ : state) {
    const double cpuStart = CpuSeconds();
    auto next = std::chrono::steady_clock::now();
    const auto start = next;
    const int ticks = 100;
    for (int frame = 0; frame < ticks; ++frame) {
      battle->TopUp(heavy);
      battle->form->DXTimerTimer();
      next += std::chrono::milliseconds(50);
      std::this_thread::sleep_until(next);
    }
    const double cpu = CpuSeconds() - cpuStart;
    state.counters["cpu_share_of_one_core"] = cpu / Since(start);
    state.counters["cpu_us_per_tick"] = cpu * 1e6 / ticks;
  }
}

// 5 s of the battle window's real main loop with smooth motion: the frame timer's
// ticks at 20 a second, frames between them at the display's pace (60 a second
// without vertical sync).
void SmoothAt60Fps(benchmark::State& state, TRig rig) {
  TBattle* battle = Battle(rig);
  if (!battle) {
    state.SkipWithError("no display or no game data");
    return;
  }
  TSdlPlatform& platform = battle->platform;
  TMainForm& form = *battle->form;
  platform.Timer().OnTimer = [&form](nx::TDXTimer&, int) { form.DXTimerTimer(); };
  platform.RestartFrameTimer();
  for (auto _ : state) {
    const double cpuStart = CpuSeconds();
    const long shown = platform.FramesShown(), ticks = platform.TicksBegun();
    const auto start = std::chrono::steady_clock::now();
    while (Since(start) < 5) {
      SDL_PumpEvents();
      platform.RunSmoothOnce();
    }
    const double wall = Since(start);
    state.counters["cpu_share_of_one_core"] = (CpuSeconds() - cpuStart) / wall;
    state.counters["frames_per_second"] = double(platform.FramesShown() - shown) / wall;
    state.counters["ticks_per_second"] = double(platform.TicksBegun() - ticks) / wall;
  }
  platform.Timer().OnTimer = nullptr;
}

void Register() {
  const TRig rigs[] = {{640, 480}, {1280, 960}, {1920, 1080}, {1920, 1080, true}};
  // Per window: the ordinary scene first (the heaviest one leaves weapons and
  // explosions behind).
  for (const TRig& rig : rigs) {
    const std::string name = rig.Name();
    benchmark::RegisterBenchmark(("BM_FullFrameOrdinary/" + name).c_str(), FullFrame, rig, false)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("BM_CpuAt20FpsOrdinary/" + name).c_str(), CpuAt20Fps, rig, false)
        ->Unit(benchmark::kSecond)
        ->Iterations(1)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("BM_FullFrameHeaviest/" + name).c_str(), FullFrame, rig, true)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(3)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("BM_CpuAt20FpsHeaviest/" + name).c_str(), CpuAt20Fps, rig, true)
        ->Unit(benchmark::kSecond)
        ->Iterations(1)
        ->UseRealTime();
  }
  for (TRig rig : {TRig{640, 480}, TRig{1920, 1080}}) {
    rig.Smooth = true;
    benchmark::RegisterBenchmark(("BM_SmoothAt60Fps/" + rig.Name()).c_str(), SmoothAt60Fps, rig)
        ->Unit(benchmark::kSecond)
        ->Iterations(1)
        ->UseRealTime();
  }
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  unsetenv("NAUTILEX_TRACE");
  unsetenv("NAUTILEX_SCREENSHOT");
  SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  Register();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Current().reset();  // the last window closed before SDL goes
  SDL_Quit();
  return 0;
}
