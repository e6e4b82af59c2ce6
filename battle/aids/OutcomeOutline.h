#pragma once
// TOutcomeOutline: " YOU WIN " and " YOU LOSE " made to read over any flash and any
// water. The banner itself is the frame's: this draws, in the frame's top layer, a
// dark shadow and a light outline round it and the banner again over them, exactly in
// the frames the banner blinks on. Which banner the frame drew is read off the outcome's
// counters, taken before the frame's outcome step and again after it.
#include <cstdint>

#include "media/canvas/Canvas.h"

class TMatchOutcome;
enum class TBanner;

class TOutcomeOutline {
 public:
  // Before the outcome step of a frame.
  void Before(const TMatchOutcome& outcome);
  // After it: the banner the frame drew (None in a frame without an outcome step).
  TBanner After(const TMatchOutcome& outcome, int32_t frame);
  // The outlined banner, drawn over the frame's own.
  static void Draw(nx::TCanvas& canvas, TBanner banner);

 private:
  bool taken_ = false;
  int32_t winFrames_ = 0;
  int32_t loseFrames_ = 0;
};

// The frame's blink: a banner is shown when round(F / 10), halves to even, is even.
bool BannerFrame(int32_t frame);
