// One frame of a battle-sized scene on the machine's GL (llvmpipe in CI): a
// 39,200-triangle textured terrain over the 5000 m area (culling to the view and the
// fog's end leaves about 6,000 drawn), a lit boat, linear fog from 500 to 2000, an
// overlay composited. Reports the median and 95th percentile frame times (p50_ms,
// p95_ms), the CPU time of all threads per frame (cpu_ms: llvmpipe's rasterisers
// included), the draws and the triangles drawn after culling.
//
// The 640 x 480 fixed frame (read back): FrameWith*, SceneOnly, SceneAndFullOverlay
// time it and its first parts. Native/WxH: the picture at a window's own pixels
// (4:3 with bars), the overlay drawn by the canvas at that size, the frame shown in
// the window (flip); cpu_share_at_20fps is the share of one core twenty such frames
// a second take. NativeWide is the widescreen picture, NativeHalf the 3D at 50 %
// render scale, Stretched the fixed 640 x 480 frame stretched into the window (the
// picture before native resolution). Blended draws the scene between two ticks (smooth motion:
// every frame blended from its last pose); against Native it gives interpolation's cost. Offscreen
// (SDL_VIDEODRIVER=offscreen, the default) or in a real X window (SDL_VIDEODRIVER=x11 under Xvfb).
//
// Figures on this kind of machine (taskset -c 0,1, llvmpipe, p50 / cpu_ms, runs
// paired with the old renderer on a busy machine): whole frame with full overlay
// 8.8-13 ms / 14-20 ms before; 4.9-7.0 ms / 8.4-10.6 ms after blending the overlay
// only where it holds something, chunks of 256 triangles, shader variants without
// branches or discard, and a read-back without a second buffer.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "bench/media/BattleLook.h"
#include "media/canvas/CairoCanvas.h"
#include "media/display/Clock.h"
#include "media/display/Display.h"
#include "media/scene/Scene.h"

namespace {

struct TBattleScene {
  nx::TScene scene;
  std::shared_ptr<nx::TFrame> root = scene.CreateFrame(nullptr);
  std::shared_ptr<nx::TFrame> camera = scene.CreateFrame(root);
  std::shared_ptr<nx::TFrame> boat = scene.CreateFrame(root);
  nx::TViewport viewport{camera, 640, 480};
  nx::TDevice device;
  std::vector<uint8_t> overlayPixels = std::vector<uint8_t>(640 * 480 * 4, 0);

  TBattleScene() {
    viewport.SetBack(6000);
    LightLikeTheBattle(scene, root, device);

    auto picture = std::make_shared<nx::TImage>();
    picture->Resize(256, 256);
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x)
        picture->SetPixel(x, y, {uint8_t(90 + (x ^ y) % 60), uint8_t(80 + y % 50), 60, 255});
    auto texture = std::make_shared<nx::TTexture>(picture);

    // Terrain: 140 x 140 cells of 36 m, gently rolling, 39,200 triangles.
    auto floorFrame = scene.CreateFrame(root);
    auto floor = scene.CreateMeshBuilder();
    const int n = 140;
    const float cell = 5000.0f / n;
    for (int z = 0; z <= n; ++z)
      for (int x = 0; x <= n; ++x) {
        const float wx = x * cell - 2500, wz = z * cell - 2500;
        const int v =
            floor->AddVertex(wx, -900 + 60 * std::sin(wx * 0.004f) * std::cos(wz * 0.003f), wz);
        floor->SetTextureCoordinates(v, x * 0.25f, z * 0.25f);
      }
    for (int z = 0; z < n; ++z)
      for (int x = 0; x < n; ++x) {
        const int a = z * (n + 1) + x;
        floor->CreateFace({{a}, {a + n + 1}, {a + n + 2}, {a + 1}});
      }
    floor->SetTexture(texture);
    floorFrame->AddVisual(floor);

    // The boat: a 64-sided hull tube of 800 triangles.
    auto hull = scene.CreateMeshBuilder();
    const int sides = 64;
    for (int ring = 0; ring < 7; ++ring)
      for (int s = 0; s < sides; ++s) {
        const float a = s * 6.2831853f / sides;
        hull->AddVertex(6 * std::cos(a), 6 * std::sin(a), ring * 15.0f - 45);
        hull->AddNormal(std::cos(a), std::sin(a), 0);
      }
    for (int ring = 0; ring < 6; ++ring)
      for (int s = 0; s < sides; ++s) {
        const int a = ring * sides + s, b = ring * sides + (s + 1) % sides;
        hull->CreateFace({{a, a}, {a + sides, a + sides}, {b + sides, b + sides}, {b, b}});
      }
    hull->SetColorRGB(0.6f, 0.6f, 0.65f);
    boat->AddVisual(hull);
    boat->SetPosition(root.get(), 0, -300, 0);

    // The overlay: console-like bars and blocks over a fifth of the picture.
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        if (y < 30 || y > 440 || (x < 110 && y < 200)) {
          uint8_t* p = &overlayPixels[(y * 640 + x) * 4];
          p[0] = 0, p[1] = 200, p[2] = 0, p[3] = 255;
        }
  }

  void Place(int tick) {
    const float h = tick * 0.01f;
    camera->SetPosition(boat.get(), 120 * std::sin(h), 40, -120 * std::cos(h));
    camera->LookAt(boat.get(), root.get(), nx::TLookAtConstraint::NoRoll);
  }
};

double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void RecordPercentiles(benchmark::State& state, std::vector<double>& ms) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  state.counters["p50_ms"] = ms[ms.size() / 2];
  state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
}

// What one measured frame does: the whole frame, or only its first parts (to see
// where the time goes). Parts left out end with glFinish so the GPU work counts.
enum class EFrameParts { Scene, SceneAndOverlay, Whole };

void RunFrames(benchmark::State& state, bool fullOverlay, EFrameParts parts = EFrameParts::Whole) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  nx::TDisplay display;
  nx::TDisplayOptions options;
  options.Windowed = true;
  std::string error;
  if (!display.Open(options, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  TBattleScene battle;
  nx::TOverlayImage overlay{battle.overlayPixels.data(), 640, 480, 640 * 4, {}, true};
  int tick = 0;
  std::vector<double> ms;
  const double cpuStart = ProcessCpuMs();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    battle.Place(++tick);
    display.Render(*battle.root, battle.viewport, battle.device);
    if (parts != EFrameParts::Scene) {
      // Either the whole overlay anew, or (the canvas's usual case) a few changed lines.
      overlay.AllDirty = fullOverlay || tick == 1;
      overlay.DirtyRects = {{0, 0, 200, 30}, {0, 84, 110, 200}};
      display.CompositeOverlay(overlay);
    }
    if (parts == EFrameParts::Whole)
      benchmark::DoNotOptimize(display.ReadPixels());
    else
      glFinish();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count());
  }
  // CPU time of all threads (llvmpipe's rasterisers included) per frame: steadier
  // than the wall clock on a busy machine, and what the frame costs the machine.
  if (!ms.empty()) state.counters["cpu_ms"] = (ProcessCpuMs() - cpuStart) / ms.size();
  RecordPercentiles(state, ms);
  state.counters["triangles"] = display.Renderer().Stats().Triangles;
  state.counters["draws"] = display.Renderer().Stats().Draws;
}

void FrameWithFullOverlay(benchmark::State& state) { RunFrames(state, true); }
void FrameWithDirtyOverlay(benchmark::State& state) { RunFrames(state, false); }
// The parts of the full-overlay frame: the 3D scene alone, then with the overlay.
void SceneOnly(benchmark::State& state) { RunFrames(state, true, EFrameParts::Scene); }
void SceneAndFullOverlay(benchmark::State& state) {
  RunFrames(state, true, EFrameParts::SceneAndOverlay);
}
// The console's overlay as the canvas draws it at a picture's size: gauges, texts,
// tube lines, the weapon line and a warning, a few figures changing each frame.
void DrawConsole(nx::TCairoCanvas& canvas, int tick) {
  canvas.BeginFrame();
  canvas.Font.Name = "Centry";
  canvas.Font.Height = 16;
  canvas.Font.Color = nx::kGreen;
  canvas.TextOut(5, 42, "Depth  -" + std::to_string(300 + tick / 20 % 10) + "m");
  canvas.TextOut(5, 56, "Speed   " + std::to_string(tick / 10 % 60) + "km/h");
  canvas.Pen.Color = nx::kGreen;
  canvas.Ellipse(5, 5, 45, 45);
  canvas.Pen.Color = nx::kWhite;
  canvas.Rectangle(5, 73, 107, 84);
  canvas.Font.Color = nx::kWhite;
  canvas.TextOut(200, 3, "Durability");
  canvas.Brush.Style = nx::TBrushStyle::Solid;
  canvas.Brush.Color = nx::kRed;
  canvas.Rectangle(200, 17, 442, 28);
  canvas.Brush.Style = nx::TBrushStyle::Clear;
  canvas.Brush.Color = nx::kBlue;
  canvas.FillRect(201, 18, 441, 27);
  canvas.Font.Color = nx::kGreen;
  for (int i = 1; i <= 4; ++i) canvas.TextOut(5, 84 + 14 * i, "0" + std::to_string(i) + ":Idle");
  canvas.TextOut(5, 420, "Selected Weapon : Wire Control");
  canvas.TextOut(5, 448, "Letf Torpedo [024]");
  canvas.Font.Color = nx::kWhite;
  canvas.TextOut(580, 0, "FPS:20");
  canvas.EndFrame();
}

// A battle scene in a window of the benchmark's size (its two arguments), drawn
// as the battle draws it: the 3D, the canvas at the picture's size, composited, shown.
struct TWindowRig {
  nx::TDisplay display;
  TBattleScene battle;
  nx::TCairoCanvas canvas;

  bool Open(benchmark::State& state, nx::TPictureOptions picture, bool native) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    nx::TDisplayOptions options;
    options.Windowed = true;
    options.WindowWidth = static_cast<int>(state.range(0));
    options.WindowHeight = static_cast<int>(state.range(1));
    options.Native = native;
    options.Picture = picture;
    std::string error;
    if (display.Open(options, error)) return true;
    state.SkipWithError(error.c_str());
    return false;
  }
  // Frame n: the scene placed at tick n, or (blended) a tick every third frame, as
  // at 60 frames a second and 20 ticks, each frame blended from the last pose.
  void Frame(int n, bool blended) {
    const int tick = blended ? n / 3 : n;
    if (!blended || n % 3 == 0) {
      if (blended) battle.root->MarkTick();
      battle.Place(tick);
    }
    display.Render(*battle.root, battle.viewport, battle.device,
                   blended ? (n % 3 + 1) / 3.0f : 1.0f);
    canvas.SetLayout(display.Layout());
    DrawConsole(canvas, tick);
    display.CompositeOverlay(canvas.Overlay());
    display.Flip();
  }
};

// Frames as fast as they come.
void RunNative(benchmark::State& state, nx::TPictureOptions picture, bool blended,
               bool native = true) {
  TWindowRig rig;
  if (!rig.Open(state, picture, native)) return;
  int n = 0;
  std::vector<double> ms;
  for (; n < 5; ++n) rig.Frame(n, blended);  // shaders and uploads out of the way
  glFinish();
  const double cpuStart = ProcessCpuMs();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    rig.Frame(n++, blended);
    glFinish();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count());
  }
  if (!ms.empty()) {
    const double cpu = (ProcessCpuMs() - cpuStart) / ms.size();
    state.counters["cpu_ms"] = cpu;
    state.counters["cpu_share_at_20fps"] = cpu * 20 / 1000;
  }
  RecordPercentiles(state, ms);
  state.counters["triangles"] = rig.display.Renderer().Stats().Triangles;
  state.counters["draws"] = rig.display.Renderer().Stats().Draws;
  state.counters["picture_width"] = rig.display.Layout().Width;
}

// The share of one core frames at a steady rate take, over 5 s of frames paced by
// the clock: 20 a second (the simulation's rate, no smooth motion) or 60 blended
// between ticks (smooth motion without vertical sync).
void PacedShare(benchmark::State& state, int hz, bool blended, bool native = true) {
  TWindowRig rig;
  if (!rig.Open(state, {}, native)) return;
  nx::TSteadyClock clock;
  const uint64_t period = 1000000 / hz;
  for (auto _ : state) {
    int frames = 0;
    const uint64_t start = clock.NowUs();
    const double cpuStart = ProcessCpuMs();
    for (uint64_t next = start; clock.NowUs() < start + 5000000; next += period) {
      clock.SleepUntilUs(next);
      rig.Frame(frames++, blended);
    }
    const double wallMs = (clock.NowUs() - start) / 1000.0;
    state.counters["cpu_share_of_one_core"] = (ProcessCpuMs() - cpuStart) / wallMs;
    state.counters["frames_per_second"] = frames * 1000.0 / wallMs;
  }
}
void CpuAt20Fps(benchmark::State& state) { PacedShare(state, 20, false); }
// The same for the stretched 640 x 480 frame, the picture before native resolution.
void StretchedCpuAt20Fps(benchmark::State& state) { PacedShare(state, 20, false, false); }
void SmoothAt60Fps(benchmark::State& state) { PacedShare(state, 60, true); }
BENCHMARK(CpuAt20Fps)
    ->Args({640, 480})
    ->Args({1280, 960})
    ->Args({1920, 1080})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(StretchedCpuAt20Fps)
    ->Args({1280, 960})
    ->Args({1920, 1080})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(SmoothAt60Fps)
    ->Args({640, 480})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void Native(benchmark::State& state) { RunNative(state, {}, false); }
// Today's picture for comparison: the 640 x 480 frame stretched into the window.
void Stretched(benchmark::State& state) { RunNative(state, {}, false, false); }
void NativeWide(benchmark::State& state) { RunNative(state, {true, 100}, false); }
void NativeHalf(benchmark::State& state) { RunNative(state, {false, 50}, false); }
void Blended(benchmark::State& state) { RunNative(state, {}, true); }
BENCHMARK(Native)
    ->Args({640, 480})
    ->Args({1280, 960})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK(Stretched)
    ->Args({1280, 960})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK(NativeWide)
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK(NativeHalf)
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK(Blended)
    ->Args({640, 480})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

BENCHMARK(FrameWithFullOverlay)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(FrameWithDirtyOverlay)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(SceneOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(SceneAndFullOverlay)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
