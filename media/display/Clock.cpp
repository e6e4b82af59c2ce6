#include "media/display/Clock.h"

#include <chrono>
#include <thread>

namespace nx {

uint64_t TSteadyClock::NowMs() {
  using namespace std::chrono;
  return static_cast<uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void TSteadyClock::SleepUntilMs(uint64_t ms) {
  const uint64_t now = NowMs();
  if (ms > now) std::this_thread::sleep_for(std::chrono::milliseconds(ms - now));
}

uint64_t TSteadyClock::NowUs() {
  using namespace std::chrono;
  return static_cast<uint64_t>(
      duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

void TSteadyClock::SleepUntilUs(uint64_t us) {
  const uint64_t now = NowUs();
  if (us > now) std::this_thread::sleep_for(std::chrono::microseconds(us - now));
}

}  // namespace nx
