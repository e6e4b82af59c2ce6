#pragma once
// TSessionSearch: the client's search for the battle session. It searches; while the
// session is not found it starts the next search 500 ms after the last one started,
// whatever the search itself took (a search waits for the host's answer), and after
// every ten failed searches it asks whether to go on: about every 5 seconds. The
// search, the question, the pause and the clock come in as links, so the rhythm is
// tested on a clock of the test's own.
#include <cstdint>
#include <functional>

inline constexpr int kSearchesPerQuestion = 10;
inline constexpr int kSearchPeriodMs = 500;

struct TSessionSearch {
  std::function<bool()> Search;    // one search: true when the session is listed
  std::function<bool()> AskRetry;  // the retry question: true for Yes
  std::function<void(int milliseconds)> Wait;
  std::function<int64_t()> Now;  // a steady clock, ms; without one a search takes no time

  // True once the session is found; false when the answer to the question was No.
  bool Run() const;
};
