#include "battle/shell/SdlPlatform.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <utility>

#include "media/model/ModelLoader.h"
#include "media/render/PngWriter.h"
#include "media/sound/SoundDevice.h"

TSdlPlatform::TSdlPlatform() {
  loader_ = std::make_shared<nx::TModelLoader>();
  sound_ = nx::CreateSoundDevice();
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
}

TSdlPlatform::~TSdlPlatform() {
  canvas_.reset();
  display_.Close();
}

bool TSdlPlatform::Open(bool windowed, std::string& error) {
  nx::TDisplayOptions options;
  options.Caption = "Nautilex";
  options.Windowed = windowed;
  if (selected_ >= 0 && selected_ < int(drivers_.size()))
    options.DisplayIndex = drivers_[selected_].DisplayIndex;
  if (!display_.Open(options, error)) return false;
  canvas_ = std::make_unique<nx::TCairoCanvas>(640, 480);
  overlayLost_ = true;
  return true;
}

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

void TSdlPlatform::RenderScene(nx::TFrame& root, nx::TViewport& viewport,
                               const nx::TDevice& device) {
  display_.Render(root, viewport, device);
}

nx::TCanvas& TSdlPlatform::BeginOverlay() {
  canvas_->BeginFrame();
  return *canvas_;
}

void TSdlPlatform::FlipOverlay() {
  canvas_->EndFrame();
  nx::TOverlayImage overlay;
  overlay.Pixels = canvas_->Data();
  overlay.Width = canvas_->Width();
  overlay.Height = canvas_->Height();
  overlay.Stride = canvas_->Stride();
  overlay.AllDirty = overlayLost_;
  overlayLost_ = false;
  for (const auto& r : canvas_->DirtyRects())
    overlay.DirtyRects.push_back({r.X1, r.Y1, r.X2, r.Y2});
  display_.CompositeOverlay(overlay);
  ++frames_;
  if (!screenshotPrefix_.empty() && screenshotFrames_.count(frames_))
    nx::WritePng(screenshotPrefix_ + "-" + std::to_string(frames_) + ".png", display_.ReadPixels());
  display_.Flip();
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
