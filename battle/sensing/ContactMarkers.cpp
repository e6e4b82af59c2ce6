#include "battle/sensing/ContactMarkers.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "battle/boats/Submarine.h"
#include "battle/boats/Torpedo.h"
#include "battle/texts/AidTexts.h"

namespace {

// Colours that people with red-green colour blindness still tell apart (blue against
// orange, with brightness apart as well); the shape carries the kind in any case.
constexpr nx::TColor kSkyBlue = nx::Rgb(86, 180, 233);
constexpr nx::TColor kVermilion = nx::Rgb(213, 94, 0);
constexpr nx::TColor kMarkerYellow = nx::Rgb(240, 228, 66);
constexpr nx::TColor kReddishPurple = nx::Rgb(204, 121, 167);

void Diamond(nx::TCanvas& canvas, int x, int y, int r) {
  const std::array<nx::TPoint, 5> points{
      {{x, y - r}, {x + r, y}, {x, y + r}, {x - r, y}, {x, y - r}}};
  canvas.Polyline(points);
}

void Line(nx::TCanvas& canvas, int x1, int y1, int x2, int y2) {
  canvas.MoveTo(x1, y1);
  canvas.LineTo(x2, y2);
}

}  // namespace

TMarkerKind MarkerKindOf(const TMoveobj& object, const TSubmarine* shown) {
  if (!object.IsTorpedo()) return TMarkerKind::Submarine;
  const auto& weapon = static_cast<const TTorpedo&>(object);
  if (weapon.IsDecoy()) return TMarkerKind::Decoy;
  if (weapon.IsJammer()) return TMarkerKind::Jammer;
  return weapon.Owner != nullptr && weapon.Owner == shown ? TMarkerKind::OwnWeapon
                                                          : TMarkerKind::EnemyWeapon;
}

nx::TColor MarkerColor(TMarkerKind kind) {
  switch (kind) {
    case TMarkerKind::Submarine:
      return kMarkerYellow;
    case TMarkerKind::Decoy:
      return kReddishPurple;
    case TMarkerKind::Jammer:
      return nx::kWhite;
    case TMarkerKind::OwnWeapon:
      return kSkyBlue;
    case TMarkerKind::EnemyWeapon:
      return kVermilion;
    case TMarkerKind::Estimate:
      return nx::kYellow;
  }
  return nx::kWhite;
}

void DrawMarker(nx::TCanvas& canvas, TMarkerKind kind, int x, int y, int r) {
  const nx::TPen pen = canvas.Pen;
  const nx::TBrush brush = canvas.Brush;
  const nx::TColor color = MarkerColor(kind);
  canvas.Pen = {nx::TPenStyle::Solid, color};
  canvas.Brush = {nx::TBrushStyle::Clear, color};  // FillRect fills with the brush colour
  switch (kind) {
    case TMarkerKind::Submarine:
      Diamond(canvas, x, y, r);
      Diamond(canvas, x, y, r - 1);
      break;
    case TMarkerKind::Decoy:  // a boat that is none: dotted, struck through
      canvas.Pen.Style = nx::TPenStyle::Dot;
      Diamond(canvas, x, y, r);
      Diamond(canvas, x, y, r - 1);
      canvas.Pen.Style = nx::TPenStyle::Solid;
      Line(canvas, x - r, y, x + r + 1, y);
      break;
    case TMarkerKind::Jammer: {
      const int d = r * 7 / 10;
      Line(canvas, x - r, y, x + r + 1, y);
      Line(canvas, x, y - r, x, y + r + 1);
      Line(canvas, x - d, y - d, x + d + 1, y + d + 1);
      Line(canvas, x - d, y + d, x + d + 1, y - d - 1);
      break;
    }
    case TMarkerKind::OwnWeapon: {
      const int ring = r * 7 / 10;
      canvas.Ellipse(x - ring, y - ring, x + ring + 1, y + ring + 1);
      canvas.Ellipse(x - ring + 1, y - ring + 1, x + ring, y + ring);
      break;
    }
    case TMarkerKind::EnemyWeapon:  // point up
      FillTriangle(canvas, {x, y - r}, {x + r, y + r * 8 / 10}, {x - r, y + r * 8 / 10});
      break;
    case TMarkerKind::Estimate:
      canvas.Brush.Style = nx::TBrushStyle::Solid;
      canvas.Rectangle(x - r, y - r, x + r, y + r);
      break;
  }
  canvas.Pen = pen;
  canvas.Brush = brush;
}

void FillTriangle(nx::TCanvas& canvas, nx::TPoint a, nx::TPoint b, nx::TPoint c) {
  const int top = std::min({a.Y, b.Y, c.Y}), bottom = std::max({a.Y, b.Y, c.Y});
  const nx::TPoint corners[3] = {a, b, c};
  for (int row = top; row <= bottom; ++row) {
    // Where the row's centre line crosses the three edges; fill between the outermost.
    const double y = row + 0.5;
    double left = 1e9, right = -1e9;
    for (int i = 0; i < 3; ++i) {
      const nx::TPoint p = corners[i], q = corners[(i + 1) % 3];
      if ((p.Y <= y && q.Y >= y) || (q.Y <= y && p.Y >= y)) {
        const double x =
            p.Y == q.Y ? p.X : p.X + (q.X - p.X) * (y - p.Y) / static_cast<double>(q.Y - p.Y);
        left = std::min({left, x, p.Y == q.Y ? double(q.X) : x});
        right = std::max({right, x, p.Y == q.Y ? double(q.X) : x});
      }
    }
    if (right < left) continue;
    canvas.FillRect(static_cast<int>(std::lround(left)), row,
                    static_cast<int>(std::lround(right)) + 1, row + 1);
  }
}

int DrawMarkerLegend(nx::TCanvas& canvas, int x, int y) {
  using namespace texts;
  struct TEntry {
    TMarkerKind kind;
    const TBattleText& name;
  };
  const TEntry entries[] = {
      {TMarkerKind::Submarine, kLegendSubmarine},     {TMarkerKind::Decoy, kLegendDecoy},
      {TMarkerKind::Jammer, kLegendJammer},           {TMarkerKind::OwnWeapon, kLegendOwnWeapon},
      {TMarkerKind::EnemyWeapon, kLegendEnemyWeapon}, {TMarkerKind::Estimate, kLegendEstimate},
  };
  constexpr int kLine = 18;
  const nx::TFont font = canvas.Font;
  const nx::TBrush brush = canvas.Brush;
  canvas.Font.Height = 13;
  canvas.Brush.Style = nx::TBrushStyle::Clear;
  int top = y;
  for (const TEntry& entry : entries) {
    DrawMarker(canvas, entry.kind, x + 8, top + kLine / 2, 7);
    canvas.Font.Color = MarkerColor(entry.kind);
    canvas.TextOut(x + 22, top + 2, Say(entry.name));
    top += kLine;
  }
  canvas.Font = font;
  canvas.Brush = brush;
  return top - y;
}
