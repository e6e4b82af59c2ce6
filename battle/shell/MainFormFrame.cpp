// The battle window's frame: the clock, the flash, the tick's rules (StepWorld: state
// broadcast, the key record, the world update, the console's sensing), then its picture
// (camera, render, overlays with the outcome banner and end rules, flip); the debug and
// status lines, the launch error and the credits roll.
#include <cstdio>
#include <sstream>

#include "battle/boats/Submarine.h"
#include "battle/boats/Torpedo.h"
#include "battle/environment/SeaBottom.h"
#include "battle/shell/MainForm.h"
#include "battle/shell/NetState.h"
#include "battle/shell/ReplayedBattle.h"
#include "battle/shell/SceneFlash.h"
#include "battle/texts/ShellTexts.h"
#include "common/files/FileLookup.h"
#include "media/canvas/Canvas.h"
#include "media/scene/Device.h"
#include "media/scene/Frame.h"
#include "media/scene/Light.h"
#include "media/scene/Viewport.h"
#include "media/session/TraceWriter.h"

namespace {

void UseFont(nx::TCanvas& canvas, nx::TColor color, int points, bool bold) {
  canvas.Font.Name = "Centry";
  canvas.Font.Color = color;
  canvas.Font.SetSize(points);
  canvas.Font.Bold = bold;
  canvas.Font.Italic = false;
  canvas.Brush.Style = nx::TBrushStyle::Clear;
}

}  // namespace

void TMainForm::DXTimerTimer() {
  if (!sea_) return;
  if (HeldByAddition()) {
    DrawHeldFrame();
    return;
  }
  // A replay paces itself: none, one or several ticks this frame.
  if (replay_) {
    replay_->Frame(*this);
    return;
  }
  RunTick(nullptr, true);
}

namespace {
// Puts the sea's sound hook back when the tick is over.
struct TSoundHookKept {
  TWorldHooks& hooks;
  ISoundHook* kept;
  ~TSoundHookKept() { hooks.Sound = kept; }
};
}  // namespace

void TMainForm::RunTick(const nx::TTickInput* replayed, bool picture) {
  if (!sea_) return;
  sea_->FrameCounter += 1;
  tickRate_ = replayed ? replayed->Rate : Rate();
  sea_->FramesPerSecond = tickRate_;
  if (tap_) tap_->Rate(tickRate_);
  const bool worldRuns = replayed ? !replayed->Skipped : platform_.CanDraw();
  if (!worldRuns) {
    for (const auto& addition : additions_) addition->FrameNotDrawn(*this);
    if (replayed && picture) DrawPicture();
    return;
  }
  picture = picture && platform_.CanDraw();
  // A tick that is not shown makes no sound either (a replay's jump).
  TSoundHookKept soundKept{sea_->Hooks, sea_->Hooks.Sound};
  if (!picture) sea_->Hooks.Sound = &NullSound();
  sounding_ = picture;
  const int32_t frame = sea_->FrameCounter;
  platform_.BeginTick(*root_);
  if (picture) viewport_->ForceUpdate(0, 0, platform_.SurfaceWidth(), platform_.SurfaceHeight());
  FlashScene();
  StepWorld(replayed);
  nx::TCanvas* canvas = nullptr;
  if (picture) {
    // The picture of the tick: camera, scene, overlays, flip.
    if (camera_) camera_->UpdateView();
    platform_.RenderScene(*root_, *viewport_, *device_);
    canvas = &platform_.BeginOverlay();
  }
  DrawOverlays(canvas, frame, true);
  if (picture) {
    platform_.FlipOverlay();
    if (!firstFrameTraced_) {
      firstFrameTraced_ = true;
      Trace("phase first-frame");
    }
  }
  sounding_ = false;

  if (RunMode == TRunMode::NetworkHost && (frame % 10) * tickRate_ == 0)
    network_->SendSyncRequest();
  if (frame % std::max<int32_t>(tickRate_, 1) == 0) TraceSecond();
  for (const auto& addition : additions_) addition->TickDone(*this);
}

void TMainForm::DrawPicture() {
  if (!sea_ || !platform_.CanDraw()) return;
  viewport_->ForceUpdate(0, 0, platform_.SurfaceWidth(), platform_.SurfaceHeight());
  if (camera_) camera_->UpdateView();
  platform_.RenderScene(*root_, *viewport_, *device_);
  nx::TCanvas& canvas = platform_.BeginOverlay();
  DrawOverlays(&canvas, sea_->FrameCounter, false);
  platform_.FlipOverlay();
}

void TMainForm::DrawHeldFrame() {
  // The world stands still: the scene as it is and the additions' top layer only, so
  // no rule of the overlay (outcome counters, alarms) runs while held.
  if (!platform_.CanDraw()) return;
  viewport_->ForceUpdate(0, 0, platform_.SurfaceWidth(), platform_.SurfaceHeight());
  if (camera_) camera_->UpdateView();
  platform_.RenderScene(*root_, *viewport_, *device_);
  nx::TCanvas& canvas = platform_.BeginOverlay();
  try {
    for (const auto& addition : additions_) addition->DrawTop(*this, canvas);
  } catch (const std::exception& error) {
    Trace(std::string("overlay error ") + error.what());
  }
  platform_.FlipOverlay();
}

void TMainForm::StepWorld(const nx::TTickInput* replayed) {
  if (OwnBoat && EnemyBoat && OwnBoat->Loaded && EnemyBoat->Loaded) network_->SendWorldState();
  // The keys of this tick, read once: the commanded boat reads them in its update. A
  // replay's are the recorded ones, as the world got them.
  TKeyState keys;
  if (replayed) {
    keys = TKeyState(replayed->Keys[0]);
  } else {
    keys = platform_.SampleKeys();
    for (const auto& addition : additions_) addition->KeysOfTick(*this, keys);
  }
  if (tap_) tap_->Keys(keys);
  keys_.SetKeys(keys);
  sea_->UpdateWorld();
  if (console_) console_->Sense();
}

void TMainForm::DrawOverlays(nx::TCanvas* canvas, int32_t frame, bool rules) {
  // Each drawing on its own guard: what fails to draw is left out, and no rule after it.
  const auto draw = [&](const auto& paint) {
    if (!canvas) return;
    try {
      paint(*canvas);
    } catch (const std::exception& error) {
      Trace(std::string("overlay error ") + error.what());
    }
  };
  draw([](nx::TCanvas& c) { UseFont(c, nx::kWhite, 12, false); });
  if (RunMode == TRunMode::Credits) {
    draw([&](nx::TCanvas& c) {
      if (!creditsLoaded_) {
        credits_.SetText(LoadCreditsText());
        creditsLoaded_ = true;
        Trace("phase credits");
      }
      credits_.Step(c, "Century");
      DrawErrors(c);
    });
    return;
  }
  draw([&](nx::TCanvas& c) { DrawDebugInfo(c); });
  if (console_) {
    draw([&](nx::TCanvas& c) {
      UseFont(c, nx::kWhite, 12, false);
      console_->Draw(c, frame);
      if (RunMode == TRunMode::SubmarineView) console_->DrawDataPage(c);
    });
  }
  for (const auto& addition : additions_)
    draw([&](nx::TCanvas& c) { addition->DrawOverlay(*this, c); });
  // The outcome's rules (the end sound, the banner's blink, the end of the match) run
  // here, after the console, as the frame has always run them.
  if (rules) LastBanner = OutcomeRules();
  draw([&](nx::TCanvas& c) { DrawBanner(c, LastBanner); });
  switch (RunMode) {
    case TRunMode::NoLauncher:
      draw([&](nx::TCanvas& c) { LaunchError(c); });
      break;
    case TRunMode::SinglePlay:
    case TRunMode::SubmarineView:
      if (rules) SinglePlayEnd();
      break;
    case TRunMode::NetworkClient:
    case TRunMode::NetworkHost:
      draw([&](nx::TCanvas& c) { NetworkStatus(c); });
      if (rules) NetworkEnd();
      break;
    default:
      break;
  }
  draw([&](nx::TCanvas& c) { DrawErrors(c); });
  for (const auto& addition : additions_)
    draw([&](nx::TCanvas& c) { addition->DrawTop(*this, c); });
}

void TMainForm::FlashScene() {
  TSubmarine* shown = console_ ? console_->submarine : nullptr;
  const int32_t shock = shown ? shown->ShockTimer : 0;
  const TFlashLook look = FlashLook(shock, sea_->ExplosionCountdown);
  switch (look) {
    case TFlashLook::Unchanged:
      break;
    case TFlashLook::Normal:
      root_->SetSceneBackgroundRGB(0.3f, 0.3f, 0.5f);
      ambientLight_->SetColorRGB(float(AmbientColor[0]), float(AmbientColor[1]),
                                 float(AmbientColor[2]));
      break;
    case TFlashLook::Red:
      root_->SetSceneBackgroundRGB(1, 0, 0);
      ambientLight_->SetColorRGB(1, 0, 0);
      break;
    case TFlashLook::White:
      ambientLight_->SetColorRGB(1, 1, 1);
      break;
  }
}

void TMainForm::DrawDebugInfo(nx::TCanvas& canvas) {
  char line[160];
  const int fps = platform_.MeasuredRate();
  if (!DebugMode) {
    std::snprintf(line, sizeof line, "FPS:%d", fps);
    canvas.TextOut(580, 0, line);
    return;
  }
  if (IsSinglePlayRun(RunMode) && OwnBoat && EnemyBoat) {
    std::snprintf(line, sizeof line, "FPS:%d %d (%.2f,%.2f)", fps, int(sea_->World.Count()),
                  double(OwnBoat->Position.x), double(OwnBoat->Position.z));
    canvas.TextOut(460, 0, line);
    std::snprintf(line, sizeof line, "Enemy:%.2f", double(EnemyBoat->Hull));
    canvas.TextOut(500, 20, line);
    canvas.TextOut(500, 40, "[" + platform_.DriverName() + "]");
  } else if (IsNetworkRun(RunMode) && OwnBoat && EnemyBoat) {
    std::snprintf(line, sizeof line, "FPS:%d %d %d", fps, network_->FrameLag(), sea_->FrameCounter);
    canvas.TextOut(500, 0, line);
    std::snprintf(line, sizeof line, "SelfID:%d", OwnBoat->NetId);
    canvas.TextOut(500, 20, line);
    std::snprintf(line, sizeof line, "Enm ID:%d", EnemyBoat->NetId);
    canvas.TextOut(500, 40, line);
  }
}

TBanner TMainForm::OutcomeRules() {
  if (!EndOfMatchRules) return TBanner::None;
  auto* first = sea_->World.Count() > 0 && sea_->World.Object(0)->IsSubmarine()
                    ? static_cast<TSubmarine*>(sea_->World.Object(0))
                    : nullptr;
  auto* second = sea_->World.Count() > 1 && sea_->World.Object(1)->IsSubmarine()
                     ? static_cast<TSubmarine*>(sea_->World.Object(1))
                     : nullptr;
  if (first == nullptr || second == nullptr) return TBanner::None;
  TOutcomeFrame frame;
  frame.Frame = sea_->FrameCounter;
  frame.Rate = tickRate_;
  frame.CommandedHull = first->Hull;
  frame.EnemyHull = second->Hull;
  frame.EnemyDistance = second->Distance;
  frame.AlwaysWin = sea_->AlwaysWin;
  for (size_t i = 2; i < sea_->World.Count() && !frame.EnemyTorpedoRunning; ++i) {
    TMoveobj* object = sea_->World.Object(i);
    if (object && object->IsTorpedo() && static_cast<TTorpedo*>(object)->Owner != OwnBoat)
      frame.EnemyTorpedoRunning = true;
  }
  const TOutcomeEffects effects = Outcome.Evaluate(frame);
  if (sounding_ && effects.DistantExplosion && sound_)
    sound_->DistantExplosion(frame.EnemyDistance);
  if (sounding_ && effects.NearExplosion && sound_) sound_->NearExplosion();
  if (effects.ShakeCommandedBoat) first->ShockTimer = 100;
  if ((effects.DistantExplosion || effects.NearExplosion) && !outcomeTraced_) {
    outcomeTraced_ = true;
    Trace(effects.DistantExplosion ? "phase ending side=win" : "phase ending side=lose");
  }
  return effects.Banner;
}

void TMainForm::DrawBanner(nx::TCanvas& canvas, TBanner banner) {
  if (banner == TBanner::None) return;
  UseFont(canvas, banner == TBanner::Win ? nx::kBlue : nx::kRed, 25, true);
  canvas.TextOut(230, 200, Say(banner == TBanner::Win ? texts::kYouWin : texts::kYouLose));
}

void TMainForm::SinglePlayEnd() {
  const TEndDecision decision = Outcome.SinglePlayEnd(tickRate_, StageNumber);
  if (decision.EndMatch) EndMatch();
  if (decision.RollCredits) {
    RunMode = TRunMode::Credits;
    SwitchBoat();
  }
}

void TMainForm::NetworkStatus(nx::TCanvas& canvas) {
  UseFont(canvas, nx::kYellow, 12, false);
  canvas.Font.Height = 15;
  const std::string text = NetStateText(NetState, network_->FrameLag());
  if (!text.empty()) canvas.TextOut(500, 465, text);
}

void TMainForm::NetworkEnd() {
  if (NetState == TNetState::Connected && network_->Synced()) NetState = TNetState::Synchronised;
  if (Outcome.NetworkEnd(tickRate_).EndMatch) EndMatch();
}

void TMainForm::LaunchError(nx::TCanvas& canvas) {
  if (!launchErrorTraced_) {
    launchErrorTraced_ = true;
    Trace("phase launch-error");
  }
  UseFont(canvas, nx::kRed, 18, true);
  if (sea_->FrameCounter % 20 < 10)
    canvas.TextOut(50, 240, Say(texts::kNotLaunched));
  else
    canvas.TextOut(200, 240, Say(texts::kHitShiftEsc));
}

void TMainForm::DrawErrors(nx::TCanvas& canvas) {
  const int64_t now = platform_.NowMilliseconds();
  std::erase_if(errors_, [now](const auto& error) { return error.second < now; });
  int y = 440;
  UseFont(canvas, nx::kWhite, 10, false);
  canvas.Brush.Style = nx::TBrushStyle::Solid;
  canvas.Brush.Color = nx::kRed;
  for (auto it = errors_.rbegin(); it != errors_.rend() && y > 300; ++it, y -= 18)
    canvas.TextOut(5, y, " " + it->first + " ");
  canvas.Brush.Style = nx::TBrushStyle::Clear;
}

void TMainForm::TraceSecond() {
  if (!trace_ || !trace_->IsOpen() || !OwnBoat) return;
  char line[256];
  std::snprintf(line, sizeof line,
                "own frame=%d loaded=%d x=%.1f z=%.1f depth=%.1f speed=%.1f power=%d dive=%d "
                "heading=%.1f hull=%.1f",
                sea_->FrameCounter, OwnBoat->Loaded ? 1 : 0, double(OwnBoat->Position.x),
                double(OwnBoat->Position.z), double(OwnBoat->Position.y), double(OwnBoat->SpeedKmh),
                OwnBoat->Power, OwnBoat->DiveCommand, double(OwnBoat->Heading),
                double(OwnBoat->Hull));
  Trace(line);
}

std::vector<std::string> TMainForm::LoadCreditsText() {
  // The data folder may carry its own credits text (a regular file of 1 MB at most);
  // else the built-in one.
  std::string text;
  if (nx::ReadWholeFile(ReadDataFolder() + "/Credits.txt", text, 1u << 20)) {
    std::vector<std::string> lines;
    std::istringstream file(text);
    std::string line;
    while (lines.size() < 2000 && std::getline(file, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line.substr(0, 200));
    }
    if (!lines.empty()) return lines;
  }
  return DefaultCreditsText();
}
