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
#include "battle/sensing/ContactMarkers.h"
#include "battle/sensing/ScreenPoint.h"
#include "battle/sensing/SubmarineConsole.h"
#include "battle/texts/ConsoleTexts.h"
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
  if (n < 0) return std::string();
  if (static_cast<size_t>(n) < sizeof buffer) return std::string(buffer, static_cast<size_t>(n));
  // A long text (a special weapon's name is the rest of its data line): the whole of it.
  std::string text(static_cast<size_t>(n), '\0');
  va_start(args, format);
  std::vsnprintf(text.data(), text.size() + 1, format, args);
  va_end(args);
  return text;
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

// The text of tube i's state.
std::string TubeText(const TSubmarine& boat, const TFireSystem& fire, int i, bool& flagged,
                     nx::TColor& background) {
  flagged = false;
  const TFirePipe* tube = fire.Tube(i);
  const std::string shortName = tube ? tube->ShortName : std::string();
  if (boat.Position.y < -1000) {
    flagged = true;
    background = nx::kRed;
    return shortName + Say(texts::kTubeUnavailable);
  }
  const TTubeState state = tube ? tube->State : TTubeState::Empty;
  switch (state) {
    case TTubeState::Empty:
      return Say(texts::kTubeIdle);
    case TTubeState::Loading:
      return Format(Say(texts::kTubeLoading), fire.LoadPercent(i));
    case TTubeState::Ready:
      flagged = true;
      background = nx::kGreen;
      return shortName + Say(texts::kTubeReady);
    case TTubeState::Blowing:
      return Format(Say(texts::kTubeBlowing), fire.BlowPercent(i));
  }
  return "";
}

}  // namespace

void TSubmarineConsole::Draw(nx::TCanvas& canvas, int32_t frameCounter) {
  if (submarine == nullptr || !submarine->Loaded) return;
  TSubmarine& boat = *submarine;
  const long double rate = sea && sea->FramesPerSecond > 0 ? sea->FramesPerSecond : 20;

  // 1. Attitude and depth.
  Text(canvas, 5, 42, 16, nx::kGreen, Format(Say(texts::kDepth), Round(boat.Position.y)));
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
  Text(canvas, 5, 56, 16, nx::kGreen, Format(Say(texts::kSpeed), Round(boat.SpeedKmh)));
  Outline(canvas, {{5, 73}, {106, 73}, {106, 83}, {5, 83}, {5, 73}}, nx::kWhite);
  Fill(canvas, 6, 74, 6 + std::abs(boat.Power), 83, boat.Power < 0 ? nx::kRed : kCyan);

  // 4. Durability.
  Text(canvas, 200, 3, 16, nx::kWhite, Say(texts::kDurability));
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
        selected = Format(Say(fire->DeepRun ? texts::kSelectedDeep : texts::kSelectedNormal),
                          name.c_str(), fire->PresetDistance);
        break;
      case TWeaponKind::Special:
        selected = Format(Say(texts::kSelectedPreset), name.c_str(), fire->PresetDistance);
        break;
      case TWeaponKind::WireGuided:
      case TWeaponKind::Decoy:
      case TWeaponKind::Jammer:
        selected = Format(Say(texts::kSelected), name.c_str());
        break;
      default:
        selected = lastState;
        break;
    }
    canvas.TextOut(5, 420, selected);
    canvas.TextOut(
        5, 448,
        Format(Say(texts::kTorpedoesLeft),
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
      if (!ScreenPoint(viewport.get(), object->Position.x, object->Position.y, object->Position.z,
                       a, b))
        continue;
      const nx::TFont saved = canvas.Font;
      canvas.Pen.Color = nx::kRed;
      bool lockedLabel = false;
      auto* weapon = object->IsTorpedo() ? static_cast<TTorpedo*>(object) : nullptr;
      const bool boatLike = object->IsSubmarine() || (weapon && weapon->IsDecoy());
      if (boatLike) {
        if (object->IsSubmarine() || weapon->Owner != submarine) contactSeen = true;
      } else if (weapon && weapon->Target == submarine) {
        lockedLabel = true;
        locked = true;
      }
      nx::TColor labelColor = nx::kRed;
      if (distinctMarkers) {
        const TMarkerKind kind = MarkerKindOf(*object, submarine);
        DrawMarker(canvas, kind, a, b, 10);
        labelColor = MarkerColor(kind);
      } else if (boatLike) {
        canvas.Pen.Style = nx::TPenStyle::Dot;
        canvas.Brush.Style = nx::TBrushStyle::Clear;
        canvas.Rectangle(a - 10, b - 10, a + 10, b + 10);
        canvas.Pen.Style = nx::TPenStyle::Solid;
      } else {
        canvas.Pen.Style = nx::TPenStyle::Solid;
        canvas.Brush.Style = nx::TBrushStyle::Solid;
        canvas.Brush.Color = nx::kRed;
        canvas.Ellipse(a - 10, b - 10, a + 10, b + 10);
        canvas.Brush.Style = nx::TBrushStyle::Clear;
      }
      canvas.Font.Height = 11;
      const std::string label = Format("%d", Round(object->Distance));
      if (lockedLabel) {
        Flag(canvas, a - 10, b + 10, nx::kRed, label);
      } else {
        canvas.Font.Color = labelColor;
        canvas.TextOut(a - 10, b + 10, label);
      }
      canvas.Font.Height = saved.Height;
      canvas.Font.Color = saved.Color;
    }
  }
  if (!contactSeen && boat.TMA && boat.TMA->tracking) {
    const TTMA& tma = *boat.TMA;
    int a = 0, b = 0;
    if (ScreenPoint(viewport.get(), tma.x, tma.y, tma.z, a, b)) {
      canvas.Pen.Style = nx::TPenStyle::Solid;
      canvas.Pen.Color = nx::kYellow;
      canvas.Brush.Style = nx::TBrushStyle::Solid;
      canvas.Brush.Color = nx::kYellow;
      canvas.Rectangle(a - 10, b - 10, a + 10, b + 10);
      canvas.Brush.Style = nx::TBrushStyle::Clear;
      TPoint3 estimate{tma.x, tma.z, tma.y};
      Text(canvas, a - 10, b + 10, 11, nx::kYellow,
           Format("%d", Round(DistanceBetween(boat.Position, estimate))));
      Text(canvas, a - 10, b + 21, 11, nx::kYellow,
           Format(Say(texts::kEstimateAge), Round(tma.age / rate)));
    }
  }

  // 7. Warnings.
  bool alarm = false;
  canvas.Font.Height = 13;
  const long double belowLimit = boat.LimitDepth - boat.Position.y;
  if (belowLimit > -100) {
    const bool crushing = belowLimit > 0;
    Flag(canvas, 570, 28, crushing ? nx::kRed : nx::kYellow, Say(texts::kDepthFlag));
    alarm |= crushing;
  }
  if (locked) {
    Flag(canvas, 570, 56, nx::kRed, Say(texts::kLockedFlag));
    alarm = true;
  }
  if (boat.OutsideArea) {
    Flag(canvas, 570, 84, nx::kRed, Say(texts::kAreaOutFlag));
    alarm = true;
  } else if (std::fabs(boat.Position.x) > 2300 || std::fabs(boat.Position.z) > 2300) {
    Flag(canvas, 570, 84, nx::kYellow, Say(texts::kAreaOutFlag));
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
    if (!ScreenPoint(viewport.get(), bom.Position.x, bom.Position.y, bom.Position.z, a, b))
      continue;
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
      Format(Say(texts::kDataUpDownSpeed), double(boat.UpDownSpeed)),
      Format(Say(texts::kDataMaxSpeed), double(boat.MaxSpeed)),
      Format(Say(texts::kDataTurnStep), boat.TurnStep),
      Format(Say(texts::kDataLimitDepth), boat.LimitDepth),
      Format(Say(texts::kDataCapacity), fire ? fire->Capacity : 0),
      Format(Say(texts::kDataTubes), fire ? fire->TubeCount : 0),
      Format(Say(texts::kDataResistSpeed), double(boat.ResistSpeed)),
      Format(Say(texts::kDataBySpeed), double(boat.BySpeed)),
      Format(Say(texts::kDataDurability), boat.Durability),
      Format(Say(texts::kDataLength), boat.Length),
      Format(Say(texts::kDataWidth), boat.Width),
      Format(Say(texts::kDataHeight), boat.Height),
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
