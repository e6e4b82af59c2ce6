#include "battle/shell/SessionSearch.h"

bool TSessionSearch::Run() const {
  int countdown = kSearchesPerQuestion;
  for (;;) {
    const int64_t started = Now ? Now() : 0;
    if (Search && Search()) return true;
    // The question's own time is the player's: only the search counts against the pause.
    const int64_t took = Now ? Now() - started : 0;
    if (countdown == 1) {
      if (!(AskRetry && AskRetry())) return false;
      countdown = kSearchesPerQuestion;
    } else {
      --countdown;
    }
    const int64_t pause = kSearchPeriodMs - took;
    if (pause > 0 && Wait) Wait(static_cast<int>(pause));
  }
}
