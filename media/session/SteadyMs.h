#pragma once
// The session layer's clock: milliseconds of the machine's steady clock, for its
// timeouts and deadlines.
#include <chrono>
#include <cstdint>

namespace nx {

inline uint64_t SteadyMs() {
  using namespace std::chrono;
  return static_cast<uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace nx
