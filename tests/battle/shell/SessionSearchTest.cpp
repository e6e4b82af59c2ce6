// The client's search for the battle session keeps its rhythm on a clock of the test's
// own: a search every half second, whatever a search takes, and the retry question
// after every ten failed searches, about every 5 seconds.
#include <gtest/gtest.h>

#include <vector>

#include "battle/shell/SessionSearch.h"

namespace {

struct TFakeSearch {
  int64_t now = 0;          // ms
  int64_t searchTakes = 0;  // ms each search waits for answers
  int foundAt = -1;         // the search (from 1) that finds the session; -1 never
  int yesAnswers = 0;
  int searches = 0;
  std::vector<int64_t> searchStarts, questionTimes;
  std::vector<int> waits;

  bool Run() {
    TSessionSearch search;
    search.Now = [this] { return now; };
    search.Search = [this] {
      searchStarts.push_back(now);
      now += searchTakes;
      return ++searches == foundAt;
    };
    search.AskRetry = [this] {
      questionTimes.push_back(now);
      return yesAnswers-- > 0;
    };
    search.Wait = [this](int ms) {
      waits.push_back(ms);
      now += ms;
    };
    return search.Run();
  }
};

TEST(SessionSearch, TheQuestionComesAboutEveryFiveSecondsWhateverASearchTakes) {
  // No answer at all: a search waits its whole half second, then the next one starts.
  for (int64_t takes : {0, 120, 500, 700}) {
    TFakeSearch s;
    s.searchTakes = takes;
    s.yesAnswers = 2;
    EXPECT_FALSE(s.Run()) << takes;
    ASSERT_EQ(s.questionTimes.size(), 3u) << takes;
    EXPECT_EQ(s.searches, 30) << takes;
    const int64_t period = std::max<int64_t>(takes, 500);
    for (size_t i = 1; i < s.searchStarts.size(); ++i)
      EXPECT_EQ(s.searchStarts[i] - s.searchStarts[i - 1], period) << takes << " search " << i;
    EXPECT_EQ(s.questionTimes[1] - s.questionTimes[0], 10 * period) << takes;
    EXPECT_EQ(s.questionTimes[2] - s.questionTimes[1], 10 * period) << takes;
    // The pause is what the search left of its half second.
    for (int ms : s.waits) EXPECT_EQ(ms, 500 - takes) << takes;
    if (takes >= 500) {
      EXPECT_TRUE(s.waits.empty());
    }
  }
}

TEST(SessionSearch, FoundEndsTheSearchAndNoEndsItToo) {
  TFakeSearch found;
  found.searchTakes = 500;
  found.foundAt = 13;  // after one Yes
  found.yesAnswers = 1;
  EXPECT_TRUE(found.Run());
  EXPECT_EQ(found.searches, 13);
  EXPECT_EQ(found.questionTimes, (std::vector<int64_t>{5000}));

  TFakeSearch no;
  no.searchTakes = 500;
  EXPECT_FALSE(no.Run());
  EXPECT_EQ(no.searches, 10);
  EXPECT_EQ(no.questionTimes, (std::vector<int64_t>{5000}));

  // The question's own time does not shorten the next pause.
  TFakeSearch slow;
  slow.yesAnswers = 1;
  TSessionSearch search;
  search.Now = [&] { return slow.now; };
  search.Search = [&] { return ++slow.searches == 12; };
  search.AskRetry = [&] {
    slow.now += 8000;  // the player thinks it over
    return true;
  };
  search.Wait = [&](int ms) { slow.waits.push_back(ms); };
  EXPECT_TRUE(search.Run());
  EXPECT_EQ(slow.waits, std::vector<int>(11, 500));
}

}  // namespace
