#pragma once
// A clock the test moves by hand: sleeping moves it to the time slept until.
#include <algorithm>
#include <cstdint>

#include "media/display/Clock.h"

struct FakeClock : nx::TClock {
  uint64_t us = 1000000;
  uint64_t NowMs() override { return us / 1000; }
  void SleepUntilMs(uint64_t ms) override { us = std::max(us, ms * 1000); }
  uint64_t NowUs() override { return us; }
  void SleepUntilUs(uint64_t t) override { us = std::max(us, t); }
};
