// nautilex-view [--windowed] [--screenshot OUT.png --frames N] MODEL.x
//
// Shows one model lit by a sun and an ambient light, in fog, slowly turning, with
// a line of overlay text. With --screenshot it renders N frames (30 by default),
// saves the last one (3D and overlay) as a PNG and exits. Esc or closing the window
// ends it otherwise.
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
#include "media/model/ModelLoader.h"
#include "media/render/PngWriter.h"
#include "media/scene/Scene.h"

namespace {

struct TViewArgs {
  bool Windowed = false;
  std::string Screenshot;
  int Frames = 30;
  std::string Model;
};

int Usage() {
  std::fprintf(stderr,
               "usage: nautilex-view [--windowed] [--screenshot OUT.png --frames N] MODEL.x\n");
  return 2;
}

bool ParseArgs(int argc, char** argv, TViewArgs& args) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--windowed") {
      args.Windowed = true;
    } else if (a == "--screenshot" && i + 1 < argc) {
      args.Screenshot = argv[++i];
    } else if (a == "--frames" && i + 1 < argc) {
      char* end = nullptr;
      const long n = std::strtol(argv[++i], &end, 10);
      if (!end || *end || n < 1 || n > 1000000) return false;
      args.Frames = static_cast<int>(n);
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

nx::TOverlayImage OverlayOf(const nx::TCairoCanvas& canvas) {
  nx::TOverlayImage overlay;
  overlay.Pixels = canvas.Data();
  overlay.Width = canvas.Width();
  overlay.Height = canvas.Height();
  overlay.Stride = canvas.Stride();
  for (const auto& r : canvas.DirtyRects()) overlay.DirtyRects.push_back({r.X1, r.Y1, r.X2, r.Y2});
  return overlay;
}

}  // namespace

int main(int argc, char** argv) {
  TViewArgs args;
  if (!ParseArgs(argc, argv, args)) return Usage();
  args.Windowed = args.Windowed || nx::TDisplayOptions::WindowedRequested(argc, argv);

  auto loader = std::make_shared<nx::TModelLoader>();
  nx::TScene scene(loader);
  auto mesh = scene.CreateMeshBuilder();
  if (!mesh->Load(args.Model)) {
    std::fprintf(stderr, "nautilex-view: cannot load the model \"%s\"\n", args.Model.c_str());
    return 1;
  }

  nx::TDisplayOptions options;
  options.Caption = "Nautilex";
  options.Windowed = args.Windowed;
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
  timer.SetInterval(args.Screenshot.empty() ? 50 : 1);
  timer.SetActiveOnly(false);
  int frame = 0;
  bool quit = false;
  int status = 0;
  timer.OnTimer = [&](nx::TDXTimer&, int) {
    const float angle = frame * 0.02f;  // radians per frame
    model->SetOrientation(root.get(), {std::sin(angle), 0, std::cos(angle)}, {0, 1, 0});
    display.Render(*root, viewport, device);
    canvas.BeginFrame();
    canvas.Font.Height = 16;
    canvas.Font.Color = nx::kWhite;
    canvas.TextOut(8, 8, caption);
    canvas.EndFrame();
    display.CompositeOverlay(OverlayOf(canvas));
    ++frame;
    if (!args.Screenshot.empty() && frame >= args.Frames) {
      if (!nx::WritePng(args.Screenshot, display.ReadPixels())) {
        std::fprintf(stderr, "nautilex-view: cannot write \"%s\"\n", args.Screenshot.c_str());
        status = 1;
      }
      quit = true;
    }
    display.Flip();
  };
  timer.SetEnabled(true);
  while (!quit) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) quit = true;
      if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) quit = true;
    }
    if (!quit) timer.RunOnce(display.IsActive());
  }
  display.Close();
  return status;
}
