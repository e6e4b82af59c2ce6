#include <gtest/gtest.h>

#include "battle/shell/CreditsRoll.h"
#include "media/canvas/RecordingCanvas.h"

namespace {

TEST(CreditsRoll, TagsSetSizeAndBold) {
  struct Case {
    const char* line;
    const char* text;
    int height;
    bool bold;
  } cases[] = {
      {"<H1>Title", "Title", 24, true}, {"<H2>Part", "Part", 20, true},
      {"<H3>Sub", "Sub", 18, true},     {"<X>Other", "Other", 16, true},
      {"Plain", "Plain", 16, false},    {"", " ", 16, false},
      {"<H1>", " ", 24, true},          {"<broken", "broken", 16, true},
      {"a<H1>b", "a<H1>b", 16, false},
  };
  for (const Case& c : cases) {
    TCreditsRoll::TLineLook look = TCreditsRoll::Look(c.line);
    EXPECT_EQ(look.Text, c.text) << c.line;
    EXPECT_EQ(look.Height, c.height) << c.line;
    EXPECT_EQ(look.Bold, c.bold) << c.line;
  }
}

TEST(CreditsRoll, OneEmptyLineIsDrawnCentredAsABlank) {
  TCreditsRoll roll({""});
  nx::TRecordingCanvas canvas;
  roll.Step(canvas, "Century");
  ASSERT_EQ(canvas.Calls.size(), 1u);
  const nx::TCanvasCall& call = canvas.Calls[0];
  EXPECT_EQ(call.Text, " ");
  EXPECT_EQ(call.Points[0].X, 316);  // round((640 - 8) / 2)
  EXPECT_EQ(call.Points[0].Y, 479);
  EXPECT_TRUE(call.Font.Italic);
  EXPECT_EQ(call.Font.Name, "Century");
  // Text used up: the roll stops where it stands.
  canvas.Calls.clear();
  roll.Step(canvas, "Century");
  EXPECT_EQ(canvas.Calls.at(0).Points[0].Y, 479);
}

TEST(CreditsRoll, LinesRiseOnePixelAFrameAndLeaveAtTheTop) {
  std::vector<std::string> text(40, "line");
  text[0] = "<H1>Big";
  TCreditsRoll roll(text);
  nx::TRecordingCanvas canvas;
  roll.Step(canvas, "Century");
  EXPECT_EQ(roll.Lines().size(), 1u);
  EXPECT_EQ(roll.Lines()[0].Bottom, 479 + 24);
  // The next line enters once the previous one is wholly on screen (bottom < 480).
  for (int i = 0; i < 24; ++i) roll.Step(canvas, "Century");  // bottom 503 -> 479
  EXPECT_EQ(roll.Lines().size(), 1u);
  roll.Step(canvas, "Century");
  EXPECT_EQ(roll.Lines().size(), 2u);
  EXPECT_EQ(roll.Lines()[1].Y, 479);
  // The first line goes once its bottom passes above the top edge.
  while (roll.Lines().front().Text == "<H1>Big" && !roll.TextUsedUp()) roll.Step(canvas, "Century");
  EXPECT_NE(roll.Lines().front().Text, "<H1>Big");
  EXPECT_GE(roll.Lines().front().Bottom, 0);
  EXPECT_LT(roll.Lines().front().Y, 16);  // the next line was right below it
}

TEST(CreditsRoll, CentresByMeasuredWidth) {
  TCreditsRoll roll({"<H2>abcd"});
  nx::TRecordingCanvas canvas;
  roll.Step(canvas, "Century");
  EXPECT_EQ(canvas.Calls.at(0).Points[0].X, 300);  // 4 chars x 10 px
  EXPECT_TRUE(canvas.Calls.at(0).Font.Bold);
  EXPECT_EQ(canvas.Calls.at(0).Font.Height, 20);
}

}  // namespace
