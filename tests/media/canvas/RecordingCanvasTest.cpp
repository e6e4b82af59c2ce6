// The recording canvas keeps each call with the state it was made in.
#include <gtest/gtest.h>

#include "media/canvas/RecordingCanvas.h"

namespace nx {
namespace {

TEST(RecordingCanvas, KeepsCallsWithTheirStateAndMeasuresSimply) {
  TRecordingCanvas c;
  c.Font.Height = 13;
  c.Font.Color = kBlack;
  c.Brush.Style = TBrushStyle::Solid;
  c.Brush.Color = kYellow;
  c.TextOut(570, 28, " DEPTH ");
  c.Brush.Style = TBrushStyle::Clear;
  c.Pen.Style = TPenStyle::Dot;
  c.MoveTo(1, 2);
  c.LineTo(3, 4);
  c.Rectangle(0, 0, 5, 5);

  ASSERT_EQ(c.Calls.size(), 3u);
  const TCanvasCall* depth = c.FindText(" DEPTH ");
  ASSERT_NE(depth, nullptr);
  EXPECT_EQ(depth->Points[0], (TPoint{570, 28}));
  EXPECT_EQ(depth->Brush.Color, kYellow);
  EXPECT_EQ(depth->Brush.Style, TBrushStyle::Solid);
  EXPECT_EQ(depth->Font.Height, 13);
  EXPECT_EQ(c.Calls[1].Op, TCanvasOp::Line);
  EXPECT_EQ(c.Calls[1].Points, (std::vector<TPoint>{{1, 2}, {3, 4}}));
  EXPECT_EQ(c.Calls[2].Pen.Style, TPenStyle::Dot);
  EXPECT_EQ(c.Texts(), (std::vector<std::string>{" DEPTH "}));
  EXPECT_EQ(c.TextWidth("潜航"), 2 * 6);  // characters, not bytes
  EXPECT_EQ(c.TextHeight("x"), 13);
  EXPECT_EQ(c.FindText("missing"), nullptr);
}

TEST(RecordingCanvas, ColoursAreRedInTheLowByte) {
  EXPECT_EQ(Rgb(0, 240, 255), 0xFFF000u);
  EXPECT_EQ(RedOf(Rgb(1, 2, 3)), 1);
  EXPECT_EQ(GreenOf(Rgb(1, 2, 3)), 2);
  EXPECT_EQ(BlueOf(Rgb(1, 2, 3)), 3);
}

}  // namespace
}  // namespace nx
