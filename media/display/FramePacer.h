#pragma once
// The pace of the frames shown between simulation ticks (smooth motion). The
// simulation keeps its own tick (the frame timer); the screen shows as many frames
// as the display refreshes, each drawn part-way between the last two ticks.
//
// Frames follow the display's refresh when its flips wait for it (vertical sync).
// Whether they do is learnt from the flips themselves: while frames come faster
// than three quarters of the refresh period, they do not (no vertical sync, a
// virtual X server), and the pacer holds them to 60 a second from then on.
//
// Ticks come first: a frame is started only when it will be shown before the next
// tick is due (RoomBefore), judged by how long frames have taken, so the rules'
// ticks keep their own rate however long frames take.
#include <cstdint>

#include "media/display/Clock.h"

namespace nx {

class TFramePacer {
 public:
  static constexpr int kCapHz = 60;  // without vertical sync

  explicit TFramePacer(TClock& clock) : Clock_(clock) {}

  // Starts pacing: flipsMayWait when vertical sync was granted, refreshHz the
  // display's refresh (0 when unknown, taken as 60).
  void Start(bool flipsMayWait, int refreshHz);
  // A simulation tick just ran; the next is due intervalMs later.
  void MarkTick(uint32_t intervalMs);
  // How far now stands from the last tick towards the next: 0 to 1 (the blend a
  // frame drawn now is drawn at).
  float Blend() const;
  // When the next frame is due, in the clock's microseconds (at once when flips wait
  // for the refresh).
  uint64_t NextFrameUs() const { return Capped_ ? Next_ : 0; }
  bool FrameDue() const { return Clock_.NowUs() >= NextFrameUs(); }
  // A frame is started (its drawing begins now).
  void FrameStarted();
  // A frame was just shown (its flip returned).
  void FramePresented();
  // Whether a frame started now would be shown before dueUs (the clock's
  // microseconds, a tick's time): frames take as long as they have lately taken, and
  // a flip that waits for the display up to a refresh.
  bool RoomBefore(uint64_t dueUs) const;
  // Frames are held to kCapHz by the pacer (the flips do not wait for the display).
  bool Capped() const { return Capped_; }

 private:
  TClock& Clock_;
  bool Capped_ = true;
  double RefreshUs_ = 1e6 / kCapHz;
  double MeanUs_ = 0;  // between shown frames, while uncapped
  int Measured_ = 0;
  uint64_t LastShown_ = 0, Next_ = 0;
  uint64_t Started_ = 0;  // of the frame being drawn, 0 when none
  double CostUs_ = 4000;  // what a frame takes lately, up at once, down slowly
  uint64_t LastTick_ = 0;
  uint32_t IntervalUs_ = 50000;
};

}  // namespace nx
