// The console's overlay: attitude and depth, dive command, speed and throttle, hull,
// the tube list with the selected weapon, markers over sensed contacts and over the
// analysis' estimate, the warning flags with their alarm, the explosion flares; and
// the submarine data page of the viewer.
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "battle/boats/Bom.h"
#include "battle/boats/FireSystem.h"
#include "battle/boats/Submarine.h"
#include "battle/boats/Torpedo.h"
#include "battle/environment/SeaBottom.h"
#include "battle/environment/SoundControl.h"
#include "battle/sensing/SubmarineConsole.h"
#include "common/numeric/Rounding.h"
#include "common/text/Cp932.h"
#include "media/canvas/Canvas.h"
#include "media/canvas/CanvasPicture.h"
#include "media/scene/Frame.h"
#include "media/scene/Viewport.h"
#include "media/scene/Visual.h"

namespace {

constexpr nx::TColor kCyan = nx::Rgb(0, 240, 255);

int Round(long double value) { return static_cast<int>(nx::RoundHalfEven(value)); }

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
  char buffer[256];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return n < 0 ? std::string() : std::string(buffer);
}

void Text(nx::TCanvas& canvas, int x, int y, int height, nx::TColor color,
          const std::string& text) {
  canvas.Font.Height = height;
  canvas.Font.Color = color;
  canvas.Brush.Style = nx::TBrushStyle::Clear;
  canvas.TextOut(x, y, text);
}

// Text in black on a solid background of the given colour.
void Flag(nx::TCanvas& canvas, int x, int y, nx::TColor background, const std::string& text) {
  canvas.Font.Color = nx::kBlack;
  canvas.Brush.Style = nx::TBrushStyle::Solid;
  canvas.Brush.Color = background;
  canvas.TextOut(x, y, text);
  canvas.Brush.Style = nx::TBrushStyle::Clear;
}

void Outline(nx::TCanvas& canvas, std::initializer_list<nx::TPoint> points, nx::TColor color) {
  canvas.Pen.Style = nx::TPenStyle::Solid;
  canvas.Pen.Color = color;
  canvas.Polyline(std::span<const nx::TPoint>(points.begin(), points.size()));
}

void Fill(nx::TCanvas& canvas, int x1, int y1, int x2, int y2, nx::TColor color) {
  if (x2 <= x1 || y2 <= y1) return;  // an empty bar draws nothing
  canvas.Brush.Color = color;
  canvas.FillRect(x1, y1, x2, y2);
}

// A world point (x, z, y order) on screen: true with its pixel when it lies between
// the eye and the back plane.
bool OnScreen(const nx::TViewport* viewport, long double x, long double y, long double z, int& a,
              int& b) {
  if (viewport == nullptr) return false;
  nx::TVector4 screen;
  if (!viewport->Transform(screen, nx::TVector(float(x), float(y), float(z)))) return false;
  if (!(screen.w > 0) || !(screen.z >= 0) || !(screen.z <= screen.w)) return false;
  const long double px = static_cast<long double>(screen.x) / screen.w;
  const long double py = static_cast<long double>(screen.y) / screen.w;
  if (!std::isfinite(px) || !std::isfinite(py) || std::fabs(px) > 1e6 || std::fabs(py) > 1e6)
    return false;
  a = Round(px);
  b = Round(py);
  return true;
}

// The text of tube i's state.
std::string TubeText(const TSubmarine& boat, const TFireSystem& fire, int i, bool& flagged,
                     nx::TColor& background) {
  flagged = false;
  const TFirePipe* tube = fire.Tube(i);
  const std::string shortName = tube ? tube->ShortName : std::string();
  if (boat.Position.y < -1000) {
    flagged = true;
    background = nx::kRed;
    return shortName + " Unavailable ";
  }
  const TTubeState state = tube ? tube->State : TTubeState::Empty;
  switch (state) {
    case TTubeState::Empty:
      return "Idle";
    case TTubeState::Loading:
      return Format("Torpedo Set:%d%%", fire.LoadPercent(i));
    case TTubeState::Ready:
      flagged = true;
      background = nx::kGreen;
      return shortName + " OK ";
    case TTubeState::Blowing:
      return Format("blow:%d%%", fire.BlowPercent(i));
  }
  return "";
}

}  // namespace

void TSubmarineConsole::Draw(nx::TCanvas& canvas, int32_t frameCounter) {
  if (submarine == nullptr || !submarine->Loaded) return;
  TSubmarine& boat = *submarine;
  const long double rate = sea && sea->FramesPerSecond > 0 ? sea->FramesPerSecond : 20;

  // 1. Attitude and depth.
  Text(canvas, 5, 42, 16, nx::kGreen, Format("Depth %5dm", Round(boat.Position.y)));
  canvas.Pen.Style = nx::TPenStyle::Solid;
  canvas.Pen.Color = nx::kGreen;
  canvas.Brush.Style = nx::TBrushStyle::Clear;
  canvas.Ellipse(5, 5, 45, 45);
  auto gauge = [](long double degrees, int radius) {
    const long double a = degrees / 180 * kPi;
    return nx::TPoint{25 + Round(radius * std::cos(a)), 25 - Round(radius * std::sin(a))};
  };
  const nx::TPoint nose = gauge(boat.Heading + 90, 17);
  Outline(canvas, {nose, gauge(boat.Heading - 80, 17), gauge(boat.Heading - 100, 17), nose},
          nx::kWhite);
  const nx::TPoint e = gauge(boat.Pitch, 20);
  canvas.Pen.Color = nx::kRed;
  canvas.MoveTo(25, 25);
  canvas.LineTo(e.X, e.Y);
  Text(canvas, e.X + 5, e.Y - 5, 11, nx::kRed, Format("%3.1f", double(boat.Pitch)));

  // 2. Dive command: full when diving, empty when rising, half when holding.
  Outline(canvas, {{80, 2}, {90, 2}, {90, 42}, {80, 42}, {80, 2}}, nx::kWhite);
  const int dive = boat.DiveCommand == -1 ? 0 : boat.DiveCommand == 1 ? 40 : 20;
  Fill(canvas, 81, 43 - dive, 90, 42, kCyan);

  // 3. Speed and throttle.
  Text(canvas, 5, 56, 16, nx::kGreen, Format("Speed%5dkm/h", Round(boat.SpeedKmh)));
  Outline(canvas, {{5, 73}, {106, 73}, {106, 83}, {5, 83}, {5, 73}}, nx::kWhite);
  Fill(canvas, 6, 74, 6 + std::abs(boat.Power), 83, boat.Power < 0 ? nx::kRed : kCyan);

  // 4. Durability.
  Text(canvas, 200, 3, 16, nx::kWhite, "Durability");
  canvas.Pen.Color = nx::kWhite;
  canvas.Brush.Style = nx::TBrushStyle::Solid;
  canvas.Brush.Color = nx::kRed;
  canvas.Rectangle(200, 17, 442, 28);
  canvas.Brush.Style = nx::TBrushStyle::Clear;
  int w = boat.Durability > 0 ? Round(boat.Hull / boat.Durability * 240) : 0;
  if (w > 240) w = 240;  // a hull above its durability stays inside the gauge
  Fill(canvas, 201, 18, 201 + w, 27, nx::kBlue);

  // 5. Tubes and the selected weapon.
  TFireSystem* fire = boat.FireSystem.get();
  if (fire != nullptr && fire->TubeCount > 0) {
    std::string lastState;
    canvas.Font.Color = nx::kGreen;
    for (int i = 1; i <= fire->TubeCount; ++i) {
      bool flagged = false;
      nx::TColor background = nx::kRed;
      lastState = nx::Cp932ToUtf8(TubeText(boat, *fire, i, flagged, background));
      const std::string line = Format("%2.2d:", i) + lastState;
      if (flagged) {
        Flag(canvas, 5, 84 + 14 * i, background, line);
      } else {
        canvas.Font.Color = nx::kGreen;
        canvas.Brush.Style = nx::TBrushStyle::Clear;
        canvas.TextOut(5, 84 + 14 * i, line);
      }
    }
    canvas.Brush.Style = nx::TBrushStyle::Clear;
    canvas.Font.Color = nx::kGreen;
    const std::string name = nx::Cp932ToUtf8(fire->SelectedName);
    std::string selected;
    switch (fire->SelectedKind) {
      case TWeaponKind::ActiveHoming:
      case TWeaponKind::PassiveHoming:
        selected = Format(
            fire->DeepRun ? "Selected Weapon : %s Prg:%dm[B]" : "Selected Weapon : %s Prg:%dm[N]",
            name.c_str(), fire->PresetDistance);
        break;
      case TWeaponKind::Special:
        selected = Format("Selected Weapon : %s Prg:%dm", name.c_str(), fire->PresetDistance);
        break;
      case TWeaponKind::WireGuided:
      case TWeaponKind::Decoy:
      case TWeaponKind::Jammer:
        selected = "Selected Weapon : " + name;
        break;
      default:
        selected = lastState;
        break;
    }
    canvas.TextOut(5, 420, selected);
    canvas.TextOut(
        5, 448,
        Format("Letf Torpedo [%3.3d]",
               fire->SelectedKind == TWeaponKind::Special ? fire->SpecialStock : fire->Stock));
  }

  // 6. Contacts, and the estimate when no opponent is marked.
  locked = false;
  contactSeen = false;
  const size_t count = sea ? sea->World.Count() : 0;
  if (sea != nullptr && sea->ExplosionCountdown == 0) {
    for (size_t i = 1; i < count && i < 16; ++i) {
      TMoveobj* object = sea->World.Object(i);
      if (object == nullptr || object->IsBom() || !object->Visible) continue;
      int a = 0, b = 0;
      if (!OnScreen(viewport.get(), object->Position.x, object->Position.y, object->Position.z, a,
                    b))
        continue;
      const nx::TFont saved = canvas.Font;
      canvas.Pen.Color = nx::kRed;
      bool lockedLabel = false;
      auto* weapon = object->IsTorpedo() ? static_cast<TTorpedo*>(object) : nullptr;
      if (object->IsSubmarine() || (weapon && weapon->IsDecoy())) {
        canvas.Pen.Style = nx::TPenStyle::Dot;
        canvas.Brush.Style = nx::TBrushStyle::Clear;
        canvas.Rectangle(a - 10, b - 10, a + 10, b + 10);
        canvas.Pen.Style = nx::TPenStyle::Solid;
        if (object->IsSubmarine() || weapon->Owner != submarine) contactSeen = true;
      } else {
        canvas.Pen.Style = nx::TPenStyle::Solid;
        canvas.Brush.Style = nx::TBrushStyle::Solid;
        canvas.Brush.Color = nx::kRed;
        canvas.Ellipse(a - 10, b - 10, a + 10, b + 10);
        canvas.Brush.Style = nx::TBrushStyle::Clear;
        if (weapon && weapon->Target == submarine) {
          lockedLabel = true;
          locked = true;
        }
      }
      canvas.Font.Height = 11;
      const std::string label = Format("%d", Round(object->Distance));
      if (lockedLabel) {
        Flag(canvas, a - 10, b + 10, nx::kRed, label);
      } else {
        canvas.Font.Color = nx::kRed;
        canvas.TextOut(a - 10, b + 10, label);
      }
      canvas.Font.Height = saved.Height;
      canvas.Font.Color = saved.Color;
    }
  }
  if (!contactSeen && boat.TMA && boat.TMA->tracking) {
    const TTMA& tma = *boat.TMA;
    int a = 0, b = 0;
    if (OnScreen(viewport.get(), tma.x, tma.y, tma.z, a, b)) {
      canvas.Pen.Style = nx::TPenStyle::Solid;
      canvas.Pen.Color = nx::kYellow;
      canvas.Brush.Style = nx::TBrushStyle::Solid;
      canvas.Brush.Color = nx::kYellow;
      canvas.Rectangle(a - 10, b - 10, a + 10, b + 10);
      canvas.Brush.Style = nx::TBrushStyle::Clear;
      TPoint3 estimate{tma.x, tma.z, tma.y};
      Text(canvas, a - 10, b + 10, 11, nx::kYellow,
           Format("%d", Round(DistanceBetween(boat.Position, estimate))));
      Text(canvas, a - 10, b + 21, 11, nx::kYellow, Format("%dSec", Round(tma.age / rate)));
    }
  }

  // 7. Warnings.
  bool alarm = false;
  canvas.Font.Height = 13;
  const long double belowLimit = boat.LimitDepth - boat.Position.y;
  if (belowLimit > -100) {
    const bool crushing = belowLimit > 0;
    Flag(canvas, 570, 28, crushing ? nx::kRed : nx::kYellow, " DEPTH ");
    alarm |= crushing;
  }
  if (locked) {
    Flag(canvas, 570, 56, nx::kRed, " LOCKED ");
    alarm = true;
  }
  if (boat.OutsideArea) {
    Flag(canvas, 570, 84, nx::kRed, " AREAOUT ");
    alarm = true;
  } else if (std::fabs(boat.Position.x) > 2300 || std::fabs(boat.Position.z) > 2300) {
    Flag(canvas, 570, 84, nx::kYellow, " AREAOUT ");
  }
  const int32_t everySecond = static_cast<int32_t>(rate);
  if (alarm && everySecond > 0 && frameCounter % everySecond == 0 && SoundControl())
    SoundControl()->Alarm();

  // 8. Explosion flares: a fresh explosion flares while it is the front-most thing at
  // its centre, and keeps flaring until the explosion ends it.
  if (sea == nullptr || !(sea->TexturesOn && sea->ExplosionFlare && sea->AlphaBlending)) return;
  if (!flarePicture || flarePicture->Empty()) return;
  for (size_t i = 1; i < count; ++i) {
    TMoveobj* object = sea->World.Object(i);
    if (object == nullptr || !object->IsBom()) continue;
    auto& bom = static_cast<TBom&>(*object);
    if (bom.ListenerDistance > 2000 || bom.FlashStage == 2) continue;
    int a = 0, b = 0;
    if (!OnScreen(viewport.get(), bom.Position.x, bom.Position.y, bom.Position.z, a, b)) continue;
    bool flare = bom.FlashStage == 1;
    if (!flare && viewport) {
      auto picked = viewport->Pick(a, b);
      flare = picked && picked->AppData == kExplosionTag;
    }
    if (!flare) continue;
    bom.FlashStage = 1;
    canvas.DrawAlpha(a - 64, b - 64, a + 64, b + 64, *flarePicture, 50);
  }
}

void TSubmarineConsole::DrawDataPage(nx::TCanvas& canvas) {
  if (submarine == nullptr || !submarine->Loaded) return;
  const TSubmarine& boat = *submarine;
  const TFireSystem* fire = boat.FireSystem.get();
  const std::string lines[] = {
      Format("潜航／浮上速度:%.2fm/sec", double(boat.UpDownSpeed)),
      Format("最高速度:%.2fkm/h", double(boat.MaxSpeed)),
      Format("180度回頭時間:%dsec", boat.TurnStep),
      Format("圧壊危険深度:%dm", boat.LimitDepth),
      Format("魚雷搭載本数:%d本", fire ? fire->Capacity : 0),
      Format("魚雷発射管数:%d本", fire ? fire->TubeCount : 0),
      Format("減速度:%.2fkm/h/sec", double(boat.ResistSpeed)),
      Format("加速性能:%.2fkm/h/sec", double(boat.BySpeed)),
      Format("耐久度:%d", boat.Durability),
      Format("全長:%dm", boat.Length),
      Format("幅:%dm", boat.Width),
      Format("高さ(艦橋部)%dm", boat.Height),
  };
  canvas.Font.Height = 18;
  canvas.Font.Color = nx::kGreen;
  canvas.Brush.Style = nx::TBrushStyle::Clear;
  int k = 2;
  for (const std::string& line : lines) {
    canvas.TextOut(640 - canvas.TextWidth(line), (k + 3) * 18, line);
    ++k;
  }
}
