#include "battle/aids/ContactArrows.h"

#include <algorithm>
#include <cmath>

#include "battle/aids/TextFormat.h"
#include "battle/sensing/ScreenPoint.h"
#include "battle/texts/AidTexts.h"
#include "media/scene/Frame.h"
#include "media/scene/Viewport.h"

namespace {

constexpr int kEdgeMargin = 20;   // pixels between the screen's edge and an arrow's tip
constexpr int kArrowLength = 14;  // pixels from the tip to the base
constexpr int kArrowHalfWidth = 7;
constexpr int kLabelHeight = 11;

int Px(double v) { return static_cast<int>(std::lround(v)); }

// How far behind the tip the label's centre stands: past the arrow's base by a few
// pixels, whichever way the label's box is crossed.
double LabelGap(double dx, double dy, int labelWidth) {
  return kArrowLength + 4 + std::fabs(dx) * labelWidth / 2.0 + std::fabs(dy) * kLabelHeight / 2.0;
}

// The box an arrow and its label cover with the tip at (x, y).
TScreenRect ArrowBox(double x, double y, double dx, double dy, int labelWidth) {
  const double bx = x - dx * kArrowLength, by = y - dy * kArrowLength;
  const double gap = LabelGap(dx, dy, labelWidth);
  const double lx = x - dx * gap, ly = y - dy * gap;
  TScreenRect box{Px(std::min({x, bx - kArrowHalfWidth, lx - labelWidth / 2.0})) - 2,
                  Px(std::min({y, by - kArrowHalfWidth, ly - kLabelHeight / 2.0})) - 2,
                  Px(std::max({x, bx + kArrowHalfWidth, lx + labelWidth / 2.0})) + 3,
                  Px(std::max({y, by + kArrowHalfWidth, ly + kLabelHeight / 2.0})) + 3};
  return box;
}

}  // namespace

TViewPlace PlaceInView(const nx::TViewport& viewport, const TPoint3& where) {
  TViewPlace place;
  int a = 0, b = 0;
  if (ScreenPoint(&viewport, where.x, where.y, where.z, a, b) && a >= 0 &&
      a < viewport.GetWidth() && b >= 0 && b < viewport.GetHeight()) {
    place.onScreen = true;
    place.pixel = {a, b};
    return place;
  }
  // Off the screen (or behind the eye): the way to it across the screen is its place in
  // the camera's frame, right and up, whatever its depth.
  if (!viewport.GetCamera()) return place;
  const nx::TVector local = viewport.GetCamera()->InverseTransform(
      nx::TVector(float(where.x), float(where.y), float(where.z)));
  const double length = std::hypot(double(local.x), double(local.y));
  if (length > 1e-6) {
    place.dx = local.x / length;
    place.dy = -local.y / length;
  }
  return place;
}

std::vector<TArrowTarget> ArrowTargets(const TSensedPicture& picture) {
  std::vector<TArrowTarget> targets;
  for (const TSensedContact& contact : picture.contacts) {
    const bool wanted = contact.kind == TMarkerKind::Submarine ||
                        contact.kind == TMarkerKind::EnemyWeapon ||
                        (contact.kind == TMarkerKind::Decoy && !contact.own);
    if (!wanted) continue;
    targets.push_back({contact.kind, contact.position,
                       TextFormat(Say(texts::kArrowContact), WholeDegrees(contact.bearing),
                                  static_cast<int>(std::lround(contact.distance)))});
  }
  if (picture.estimate.tracking && !picture.opponentSensed)
    targets.push_back(
        {TMarkerKind::Estimate, picture.estimate.position,
         TextFormat(Say(texts::kArrowEstimate), WholeDegrees(picture.estimate.bearing),
                    static_cast<int>(std::lround(picture.estimate.distance)))});
  return targets;
}

std::vector<TContactArrow> ContactArrows(nx::TCanvas& canvas, const TSensedPicture& picture,
                                         const nx::TViewport& viewport,
                                         std::vector<TScreenRect> taken) {
  return PlaceArrows(canvas, ArrowTargets(picture), viewport, std::move(taken));
}

std::vector<TContactArrow> PlaceArrows(nx::TCanvas& canvas,
                                       const std::vector<TArrowTarget>& targets,
                                       const nx::TViewport& viewport,
                                       std::vector<TScreenRect> taken) {
  const nx::TFont font = canvas.Font;
  canvas.Font.Height = kLabelHeight;
  std::vector<TContactArrow> arrows;
  const double cx = viewport.GetWidth() / 2.0, cy = viewport.GetHeight() / 2.0;
  for (const TArrowTarget& target : targets) {
    const TViewPlace place = PlaceInView(viewport, target.where);
    if (place.onScreen) continue;
    const int labelWidth = canvas.TextWidth(target.text);
    // Out along the way to it as far as the margin lets, then inwards until clear.
    const double reachX = place.dx == 0 ? 1e9 : (cx - kEdgeMargin) / std::fabs(place.dx);
    const double reachY = place.dy == 0 ? 1e9 : (cy - kEdgeMargin) / std::fabs(place.dy);
    const double reach = std::min(reachX, reachY);
    double along = reach;
    for (double tried = reach; tried > reach * 0.25; tried -= 6) {
      along = tried;
      const TScreenRect box =
          ArrowBox(cx + place.dx * tried, cy + place.dy * tried, place.dx, place.dy, labelWidth);
      if (std::none_of(taken.begin(), taken.end(),
                       [&](const TScreenRect& rect) { return rect.Overlaps(box); }))
        break;
    }
    const double x = cx + place.dx * along, y = cy + place.dy * along;
    taken.push_back(ArrowBox(x, y, place.dx, place.dy, labelWidth));  // the next keeps off it
    TContactArrow arrow;
    arrow.kind = target.kind;
    const double gap = LabelGap(place.dx, place.dy, labelWidth);
    arrow.tip = {Px(x), Px(y)};
    arrow.dx = place.dx;
    arrow.dy = place.dy;
    arrow.label = {Px(x - place.dx * gap - labelWidth / 2.0),
                   Px(y - place.dy * gap - kLabelHeight / 2.0)};
    arrow.text = target.text;
    arrows.push_back(arrow);
  }
  canvas.Font = font;
  return arrows;
}

void DrawContactArrows(nx::TCanvas& canvas, const std::vector<TContactArrow>& arrows) {
  const nx::TFont font = canvas.Font;
  const nx::TBrush brush = canvas.Brush;
  const nx::TPen pen = canvas.Pen;
  canvas.Font.Height = kLabelHeight;
  canvas.Font.Bold = false;
  for (const TContactArrow& arrow : arrows) {
    const nx::TColor color = MarkerColor(arrow.kind);
    const double dx = arrow.dx, dy = arrow.dy;
    const double bx = arrow.tip.X - dx * kArrowLength, by = arrow.tip.Y - dy * kArrowLength;
    const nx::TPoint left{Px(bx - dy * kArrowHalfWidth), Px(by + dx * kArrowHalfWidth)};
    const nx::TPoint right{Px(bx + dy * kArrowHalfWidth), Px(by - dx * kArrowHalfWidth)};
    canvas.Brush = {nx::TBrushStyle::Clear, color};
    FillTriangle(canvas, arrow.tip, left, right);
    canvas.Pen = {nx::TPenStyle::Solid, nx::kBlack};
    const nx::TPoint outline[] = {arrow.tip, left, right, arrow.tip};
    canvas.Polyline(outline);
    canvas.Font.Color = nx::kBlack;
    canvas.TextOut(arrow.label.X + 1, arrow.label.Y + 1, arrow.text);
    canvas.Font.Color = color;
    canvas.TextOut(arrow.label.X, arrow.label.Y, arrow.text);
  }
  canvas.Font = font;
  canvas.Brush = brush;
  canvas.Pen = pen;
}
