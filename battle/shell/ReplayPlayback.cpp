#include "battle/shell/ReplayPlayback.h"

#include <cstdio>
#include <string>

#include "battle/boats/Submarine.h"
#include "battle/environment/SeaBottom.h"
#include "battle/replay/ReplaySummary.h"
#include "battle/shell/MainForm.h"
#include "battle/shell/ReplayedBattle.h"
#include "battle/texts/ReplayTexts.h"
#include "media/canvas/Canvas.h"

namespace {

std::string Clock(int64_t ticks, int64_t perSecond) {
  const int64_t seconds = ticks / (perSecond > 0 ? perSecond : 20);
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                static_cast<long long>(seconds % 60));
  return text;
}

const char* SpeedName(int speed) {
  static const char* const kNames[] = {"1/4x", "1/2x", "1x", "2x", "4x", "8x"};
  return kNames[speed >= 0 && speed < 6 ? speed : 2];
}

TMoveobj* ObjectWithId(TSeaBottom* sea, int32_t id) {
  if (!sea || id == 0) return nullptr;
  for (size_t i = 0; i < sea->World.Count(); ++i)
    if (TMoveobj* object = sea->World.Object(i); object && object->NetId == id) return object;
  return nullptr;
}

// A boat as the viewer reads it: its side and its ship.
std::string BoatName(const TMoveobj* object, const nx::TReplayHeader& header) {
  if (!object) return "-";
  if (!object->IsSubmarine()) {
    char text[64];
    std::snprintf(text, sizeof text, Say(texts::kReplayWeapon), object->NetId);
    return text;
  }
  const bool p1 = object->NetId == 1000;
  const nx::TReplayValue* ship = header.Setting(p1 ? "P1" : "P2");
  return std::string(p1 ? "P1 " : "P2 ") +
         (ship && ship->Type == nx::TReplayValue::TType::String ? nx::ShipName(ship->Text) : "");
}

}  // namespace

TReplayPlayback::TReplayPlayback(TMainForm& form) : form_(form), replay_(*form.Replay()) {
  replay_.Restarted = [this](TMainForm& again) { RestoreView(again); };
}

TReplayPlayback::~TReplayPlayback() { replay_.Restarted = nullptr; }

bool TReplayPlayback::WindowKey(TMainForm& form, int key, TKeyModifiers modifiers) {
  if (modifiers.Alt) {
    if (key == nx::VK_LEFT || key == nx::VK_RIGHT || key == nx::VK_UP || key == nx::VK_DOWN) {
      CameraKey(form, key);
      return true;
    }
    return false;
  }
  if (modifiers.Ctrl || modifiers.Shift) return false;  // Shift+Esc stays the way out
  switch (key) {
    case nx::VK_SPACE:
      replay_.Paused = !replay_.Paused;
      return true;
    case nx::VK_LEFT:
      Jump(form, -30);
      return true;
    case nx::VK_RIGHT:
      Jump(form, 30);
      return true;
    case nx::VK_UP:
    case nx::VK_ADD:
      if (replay_.Speed + 1 < static_cast<int>(TReplayedBattle::kSpeeds.size())) ++replay_.Speed;
      return true;
    case nx::VK_DOWN:
    case nx::VK_SUBTRACT:
      if (replay_.Speed > 0) --replay_.Speed;
      return true;
    case nx::VK_HOME:
      Jump(form, -replay_.TicksRun());  // far enough back for any battle
      return true;
    case nx::VK_PRIOR:
    case nx::VK_NEXT:
      CameraKey(form, key);
      return true;
    case nx::VK_TAB:
      FollowNext(form);
      return true;
    case nx::VK_BACK:
      followedId_ = 0;
      form.FreeCamera();
      if (form.CameraWork() && form.Console() && form.Console()->submarine)
        form.CameraWork()->Follow(form.Console()->submarine);
      return true;
    case 'C':
      ShowOtherBoat(form);
      return true;
    case 'H':
      keysShown_ = !keysShown_;
      return true;
    default:
      return false;
  }
}

void TReplayPlayback::CameraKey(TMainForm& form, int key) {
  TCameraWork* camera = form.CameraWork();
  if (!camera) return;
  form.FreeCamera();
  switch (key) {
    case nx::VK_LEFT:
      camera->RotateLeft();
      break;
    case nx::VK_RIGHT:
      camera->RotateRight();
      break;
    case nx::VK_UP:
      camera->TiltUp();
      break;
    case nx::VK_DOWN:
      camera->TiltDown();
      break;
    case nx::VK_PRIOR:
      camera->ZoomIn();
      break;
    case nx::VK_NEXT:
      camera->ZoomOut();
      break;
    default:
      break;
  }
}

void TReplayPlayback::Jump(TMainForm& form, int64_t seconds) {
  if (TCameraWork* camera = form.CameraWork()) {
    view_ = {camera->Yaw, camera->Elevation, camera->ViewDistance, form.CameraFree()};
  }
  replay_.Jump(form, seconds);
}

void TReplayPlayback::RestoreView(TMainForm& form) {
  // The world was made anew: the viewer's choices come back, by the objects' names.
  if (auto* boat = dynamic_cast<TSubmarine*>(ObjectWithId(form.Sea(), shownId_)))
    form.ShowBoat(boat);
  TCameraWork* camera = form.CameraWork();
  if (!camera || !view_.Kept) return;
  if (TMoveobj* followed = ObjectWithId(form.Sea(), followedId_)) camera->Follow(followed);
  camera->SetYaw(view_.Yaw);
  camera->SetElevation(view_.Elevation);
  camera->ViewDistance = view_.Distance;
}

void TReplayPlayback::FollowNext(TMainForm& form) {
  TSeaBottom* sea = form.Sea();
  TCameraWork* camera = form.CameraWork();
  if (!sea || !camera || sea->World.Count() == 0) return;
  form.FreeCamera();
  const int count = static_cast<int>(sea->World.Count());
  const int at = sea->World.IndexOf(camera->FollowedObject);
  for (int step = 1; step <= count; ++step) {
    TMoveobj* object = sea->World.Object(static_cast<size_t>((at + step + count) % count));
    if (object && !object->IsBom()) {
      camera->Follow(object);
      followedId_ = object->NetId;
      return;
    }
  }
}

void TReplayPlayback::ShowOtherBoat(TMainForm& form) {
  if (!form.Console() || !form.OwnBoat || !form.EnemyBoat) return;
  TSubmarine* next = form.Console()->submarine == form.OwnBoat ? form.EnemyBoat : form.OwnBoat;
  form.FreeCamera();
  form.ShowBoat(next);
  shownId_ = next->NetId;
  followedId_ = 0;
}

void TReplayPlayback::DrawTop(TMainForm& form, nx::TCanvas& canvas) {
  // A followed weapon that is gone hands the camera back to the shown boat.
  TCameraWork* camera = form.CameraWork();
  if (camera && !camera->FollowedObject && form.Console() && form.Console()->submarine)
    camera->Follow(form.Console()->submarine);

  // On the right, clear of the console: the replay's line under the frame rate (and the
  // debug lines), its keys above the network status line.
  const nx::TReplayHeader& header = replay_.Header();
  canvas.Font.Name = "Centry";
  canvas.Font.SetSize(10);
  canvas.Font.Bold = false;
  canvas.Font.Italic = false;
  canvas.Brush.Style = nx::TBrushStyle::Clear;
  const auto right = [&](int y, const std::string& text) {
    canvas.TextOut(634 - canvas.TextWidth(text), y, text);
  };
  canvas.Font.Color = nx::kYellow;
  const int64_t perSecond = replay_.TicksPerSecond();
  char line[256];
  std::snprintf(line, sizeof line, Say(texts::kReplayLine),
                Clock(replay_.TicksRun(), perSecond).c_str(),
                Clock(replay_.TickCount(), perSecond).c_str(), SpeedName(replay_.Speed));
  std::string status = line;
  if (replay_.AtEnd())
    status += std::string("  ") + Say(texts::kReplayEnd);
  else if (replay_.Paused)
    status += std::string("  ") + Say(texts::kReplayPaused);
  right(60, status);
  std::snprintf(line, sizeof line, Say(texts::kReplayShowing),
                BoatName(form.Console() ? form.Console()->submarine : nullptr, header).c_str(),
                BoatName(camera ? camera->FollowedObject : nullptr, header).c_str());
  right(76, line);
  if (replay_.Verifier().Failed()) {
    canvas.Font.Color = nx::kRed;
    std::snprintf(line, sizeof line, Say(texts::kReplayDiffers),
                  static_cast<long long>(replay_.Result().FirstDifference));
    right(92, line);
  }
  if (keysShown_) {
    canvas.Font.Color = nx::kWhite;
    int y = 372;
    for (const TBattleText* keys :
         {&texts::kReplayKeysPause, &texts::kReplayKeysTime, &texts::kReplayKeysCamera,
          &texts::kReplayKeysShow, &texts::kReplayKeysLeave}) {
      right(y, Say(*keys));
      y += 16;
    }
  }
}
