#include "battle/aids/EventWatch.h"

#include <algorithm>
#include <cmath>

#include "battle/aids/ScreenLayout.h"
#include "battle/aids/TextFormat.h"
#include "battle/boats/Submarine.h"
#include "battle/environment/SeaBottom.h"
#include "battle/sensing/ScreenPoint.h"
#include "battle/texts/AidTexts.h"
#include "common/numeric/Rounding.h"

namespace {

constexpr nx::TColor kEventWhite = nx::Rgb(235, 235, 235);

// The hull left in percent of its strength, 0 to 100.
long double HullPercent(const TSubmarine& boat) {
  if (boat.Durability <= 0) return 0;
  return std::clamp<long double>(boat.Hull / boat.Durability * 100, 0, 100);
}

// Each tenth of the hull lost is told once.
int32_t HullTenths(const TSubmarine& boat) { return static_cast<int32_t>(HullPercent(boat) / 10); }

}  // namespace

void TEventWatch::Restart(const TSubmarine& shown) {
  shown_ = &shown;
  fates_.Reset();
  list_.Clear();
  heard_.clear();
  hits_.clear();
  hullStep_ = HullTenths(shown);
  shock_ = shown.ShockTimer;
}

std::string TEventWatch::ShakenText(const TSubmarine& shown, int32_t rate) {
  if (shown.ShockTimer <= 0 || shown.Hull <= 0) return "";
  const int32_t r = rate > 0 ? rate : 20;
  // The keys answer again in the tick the shock reaches 0.
  return TextFormat(Say(texts::kShaken), (shown.ShockTimer + r - 1) / r);
}

std::string TEventWatch::NoOrdersText(const TSubmarine& shown, int32_t rate) {
  std::string text = ShakenText(shown, rate);
  // Beyond the area the boat turns back by itself and its boat keys are not read.
  if (text.empty() && shown.OutsideArea && shown.Hull > 0) text = Say(texts::kOutsideArea);
  return text;
}

void TEventWatch::WatchHull(const TSubmarine& shown, int32_t tick) {
  const bool blast = shown.ShockTimer > shock_;  // a blast adds to the shock
  shock_ = shown.ShockTimer;
  if (HullTenths(shown) < hullStep_ || (blast && shown.Hull > 0)) {
    hullStep_ = HullTenths(shown);
    const auto percent = static_cast<int32_t>(nx::RoundHalfEven(HullPercent(shown)));
    list_.Add(TextFormat(Say(texts::kEventHull), percent), kEventWhite, tick);
  }
}

void TEventWatch::Observe(const TSensedPicture& picture, const TSubmarine& shown,
                          const TSeaBottom& sea) {
  const int32_t tick = sea.FrameCounter;
  if (shown_ != &shown) Restart(shown);

  for (const TWeaponEvent& event : fates_.Observe(shown, sea)) {
    if (!event.attack) continue;
    switch (event.fate) {
      case TWeaponFate::Launched:
        break;
      case TWeaponFate::Hit:
        list_.Add(TextFormat(Say(texts::kEventTubeHit), event.tube),
                  MarkerColor(TMarkerKind::OwnWeapon), tick);
        hits_.push_back({event.where, tick});
        break;
      case TWeaponFate::Missed:
        list_.Add(TextFormat(Say(texts::kEventTubeMissed), event.tube), kEventWhite, tick);
        break;
      case TWeaponFate::Lost:
        list_.Add(TextFormat(Say(texts::kEventTubeLost), event.tube), kEventWhite, tick);
        break;
    }
  }

  for (const TSensedContact& contact : picture.contacts) {
    if (contact.kind != TMarkerKind::EnemyWeapon || !heard_.insert(contact.netId).second) continue;
    list_.Add(TextFormat(Say(texts::kEventTorpedoHeard), WholeDegrees(contact.bearing)),
              MarkerColor(TMarkerKind::EnemyWeapon), tick);
  }

  // A ping that is not the shown boat's own sets the countdown without its ping timer.
  if (sea.PingCountdown > pingCountdown_ && shown.PingTimer != sea.PingCountdown)
    list_.Add(Say(texts::kEventPingHeard), MarkerColor(TMarkerKind::EnemyWeapon), tick);
  pingCountdown_ = sea.PingCountdown;

  WatchHull(shown, tick);
}

std::vector<THitMark> TEventWatch::HitMarks(int32_t tick, int32_t rate) const {
  std::vector<THitMark> young;
  for (const THitMark& mark : hits_)
    if (tick - mark.tick < kHitMarkSeconds * (rate > 0 ? rate : 20)) young.push_back(mark);
  return young;
}

void TEventWatch::Draw(nx::TCanvas& canvas, const nx::TViewport* viewport, const TSubmarine& shown,
                       int32_t tick, int32_t rate) const {
  list_.Draw(canvas, tick, rate);
  const nx::TFont font = canvas.Font;
  const nx::TBrush brush = canvas.Brush;
  const nx::TPen pen = canvas.Pen;

  const std::string shaken = NoOrdersText(shown, rate);
  if (!shaken.empty()) {
    canvas.Font.Height = 13;
    canvas.Font.Color = nx::kBlack;
    canvas.Brush = {nx::TBrushStyle::Solid, MarkerColor(TMarkerKind::Submarine)};
    canvas.TextOut(kShakenPlace.Left + 5, kShakenPlace.Top + 1, shaken);
    canvas.Brush.Style = nx::TBrushStyle::Clear;
  }

  // A cross over the place of each recent hit, with the word beside it.
  const nx::TColor color = MarkerColor(TMarkerKind::OwnWeapon);
  canvas.Pen = {nx::TPenStyle::Solid, color};
  canvas.Font.Height = 16;
  canvas.Font.Bold = true;
  canvas.Font.Color = color;
  canvas.Brush.Style = nx::TBrushStyle::Clear;
  for (const THitMark& mark : HitMarks(tick, rate)) {
    int a = 0, b = 0;
    if (!ScreenPoint(viewport, mark.where.x, mark.where.y, mark.where.z, a, b)) continue;
    for (int d = -1; d <= 1; ++d) {
      canvas.MoveTo(a - 16, b - 16 + d);
      canvas.LineTo(a + 17, b + 17 + d);
      canvas.MoveTo(a - 16, b + 16 + d);
      canvas.LineTo(a + 17, b - 17 + d);
    }
    canvas.TextOut(a + 20, b - 24, Say(texts::kHitMarker));
  }
  canvas.Font = font;
  canvas.Brush = brush;
  canvas.Pen = pen;
}
