// nautilex-view [OPTIONS] MODEL.x
//
// Shows one model lit by a sun and an ambient light, in fog, slowly turning, with
// a line of overlay text on the left and one on the right. With --screenshot it
// renders N frames (30 by default), saves the last one (3D and overlay) as a PNG and
// exits. Esc or closing the window ends it otherwise; F11 or Alt+Enter switch
// between the window and full screen; the window can be resized.
//
// Options:
//   --windowed            a window rather than full screen
//   --size WxH            the window's size (640 x 480 by default)
//   --native              the picture at the window's own pixels (else the 640 x 480
//                         frame stretched)
//   --widescreen          with --native: a wide window shows more at the sides
//   --render-scale N      with --native: the 3D at N % (100, 75 or 50)
//   --smooth              the model turns at 20 ticks a second and the frames in
//                         between are drawn blended, at the display's refresh (60 a
//                         second without vertical sync)
//   --cache               models read through the user's model cache
//   --screenshot OUT.png  save frame N and exit
//   --frames N
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "media/canvas/CairoCanvas.h"
#include "media/display/Clock.h"
#include "media/display/DXTimer.h"
#include "media/display/Display.h"
#include "media/display/FramePacer.h"
#include "media/model/ModelLoader.h"
#include "media/render/PngWriter.h"
#include "media/scene/Scene.h"

namespace {

struct TViewArgs {
  bool Windowed = false;
  int Width = 640, Height = 480;
  bool Native = false;
  nx::TPictureOptions Picture;
  bool Smooth = false;
  bool Cache = false;
  std::string Screenshot;
  int Frames = 30;
  std::string Model;
};

int Usage() {
  std::fprintf(stderr,
               "usage: nautilex-view [--windowed] [--size WxH] [--native] [--widescreen]\n"
               "                     [--render-scale N] [--smooth] [--cache]\n"
               "                     [--screenshot OUT.png --frames N] MODEL.x\n");
  return 2;
}

bool Number(const char* text, long low, long high, int& out) {
  char* end = nullptr;
  const long n = std::strtol(text, &end, 10);
  if (!end || end == text || *end || n < low || n > high) return false;
  out = static_cast<int>(n);
  return true;
}

bool ParseArgs(int argc, char** argv, TViewArgs& args) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    const bool more = i + 1 < argc;
    if (a == "--windowed") {
      args.Windowed = true;
    } else if (a == "--native") {
      args.Native = true;
    } else if (a == "--widescreen") {
      args.Picture.Widescreen = true;
    } else if (a == "--smooth") {
      args.Smooth = true;
    } else if (a == "--cache") {
      args.Cache = true;
    } else if (a == "--size" && more) {
      const std::string size = argv[++i];
      const size_t x = size.find('x');
      if (x == std::string::npos || !Number(size.substr(0, x).c_str(), 1, 8192, args.Width) ||
          !Number(size.substr(x + 1).c_str(), 1, 8192, args.Height))
        return false;
    } else if (a == "--render-scale" && more) {
      if (!Number(argv[++i], 1, 100, args.Picture.RenderScalePercent)) return false;
    } else if (a == "--screenshot" && more) {
      args.Screenshot = argv[++i];
    } else if (a == "--frames" && more) {
      if (!Number(argv[++i], 1, 1000000, args.Frames)) return false;
    } else if (!a.empty() && a[0] == '-') {
      return false;
    } else if (args.Model.empty()) {
      args.Model = argv[i];
    } else {
      return false;
    }
  }
  return !args.Model.empty();
}

}  // namespace

int main(int argc, char** argv) {
  TViewArgs args;
  if (!ParseArgs(argc, argv, args)) return Usage();
  args.Windowed = args.Windowed || nx::TDisplayOptions::WindowedRequested(argc, argv);

  auto loader = args.Cache ? std::make_shared<nx::TModelLoader>(nx::TModelCache::ForUser())
                           : std::make_shared<nx::TModelLoader>();
  nx::TScene scene(loader);
  auto mesh = scene.CreateMeshBuilder();
  if (!mesh->Load(args.Model)) {
    std::fprintf(stderr, "nautilex-view: cannot load the model \"%s\"\n", args.Model.c_str());
    return 1;
  }

  nx::TDisplayOptions options;
  options.Caption = "Nautilex";
  options.Windowed = args.Windowed;
  options.WindowWidth = args.Width;
  options.WindowHeight = args.Height;
  options.Native = args.Native;
  options.Picture = args.Picture;
  options.VSync = args.Smooth;
  nx::TDisplay display;
  std::string error;
  if (!display.Open(options, error)) {
    std::fprintf(stderr, "nautilex-view: %s\n", error.c_str());
    return 1;
  }

  // The scene: the model at the origin, the camera in front of it (on -z, looking
  // along +z), the sun from above and to the side, fog beyond the model.
  auto root = scene.CreateFrame(nullptr);
  const nx::TBox box = mesh->GetBox();
  const nx::TVector centre = (box.Min + box.Max) * 0.5f;
  const float radius = std::max(0.5f * nx::Modulus(box.Max - box.Min), 0.01f);
  auto model = scene.CreateFrame(root);
  auto pivot = scene.CreateFrame(model);  // centres the model on the turning axis
  pivot->SetPosition(model.get(), -centre.x, -centre.y, -centre.z);
  pivot->AddVisual(mesh);

  auto camera = scene.CreateFrame(root);
  nx::TViewport viewport(camera, display.SurfaceWidth(), display.SurfaceHeight());
  const float distance = radius / viewport.GetField() * 1.4f;
  viewport.SetFront(std::max(0.01f, distance - radius * 4));
  viewport.SetBack(distance + radius * 8);
  camera->SetPosition(root.get(), 0, radius * 0.8f, -distance);  // a little from above
  camera->LookAt(model.get(), root.get(), nx::TLookAtConstraint::NoRoll);

  root->SetSceneBackgroundRGB(0.3f, 0.3f, 0.5f);
  root->SetSceneFogEnable(true);
  root->SetSceneFogColor(nx::TColorRGBA::FromBytes(76, 76, 127));
  root->SetSceneFogMode(nx::TFogMode::Linear);
  root->SetSceneFogParams(distance, distance + radius * 6, 0);
  auto sunFrame = scene.CreateFrame(root);
  sunFrame->SetOrientation(root.get(), {0.3f, -1, 0.3f}, {0, 0, 1});
  sunFrame->AddLight(scene.CreateLightRGB(nx::TLightType::Directional, 0.9f, 0.9f, 0.9f));
  root->AddLight(scene.CreateLightRGB(nx::TLightType::Ambient, 0.2f, 0.25f, 0.3f));

  nx::TDevice device;
  device.SetRenderMode(nx::kRenderModeBlendedTransparency | nx::kRenderModeSortedTransparency);
  device.SetTextureQuality(nx::TTextureQuality::Linear);

  nx::TCairoCanvas canvas(display.SurfaceWidth(), display.SurfaceHeight());
  const std::string caption =
      args.Model + "  (" + std::to_string(mesh->GetFaceCount()) + " faces, " +
      std::to_string(static_cast<int>(std::lround(radius * 2))) + " m across)";

  nx::TSteadyClock clock;
  nx::TDXTimer timer(clock);
  nx::TFramePacer pacer(clock);
  // Without --smooth a frame is drawn at each tick; with it, ticks turn the model
  // 20 times a second and frames are drawn between them as fast as the display
  // refreshes. A screenshot run draws as fast as it can.
  timer.SetInterval(args.Screenshot.empty() ? 50 : 1);
  timer.SetActiveOnly(false);
  pacer.Start(args.Smooth && display.SetVSync(true), display.RefreshRate());
  int tick = 0, frame = 0, shown = 0;
  bool quit = false;
  int status = 0;
  auto drawFrame = [&](float blend) {
    display.Render(*root, viewport, device, blend);
    canvas.SetLayout(display.Layout());
    canvas.BeginFrame();
    canvas.Font.Height = 16;
    canvas.Font.Color = nx::kWhite;
    canvas.TextOut(8, 8, caption);
    const std::string rate = "frames " + std::to_string(frame) + "  ticks " + std::to_string(tick);
    canvas.TextOut(632 - canvas.TextWidth(rate), 8, rate);  // kept to the right edge
    canvas.EndFrame();
    display.CompositeOverlay(canvas.Overlay());
    ++frame;
    if (!args.Screenshot.empty() && frame >= args.Frames) {
      if (!nx::WritePng(args.Screenshot, display.ReadPixels())) {
        std::fprintf(stderr, "nautilex-view: cannot write \"%s\"\n", args.Screenshot.c_str());
        status = 1;
      }
      quit = true;
    }
    display.Flip();
    pacer.FramePresented();
    ++shown;
  };
  timer.OnTimer = [&](nx::TDXTimer&, int) {
    if (args.Smooth) root->MarkTick();
    const float angle = tick * 0.02f;  // radians per tick
    model->SetOrientation(root.get(), {std::sin(angle), 0, std::cos(angle)}, {0, 1, 0});
    ++tick;
    if (args.Smooth)
      pacer.MarkTick(timer.GetInterval());
    else
      drawFrame(1);
  };
  timer.SetEnabled(true);
  while (!quit) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) quit = true;
      if (event.type != SDL_KEYDOWN) continue;
      const SDL_Keycode key = event.key.keysym.sym;
      if (key == SDLK_ESCAPE) quit = true;
      const bool altEnter = (key == SDLK_RETURN || key == SDLK_KP_ENTER) &&
                            (event.key.keysym.mod & KMOD_ALT) && !event.key.repeat;
      if ((key == SDLK_F11 && !event.key.repeat) || altEnter) {
        if (!display.ToggleFullscreen(error))
          std::fprintf(stderr, "nautilex-view: %s\n", error.c_str());
      }
    }
    if (quit) break;
    if (!args.Smooth) {
      timer.RunOnce(display.IsActive());
      continue;
    }
    // Smooth motion: the tick when due, a frame when due, else a sleep until the
    // sooner of the two.
    timer.Idle(display.IsActive());
    if (pacer.FrameDue() && display.CanDraw()) {
      drawFrame(args.Screenshot.empty() ? pacer.Blend() : 0.5f);
      if (shown == 1) display.PrepareShaders();
    }
    const uint64_t next = std::min<uint64_t>(timer.NextTickMs() * 1000, pacer.NextFrameUs());
    clock.SleepUntilUs(next);
  }
  display.Close();
  return status;
}
