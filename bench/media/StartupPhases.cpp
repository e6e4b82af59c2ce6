// startup_phases DATA [--native WxH] [--cache] [--x]: one start of the battle's media
// as the battle program makes it, from process start to its first frame shown, phase
// by phase: the video system, the window with its GL context and renderer, the
// overlay canvas (fonts), the stage's models and pictures (Stage1: the 2.8 MB text
// floor, the surface, the flat bottom, the weapon meshes), the scene, and the first
// frame drawn (3D, overlay texts, flip, finished). Prints one line "phase ms" each
// and "first frame ms" from process start. Run once per process: fonts, the GL
// driver and shaders are set up once per process, which is what a start costs.
// --cache reads and keeps converted models in the user's cache ($XDG_CACHE_HOME);
// --prefetch reads the stage's models on a thread of their own from the start,
// while the window and the GL context are made.
#include <SDL.h>
#include <epoxy/gl.h>
#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/media/BattleLook.h"
#include "media/canvas/CairoCanvas.h"
#include "media/display/Display.h"
#include "media/model/ModelLoader.h"
#include "media/scene/Scene.h"

namespace {

double NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// When this process started, on the same clock (from /proc: its start in clock ticks
// after boot, and the boot time of CLOCK_MONOTONIC is the same origin on Linux).
double ProcessStartMs() {
  FILE* stat = std::fopen("/proc/self/stat", "r");
  if (!stat) return NowMs();
  char buffer[2048] = {};
  const size_t n = std::fread(buffer, 1, sizeof buffer - 1, stat);
  std::fclose(stat);
  buffer[n] = 0;
  const char* after = std::strrchr(buffer, ')');
  if (!after) return NowMs();
  // Field 22 (starttime) counts from the field after the name's closing parenthesis,
  // which is field 3.
  unsigned long long start = 0;
  int field = 2;
  for (const char* p = after + 1; *p && field < 22; ++p)
    if (*p == ' ') {
      ++field;
      if (field == 22) start = std::strtoull(p + 1, nullptr, 10);
    }
  timespec boot{};
  clock_gettime(CLOCK_BOOTTIME, &boot);
  timespec mono{};
  clock_gettime(CLOCK_MONOTONIC, &mono);
  // starttime is after boot (including suspend); move it onto CLOCK_MONOTONIC.
  const double bootMs = boot.tv_sec * 1e3 + boot.tv_nsec / 1e6;
  const double monoMs = mono.tv_sec * 1e3 + mono.tv_nsec / 1e6;
  return start * 1000.0 / sysconf(_SC_CLK_TCK) - (bootMs - monoMs);
}

struct TPhases {
  double last = NowMs();
  void Mark(const char* name) {
    const double now = NowMs();
    std::printf("%s %.1f (at %.3f)\n", name, now - last, now);
    last = now;
  }
};

}  // namespace

int main(int argc, char** argv) {
  const double start = ProcessStartMs();
  std::filesystem::path data;
  int width = 640, height = 480;
  bool native = false, cache = false, prefetch = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--native" && i + 1 < argc) {
      native = std::sscanf(argv[++i], "%dx%d", &width, &height) == 2;
    } else if (a == "--cache") {
      cache = true;
    } else if (a == "--prefetch") {
      prefetch = true;
    } else if (a.rfind("--", 0) != 0) {
      data = a;
    }
  }
  if (data.empty()) {
    std::fprintf(stderr, "usage: startup_phases DATA [--native WxH] [--cache]\n");
    return 2;
  }
  TPhases phases;
  phases.last = start;
  phases.Mark("before main");
  auto loader = cache ? std::make_shared<nx::TModelLoader>(nx::TModelCache::ForUser())
                      : std::make_shared<nx::TModelLoader>();
  const char* models[] = {"TSeaBottom.x", "Seafloor1.x", "TSeaTop.x",
                          "TGyorai.x",    "TJammer.x",   "TLightningArrow.x"};
  if (prefetch) {
    std::vector<std::filesystem::path> files;
    for (const char* model : models) files.push_back(data / model);
    loader->Prefetch(files);
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return 1;
  phases.Mark("video");
  nx::TDisplay display;
  nx::TDisplayOptions options;
  options.Windowed = true;
  options.WindowWidth = width;
  options.WindowHeight = height;
  options.Native = native;
  std::string error;
  if (!display.Open(options, error)) {
    std::fprintf(stderr, "startup_phases: %s\n", error.c_str());
    return 1;
  }
  phases.Mark("window and GL");
  nx::TCairoCanvas canvas;
  phases.Mark("canvas and fonts");

  nx::TScene scene(loader);
  auto root = scene.CreateFrame(nullptr);
  auto place = [&](const char* file, float y) {
    auto mesh = scene.CreateMeshBuilder();
    mesh->Load(data / file);
    auto frame = scene.CreateFrame(root);
    frame->SetPosition(root.get(), 0, y, 0);
    frame->AddVisual(mesh);
    return mesh;
  };
  place("TSeaBottom.x", -820);
  auto floor = place("Seafloor1.x", 0);
  if (auto sand = scene.LoadTexture(data / "Sand.bmp")) {
    floor->SetTexture(sand);
    scene
        .CreateWrap(nx::TWrapType::Flat, nullptr, {0, 0, 0}, {0, 1, 0}, {0, -1, 0}, 0, 0, 0.005f,
                    0.005f)
        ->Apply(*floor);
  }
  loader->LoadImage(data / "Stage1.bmp");
  place("TSeaTop.x", 0);
  for (const char* shared : {models[3], models[4], models[5]})
    scene.CreateMeshBuilder()->Load(data / shared);
  for (const char* picture : {"Lightningarrow.BMP", "Bom.BMP", "Smoke.BMP"})
    scene.LoadTexture(data / picture);
  phases.Mark("stage models");

  // The battle's scene set-up: lights, fog, the camera over the floor.
  nx::TDevice device;
  LightLikeTheBattle(scene, root, device);
  auto camera = scene.CreateFrame(root);
  camera->SetPosition(root.get(), 0, -300, -2000);
  nx::TViewport viewport(camera, 640, 480);
  viewport.SetBack(6000);
  phases.Mark("scene");

  display.Render(*root, viewport, device);
  glFinish();
  phases.Mark("first frame: 3D");
  canvas.SetLayout(display.Layout());
  canvas.BeginFrame();
  canvas.Font.Name = "Centry";
  canvas.Font.SetSize(12);
  canvas.TextOut(580, 0, "FPS:0");
  canvas.Font.SetSize(18);
  canvas.Font.Bold = true;
  canvas.Font.Color = nx::kRed;
  canvas.TextOut(50, 240, "Application Error Not Lanuched from Dockhand.EXE ");
  canvas.EndFrame();
  phases.Mark("first frame: overlay texts");
  display.CompositeOverlay(canvas.Overlay());
  glFinish();
  phases.Mark("first frame: overlay blended");
  display.Flip();
  glFinish();
  phases.Mark("first frame shown");
  std::printf("first frame %.1f\n", NowMs() - start);
  std::printf("triangles %d\n", display.Renderer().Stats().Triangles);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak memory MB %.0f\n", usage.ru_maxrss / 1024.0);
  display.Close();
  SDL_Quit();
  return 0;
}
