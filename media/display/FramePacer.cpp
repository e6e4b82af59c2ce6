#include "media/display/FramePacer.h"

#include <algorithm>

namespace nx {

namespace {

constexpr uint64_t kCapUs = 1000000 / TFramePacer::kCapHz;
// Frames seen before the flips are judged; the running mean's weight of a new one.
constexpr int kJudgeAfter = 20;
constexpr double kWeight = 0.1;

}  // namespace

void TFramePacer::Start(bool flipsMayWait, int refreshHz) {
  Capped_ = !flipsMayWait;
  RefreshUs_ = 1e6 / (refreshHz > 0 ? refreshHz : kCapHz);
  MeanUs_ = 0;
  Measured_ = 0;
  LastShown_ = 0;
  Next_ = Clock_.NowUs();
}

void TFramePacer::MarkTick(uint32_t intervalMs) {
  LastTick_ = Clock_.NowUs();
  IntervalUs_ = std::max<uint32_t>(1, intervalMs) * 1000;
}

float TFramePacer::Blend() const {
  const uint64_t now = Clock_.NowUs();
  if (now <= LastTick_) return 0;
  return std::min(1.0f, static_cast<float>(now - LastTick_) / IntervalUs_);
}

void TFramePacer::FrameStarted() { Started_ = Clock_.NowUs(); }

bool TFramePacer::RoomBefore(uint64_t dueUs) const {
  const double takes = Capped_ ? CostUs_ : std::max(CostUs_, RefreshUs_);
  return static_cast<double>(Clock_.NowUs()) + takes <= static_cast<double>(dueUs);
}

void TFramePacer::FramePresented() {
  const uint64_t now = Clock_.NowUs();
  if (Started_ != 0 && now >= Started_) {
    const double took = static_cast<double>(now - Started_);
    CostUs_ = std::max(took, CostUs_ + (took - CostUs_) * kWeight);
  }
  Started_ = 0;
  if (Capped_) {
    // On a steady grid of 60 a second; a frame that came late starts it anew.
    Next_ += kCapUs;
    if (Next_ + kCapUs < now) Next_ = now;
  } else if (LastShown_ != 0) {
    const double interval = static_cast<double>(now - LastShown_);
    MeanUs_ = Measured_ == 0 ? interval : MeanUs_ + (interval - MeanUs_) * kWeight;
    if (++Measured_ >= kJudgeAfter && MeanUs_ < 0.75 * RefreshUs_) {
      Capped_ = true;
      Next_ = now + kCapUs;
    }
  }
  LastShown_ = now;
}

}  // namespace nx
