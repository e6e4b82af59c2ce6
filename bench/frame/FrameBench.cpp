// The cost of one whole battle frame (world, console, render, overlay, flip) in the
// real battle window on the software rasteriser, in the heaviest scene the game
// makes: both boats close, twelve weapons running, several explosions with their
// flares, fog and blending on. Also the process's CPU use while the window runs at
// 20 frames a second in that scene and in an ordinary one.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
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

// One battle window on the offscreen display, its match set up, boats facing each other.
struct TBattle {
  TSdlPlatform platform;
  std::unique_ptr<TMainForm> form;
  std::mt19937 random{7};
  bool ok = false;
  fs::path dir;

  ~TBattle() {
    form.reset();
    if (!dir.empty()) fs::remove_all(dir);
  }

  TBattle() {
    char pattern[] = "/tmp/nautilex-frame-bench-XXXXXX";
    if (!mkdtemp(pattern)) return;
    dir = pattern;
    const fs::path data = dir / "ssx";
    fs::create_directories(data);
    for (const auto& entry : fs::directory_iterator(kBuild / "ssx"))
      if (entry.is_regular_file()) fs::create_symlink(entry.path(), data / entry.path().filename());
    setenv("NAUTILEX_SETTINGS", (dir / "settings.sqlite").c_str(), 1);
    setenv("NAUTILEX_RUNTIME_DIR", (dir / "run").c_str(), 1);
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
    store.WriteInteger("P1mode", 0);
    store.WriteInteger("P2mode", 3);
    for (const char* flag : {"cb_fog", "cb_flea", "cb_Flea", "cb_Textur", "cb_textur", "cb_Bomflea",
                             "cb_Seatop", "cb_SeabottomTexture", "cb_Perspective"})
      store.WriteInteger(flag, 1);
    std::string error;
    TSdlPlatform::TShow show;
    show.Windowed = true;
    show.Picture.SmoothMotion = false;
    if (!platform.Open(show, error)) return;
    form = std::make_unique<TMainForm>(platform);
    form->FormCreate({"1998", "2"});
    form->DXSoundInitialize();
    form->DX3DInitialize();
    form->TimerGameInitTimer();
    // The enemy 400 m ahead of the own boat, coming on.
    TSubmarine& own = *form->OwnBoat;
    TSubmarine& enemy = *form->EnemyBoat;
    enemy.Position = {own.Position.x + 60, own.Position.z + 400, own.Position.y - 20};
    own.FullAhead();
    enemy.FullAhead();
    ok = own.Loaded && enemy.Loaded;
  }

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

TBattle& Battle() {
  static TBattle battle;
  return battle;
}

void FullFrame(benchmark::State& state, bool heavy) {
  TBattle& battle = Battle();
  if (!battle.ok) {
    state.SkipWithError("no display or no game data");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    battle.TopUp(heavy);
    state.ResumeTiming();
    battle.form->DXTimerTimer();
  }
  state.counters["objects"] = double(battle.form->Sea()->World.Count());
}

void BM_FullFrameHeaviest(benchmark::State& state) { FullFrame(state, true); }
void BM_FullFrameOrdinary(benchmark::State& state) { FullFrame(state, false); }

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// 5 s of frames at the battle's 50 ms interval, sleeping in between as the frame timer
// does; the counter is the share of one core the process used.
void CpuAt20Fps(benchmark::State& state, bool heavy) {
  TBattle& battle = Battle();
  if (!battle.ok) {
    state.SkipWithError("no display or no game data");
    return;
  }
  for (auto _ : state) {
    const double cpuStart = CpuSeconds();
    auto next = std::chrono::steady_clock::now();
    const auto start = next;
    for (int frame = 0; frame < 100; ++frame) {
      battle.TopUp(heavy);
      battle.form->DXTimerTimer();
      next += std::chrono::milliseconds(50);
      std::this_thread::sleep_until(next);
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["cpu_share_of_one_core"] = (CpuSeconds() - cpuStart) / wall;
  }
}
void BM_CpuAt20FpsHeaviest(benchmark::State& state) { CpuAt20Fps(state, true); }
void BM_CpuAt20FpsOrdinary(benchmark::State& state) { CpuAt20Fps(state, false); }

}  // namespace

// The ordinary scene first: the heaviest one leaves weapons and explosions behind.
BENCHMARK(BM_FullFrameOrdinary)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK(BM_CpuAt20FpsOrdinary)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_FullFrameHeaviest)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();
BENCHMARK(BM_CpuAt20FpsHeaviest)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  unsetenv("NAUTILEX_TRACE");
  SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
