#include "battle/shell/SdlPlatform.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <future>
#include <sstream>
#include <utility>

#include "media/model/ModelCache.h"
#include "media/model/ModelLoader.h"
#include "media/render/PngWriter.h"
#include "media/session/TraceWriter.h"
#include "media/sound/NullSoundDevice.h"
#include "media/sound/SoundDevice.h"

// The sound device the battle is given from the start, sounding from Start on: until
// then it is the silent device, and what was asked of it stays there.
class TSdlPlatform::TLateSound : public nx::TSoundDevice {
 public:
  void Start() {
    if (!real_) real_ = nx::CreateSoundDevice(silent_.Format());
  }
  void SetPrimaryFormat(const nx::TPcmFormat& format) override { Now().SetPrimaryFormat(format); }
  void SetCollection(std::vector<nx::TWaveCollectionItem> items) override {
    Now().SetCollection(std::move(items));
  }
  int Count() const override { return Now().Count(); }
  void Play(int index) override { Now().Play(index); }
  void Stop(int index) override { Now().Stop(index); }
  void SetVolume(int index, int hundredths_db) override { Now().SetVolume(index, hundredths_db); }
  int Volume(int index) const override { return Now().Volume(index); }
  void SetPan(int index, int hundredths_db) override { Now().SetPan(index, hundredths_db); }
  int Pan(int index) const override { return Now().Pan(index); }
  bool IsPlaying(int index) const override { return Now().IsPlaying(index); }

 private:
  nx::TSoundDevice& Now() { return real_ ? *real_ : static_cast<nx::TSoundDevice&>(silent_); }
  const nx::TSoundDevice& Now() const {
    return real_ ? *real_ : static_cast<const nx::TSoundDevice&>(silent_);
  }

  nx::TNullSoundDevice silent_;
  std::unique_ptr<nx::TSoundDevice> real_;
};

TSdlPlatform::TSdlPlatform()
    : sound_(std::make_unique<TLateSound>()),
      loader_(std::make_shared<nx::TModelLoader>(nx::TModelCache::ForUser())),
      trace_(nx::TTraceWriter::FromEnvironment()) {
  timer_.SetActiveOnly(true);
  timer_.SetMaxLag(10);
  timer_.SetEnabled(false);
  if (const char* prefix = std::getenv("NAUTILEX_SCREENSHOT")) screenshotPrefix_ = prefix;
  if (const char* frames = std::getenv("NAUTILEX_SCREENSHOT_FRAMES")) {
    std::stringstream list(frames);
    std::string item;
    while (std::getline(list, item, ','))
      if (long n = std::strtol(item.c_str(), nullptr, 10); n > 0) screenshotFrames_.insert(n);
  }
  loop_.OnFrame = [this](float blend) { PresentFrame(blend); };
}

TSdlPlatform::~TSdlPlatform() {
  root_.reset();
  canvas_.reset();
  display_.Close();
}

void TSdlPlatform::Trace(const std::string& text) {
  if (trace_) trace_->Line("display " + text);
}

void TSdlPlatform::Prefetch(const std::vector<std::filesystem::path>& models) {
  loader_->Prefetch(models);
}

std::shared_ptr<nx::TSceneLoader> TSdlPlatform::SceneLoader() { return loader_; }

bool TSdlPlatform::Open(const TShow& show, std::string& error) {
  show_ = show;
  nx::TDisplayOptions options;
  options.Caption = "Nautilex";
  options.Windowed = show.Windowed;
  options.WindowWidth = show.WindowWidth;
  options.WindowHeight = show.WindowHeight;
  options.Native = true;
  options.Picture = show.Picture.Picture();
  // Frames at the display's refresh with smooth motion; else the frame timer paces them.
  options.VSync = show.Picture.SmoothMotion;
  if (selected_ >= 0 && selected_ < int(drivers_.size()))
    options.DisplayIndex = drivers_[selected_].DisplayIndex;
  // The overlay's fonts are set up on a thread of their own while the window and its
  // OpenGL driver are made; the canvas is used on this thread only once it is made.
  auto canvas =
      std::async(std::launch::async, [] { return std::make_unique<nx::TCairoCanvas>(640, 480); });
  if (!display_.Open(options, error)) return false;
  try {
    canvas_ = canvas.get();
  } catch (const std::exception& failure) {
    error = std::string("cannot set up the overlay: ") + failure.what();
    display_.Close();
    return false;
  }
  canvas_->SetLayout(display_.Layout());
  overlayChanged_.clear();
  overlayAllChanged_ = true;
  const bool waits = show.Picture.SmoothMotion && display_.SetVSync(true);
  pacer_.Start(waits, display_.RefreshRate());
  const nx::TPictureLayout& layout = display_.Layout();
  char line[200];
  std::snprintf(line, sizeof line,
                "picture %dx%d in window %dx%d scale=%.3f widen=%.1f render=%dx%d smooth=%d "
                "vsync=%d refresh=%d",
                layout.Width, layout.Height, layout.WindowWidth, layout.WindowHeight, layout.Scale,
                layout.Widen, layout.RenderWidth, layout.RenderHeight, SmoothMotion() ? 1 : 0,
                waits ? 1 : 0, display_.RefreshRate());
  Trace(line);
  return true;
}

void TSdlPlatform::StartSound() {
  const uint64_t start = clock_.NowUs();
  sound_->Start();
  Trace("sound started in " + std::to_string((clock_.NowUs() - start) / 1000) + " ms");
}

nx::TSoundDevice& TSdlPlatform::Sound() { return *sound_; }

std::vector<int> TSdlPlatform::TakePostedKeys() { return std::exchange(posted_, {}); }

std::vector<std::string> TSdlPlatform::DriverNames() {
  drivers_ = nx::EnumerateDisplayDrivers();
  std::vector<std::string> names;
  for (const auto& driver : drivers_) names.push_back(driver.Name);
  return names;
}

void TSdlPlatform::SelectDriver(int index) { selected_ = index; }

std::string TSdlPlatform::DriverName() {
  if (selected_ < 0 || selected_ >= int(drivers_.size())) return "display(nil)";
  const nx::TDriverId& id = drivers_[selected_].Id;
  bool null = true;
  for (uint8_t byte : id) null = null && byte == 0;
  return null ? "display(nil)" : drivers_[selected_].Name;
}

bool TSdlPlatform::CanDraw() { return display_.IsOpen() && display_.CanDraw() && canvas_; }

void TSdlPlatform::KeepScene(nx::TFrame& root, nx::TViewport& viewport, const nx::TDevice& device) {
  // The scene's root is held while frames are drawn from it; a root not owned by a
  // scene (none of the game's) is only pointed at.
  root_ = root.weak_from_this().lock();
  if (!root_) root_ = std::shared_ptr<nx::TFrame>(std::shared_ptr<nx::TFrame>(), &root);
  viewport_ = &viewport;
  device_ = &device;
}

void TSdlPlatform::ForgetScene() {
  root_.reset();
  viewport_ = nullptr;
  device_ = nullptr;
}

void TSdlPlatform::PresentSceneSetUp(nx::TFrame& root, nx::TViewport& viewport,
                                     const nx::TDevice& device) {
  if (!CanDraw()) return;
  KeepScene(root, viewport, device);
  display_.Render(root, viewport, device);
  display_.Flip();
  ++shown_;
  Trace("first-frame");
}

void TSdlPlatform::PrepareIdle() {
  if (!CanDraw()) return;
  display_.PrepareShaders();
  // The overlay's blending is set up and its image uploaded (all clear) now rather
  // than in the first tick; nothing is blended while the overlay is clear.
  canvas_->SetLayout(display_.Layout());
  display_.CompositeOverlay(canvas_->Overlay());
  overlayChanged_.clear();
  overlayAllChanged_ = false;
}

void TSdlPlatform::RestartFrameTimer() {
  if (!timer_.GetEnabled()) return;
  timer_.SetEnabled(false);
  timer_.SetEnabled(true);
}

void TSdlPlatform::RenderScene(nx::TFrame& root, nx::TViewport& viewport,
                               const nx::TDevice& device) {
  KeepScene(root, viewport, device);
  if (SmoothMotion()) {
    // Drawn by the frames to come; the console projects and picks in the picture as
    // they show it.
    viewport.Place(display_.Layout());
    return;
  }
  display_.Render(root, viewport, device);
}

nx::TCanvas& TSdlPlatform::BeginOverlay() {
  // The overlay is drawn at the picture's own scale (its layout follows the window).
  canvas_->SetLayout(display_.Layout());
  canvas_->Anchor = nx::TAnchor::Auto;
  canvas_->BeginFrame();
  return *canvas_;
}

void TSdlPlatform::FlipOverlay() {
  canvas_->EndFrame();
  const nx::TOverlayImage overlay = canvas_->Overlay();
  overlayAllChanged_ = overlayAllChanged_ || overlay.AllDirty;
  overlayChanged_.insert(overlayChanged_.end(), overlay.DirtyRects.begin(),
                         overlay.DirtyRects.end());
  ++pictures_;
  if (!screenshotPrefix_.empty() && screenshotFrames_.count(pictures_)) shotPending_ = pictures_;
  if (!SmoothMotion()) Show();
}

void TSdlPlatform::PresentFrame(float blend) {
  if (!root_ || !viewport_ || !device_ || !CanDraw()) return;
  display_.Render(*root_, *viewport_, *device_, blend);
  Show();
}

void TSdlPlatform::Show() {
  nx::TOverlayImage overlay = canvas_->Overlay();
  overlay.AllDirty = overlayAllChanged_;
  overlay.DirtyRects = std::move(overlayChanged_);
  overlayChanged_.clear();
  overlayAllChanged_ = false;
  display_.CompositeOverlay(overlay);
  if (capture_ || shotPending_) captured_ = display_.ReadPixels();
  if (shotPending_) {
    nx::WritePng(screenshotPrefix_ + "-" + std::to_string(shotPending_) + ".png", captured_);
    shotPending_ = 0;
  }
  display_.Flip();
  ++shown_;
  ++secondShown_;
  // Once a second: how many frames were shown for how many ticks.
  const uint64_t now = clock_.NowMs();
  if (secondStartMs_ == 0) secondStartMs_ = now;
  if (now - secondStartMs_ >= 1000) {
    Trace("frames=" + std::to_string(secondShown_) + " ticks=" + std::to_string(secondTicks_) +
          " in " + std::to_string(now - secondStartMs_) + " ms");
    secondStartMs_ = now;
    secondShown_ = secondTicks_ = 0;
  }
}

void TSdlPlatform::BeginTick(nx::TFrame& root) {
  ++ticks_;
  ++secondTicks_;
  if (!SmoothMotion()) return;
  // The poses of now are where the frames to come start from.
  root.MarkTick();
  pacer_.MarkTick(timer_.GetInterval());
}

void TSdlPlatform::RunSmoothOnce() { loop_.RunOnce(display_.IsActive(), CanDraw()); }

void TSdlPlatform::ToggleFullscreen() {
  std::string error;
  if (!display_.ToggleFullscreen(error)) {
    std::fprintf(stderr, "Abyssrun: %s\n", error.c_str());
    Trace("full-screen refused: " + error);
    return;
  }
  Trace(display_.IsFullscreen() ? "full-screen on" : "full-screen off");
}

void TSdlPlatform::ShowCursor(bool shown) {
  if (display_.IsOpen()) display_.ShowCursor(shown);
}

void TSdlPlatform::SetFrameInterval(int milliseconds) {
  timer_.SetInterval(static_cast<uint32_t>(milliseconds));
}

void TSdlPlatform::EnableFrameTimer(bool on) { timer_.SetEnabled(on); }

uint64_t TSdlPlatform::WallClockSeed() {
  return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

int32_t TSdlPlatform::CurrentSecond() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  return parts.tm_sec % 60;
}
