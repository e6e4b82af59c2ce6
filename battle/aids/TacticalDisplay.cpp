#include "battle/aids/TacticalDisplay.h"

#include <algorithm>
#include <cmath>

#include "battle/aids/ScreenLayout.h"
#include "battle/aids/TextFormat.h"
#include "battle/boats/Submarine.h"
#include "battle/environment/SeaBottom.h"
#include "battle/texts/AidTexts.h"
#include "common/numeric/Rounding.h"

namespace {

constexpr nx::TColor kPlotGround = nx::Rgb(8, 20, 36);
constexpr nx::TColor kRing = nx::Rgb(70, 130, 110);
constexpr nx::TColor kLayerColor = nx::Rgb(0, 240, 255);  // the console's dive-gauge cyan
constexpr nx::TColor kCrushColor = nx::Rgb(213, 94, 0);
constexpr int kRingLowest = 41;  // the console's depth line starts at y 42

void Line(nx::TCanvas& canvas, nx::TPoint a, nx::TPoint b) {
  canvas.MoveTo(a.X, a.Y);
  canvas.LineTo(b.X, b.Y);
}

void Circle(nx::TCanvas& canvas, nx::TPoint centre, int r) {
  canvas.Ellipse(centre.X - r, centre.Y - r, centre.X + r + 1, centre.Y + r + 1);
}

// Text over a one-pixel dark shadow, so it reads over water and flashes alike.
void Shadowed(nx::TCanvas& canvas, int x, int y, nx::TColor color, const std::string& text) {
  canvas.Brush.Style = nx::TBrushStyle::Clear;
  canvas.Font.Color = nx::kBlack;
  canvas.TextOut(x + 1, y + 1, text);
  canvas.Font.Color = color;
  canvas.TextOut(x, y, text);
}

}  // namespace

nx::TPoint TTacticalDisplay::AtBearing(nx::TPoint centre, long double bearing, long double radius) {
  const long double a = DegToRad(bearing);
  return {centre.X + static_cast<int>(std::lround(radius * std::sin(a))),
          centre.Y - static_cast<int>(std::lround(radius * std::cos(a)))};
}

nx::TPoint TTacticalDisplay::PlotPoint(const TSubmarine& shown, const TPoint3& where) {
  const long double distance = std::hypot(where.x - shown.Position.x, where.z - shown.Position.z);
  const long double radius = std::min(distance, kPlotRange) / kPlotRange * kPlotRadius;
  return AtBearing(kPlotCentre, CompassBearing(shown.Position, where), radius);
}

void TTacticalDisplay::Draw(nx::TCanvas& canvas, const TSensedPicture& picture,
                            const TSubmarine& shown, int layer,
                            const std::vector<THitMark>& hits) const {
  const nx::TFont font = canvas.Font;
  const nx::TBrush brush = canvas.Brush;
  const nx::TPen pen = canvas.Pen;
  DrawBearingRing(canvas, picture);
  DrawPlot(canvas, picture, shown, hits);
  DrawDepthBar(canvas, shown, layer);
  canvas.Font = font;
  canvas.Brush = brush;
  canvas.Pen = pen;
}

void TTacticalDisplay::DrawBearingRing(nx::TCanvas& canvas, const TSensedPicture& picture) const {
  // Wedges just outside the gauge's circle (radius 20), pointing at it; those that
  // would reach into the depth line below the gauge are left to the plot.
  auto tick = [&](long double bearing, nx::TColor color) {
    const nx::TPoint tip = AtBearing(kGaugeCentre, bearing, 21);
    const nx::TPoint left = AtBearing(kGaugeCentre, bearing - 9, 24);
    const nx::TPoint right = AtBearing(kGaugeCentre, bearing + 9, 24);
    if (std::max({tip.Y, left.Y, right.Y}) > kRingLowest) return;
    canvas.Brush = {nx::TBrushStyle::Clear, color};
    FillTriangle(canvas, tip, left, right);
  };
  for (const TSensedContact& contact : picture.contacts)
    if (contact.kind != TMarkerKind::OwnWeapon) tick(contact.bearing, MarkerColor(contact.kind));
  if (picture.estimate.tracking && !picture.opponentSensed)
    tick(picture.estimate.bearing, MarkerColor(TMarkerKind::Estimate));
}

void TTacticalDisplay::DrawPlot(nx::TCanvas& canvas, const TSensedPicture& picture,
                                const TSubmarine& shown, const std::vector<THitMark>& hits) const {
  const nx::TPoint c = kPlotCentre;
  canvas.Pen = {nx::TPenStyle::Solid, kRing};
  canvas.Brush = {nx::TBrushStyle::Solid, kPlotGround};
  Circle(canvas, c, kPlotRadius);
  canvas.Brush.Style = nx::TBrushStyle::Clear;
  canvas.Pen.Style = nx::TPenStyle::Dot;
  for (long double ring : {1000.0L, 2000.0L})
    Circle(canvas, c, static_cast<int>(ring / kPlotRange * kPlotRadius));
  canvas.Pen.Style = nx::TPenStyle::Solid;
  for (int bearing = 0; bearing < 360; bearing += 30)
    Line(canvas, AtBearing(c, bearing, kPlotRadius - (bearing % 90 == 0 ? 6 : 3)),
         AtBearing(c, bearing, kPlotRadius));
  canvas.Font.Height = 11;
  canvas.Font.Bold = false;
  Shadowed(canvas, c.X - 16, c.Y - kPlotRadius - 10, kRing, "N");  // beside a contact at north
  Shadowed(canvas, c.X + kPlotRadius - 26, c.Y + kPlotRadius - 10, kRing, "4km");

  // Heard contacts: a bearing line from the boat out to the rim, their marker at the rim.
  for (const TSensedContact& contact : picture.contacts) {
    if (contact.located) continue;
    const nx::TColor color = MarkerColor(contact.kind);
    canvas.Pen = {nx::TPenStyle::Dot, color};
    Line(canvas, AtBearing(c, contact.bearing, 8), AtBearing(c, contact.bearing, kPlotRadius));
    const nx::TPoint rim = AtBearing(c, contact.bearing, kPlotRadius + 1);
    DrawMarker(canvas, contact.kind, rim.X, rim.Y, 5);
  }
  // The estimate while the opponent is not heard: where the analysis reckons it.
  if (picture.estimate.tracking && !picture.opponentSensed) {
    const nx::TPoint at = PlotPoint(shown, picture.estimate.position);
    DrawMarker(canvas, TMarkerKind::Estimate, at.X, at.Y, 3);
    const auto seconds = static_cast<int32_t>(
        nx::RoundHalfEven(static_cast<long double>(picture.estimate.ageTicks) / picture.rate));
    canvas.Font.Height = 11;
    Shadowed(canvas, at.X + 5, at.Y - 5, MarkerColor(TMarkerKind::Estimate),
             TextFormat("%ds", seconds));
  }
  // Located contacts: their marks where they are.
  for (const TSensedContact& contact : picture.contacts) {
    if (!contact.located) continue;
    const nx::TPoint at = PlotPoint(shown, contact.position);
    DrawMarker(canvas, contact.kind, at.X, at.Y, 4);
  }
  // Recent hits: a cross where the blast was.
  canvas.Pen = {nx::TPenStyle::Solid, MarkerColor(TMarkerKind::OwnWeapon)};
  for (const THitMark& hit : hits) {
    const nx::TPoint at = PlotPoint(shown, hit.where);
    Line(canvas, {at.X - 5, at.Y - 5}, {at.X + 6, at.Y + 6});
    Line(canvas, {at.X - 5, at.Y + 5}, {at.X + 6, at.Y - 6});
  }
  // The boat and its course.
  const long double course = CompassCourse(shown.Heading);
  canvas.Pen = {nx::TPenStyle::Solid, nx::kWhite};
  Line(canvas, AtBearing(c, course, -4), AtBearing(c, course, 12));
  Line(canvas, AtBearing(c, course + 90, 3), AtBearing(c, course - 90, 3));

  canvas.Font.Height = 11;
  if (picture.deafTicks > 0) {
    const std::string deaf =
        TextFormat(Say(texts::kPlotDeaf), (picture.deafTicks + picture.rate - 1) / picture.rate);
    Shadowed(canvas, c.X - canvas.TextWidth(deaf) / 2, c.Y + 18, nx::kWhite, deaf);
  } else if (picture.pingTicks > 0) {
    const std::string ping =
        TextFormat(Say(texts::kPlotPing), (picture.pingTicks + picture.rate - 1) / picture.rate);
    Shadowed(canvas, c.X - canvas.TextWidth(ping) / 2, c.Y + 18, nx::kWhite, ping);
  }
}

void TTacticalDisplay::DrawDepthBar(nx::TCanvas& canvas, const TSubmarine& shown, int layer) const {
  // Depth runs down the bar from the surface to a little past the crush depth.
  const int top = kPlotCentre.Y - kPlotRadius, bottom = kPlotCentre.Y + kPlotRadius;
  const int x = kPlotCentre.X - kPlotRadius - 14;
  const long double deepest = std::max<long double>(1000, -shown.LimitDepth * 1.2L);
  auto row = [&](long double y) {
    const long double depth = std::clamp<long double>(-y, 0, deepest);
    return top + static_cast<int>(std::lround(depth / deepest * (bottom - top)));
  };
  canvas.Pen = {nx::TPenStyle::Solid, kRing};
  canvas.Brush = {nx::TBrushStyle::Solid, kPlotGround};
  canvas.Rectangle(x - 3, top, x + 4, bottom + 1);
  canvas.Brush.Style = nx::TBrushStyle::Clear;
  canvas.Font.Height = 11;
  canvas.Pen.Color = kCrushColor;
  Line(canvas, {x - 5, row(shown.LimitDepth)}, {x + 6, row(shown.LimitDepth)});
  if (layer != kNoFlatBottom) {
    const int at = row(layer);
    canvas.Pen.Color = kLayerColor;
    Line(canvas, {x - 6, at}, {x + 7, at});
    const std::string label = TextFormat(Say(texts::kPlotLayer), -layer);
    Shadowed(canvas, x - 8 - canvas.TextWidth(label), at - 6, kLayerColor, label);
  }
  // The boat: a white wedge pointing at its depth.
  const int own = row(shown.Position.y);
  canvas.Pen = {nx::TPenStyle::Solid, nx::kWhite};
  canvas.Brush = {nx::TBrushStyle::Clear, nx::kWhite};
  FillTriangle(canvas, {x + 4, own}, {x + 10, own - 4}, {x + 10, own + 4});
}
