// The practice stage's panel on a recording canvas (each character half the font's
// height wide): texts wrapped to its width between words, or between the characters
// of Japanese with its closing marks kept on their line; the panel standing on its
// bottom edge over a shade, never above its top; the canvas's state given back.
#include <gtest/gtest.h>

#include "battle/training/TrainingPanel.h"
#include "media/canvas/RecordingCanvas.h"

namespace {

TEST(TrainingPanel, WrapsBetweenWordsAndBetweenJapaneseCharacters) {
  nx::TRecordingCanvas canvas;
  canvas.Font.Height = 10;  // 5 pixels a character
  TTrainingPanel panel;
  EXPECT_EQ(panel.Wrap(canvas, "one two three four", 40),
            (std::vector<std::string>{"one two", "three", "four"}));
  EXPECT_EQ(panel.Wrap(canvas, "first\nsecond line", 100),
            (std::vector<std::string>{"first", "second line"}));
  EXPECT_EQ(panel.Wrap(canvas, "unbreakable", 20), (std::vector<std::string>{"unbreakable"}))
      << "a word wider than the panel stands alone";
  // Three characters in 15 pixels; the full stop stays on the line of its character.
  EXPECT_EQ(panel.Wrap(canvas, "潜航します。次へ", 15),
            (std::vector<std::string>{"潜航し", "ます。", "次へ"}));
  EXPECT_EQ(panel.Wrap(canvas, "Page Down:潜航", 50),
            (std::vector<std::string>{"Page Down:", "潜航"}));
}

TEST(TrainingPanel, DrawsItsBlocksInsideItsBoxOverAShade) {
  nx::TRecordingCanvas canvas;
  canvas.Font.Height = 33;
  canvas.Font.Color = nx::kRed;
  canvas.Brush.Style = nx::TBrushStyle::Solid;
  TTrainingPanel panel;
  TPanelContent content;
  content.Title = "Training 2/12";
  content.Text = "Get under way.";
  content.Keys = "Insert: throttle up";
  content.Progress = "1 of 2 done";
  content.Notes = {"A note"};
  panel.Draw(canvas, content);
  EXPECT_EQ(canvas.Texts(),
            (std::vector<std::string>{"Training 2/12", "Get under way.", "Insert: throttle up",
                                      "1 of 2 done", "A note"}));
  ASSERT_EQ(canvas.Calls[0].Op, nx::TCanvasOp::Alpha) << "the shade first";
  const nx::TPoint top = canvas.Calls[0].Points[0], bottom = canvas.Calls[0].Points[1];
  EXPECT_EQ(top.X, TTrainingPanel::kLeft);
  EXPECT_GT(top.Y, TTrainingPanel::kTop) << "five short lines leave room above";
  EXPECT_EQ(bottom,
            (nx::TPoint{TTrainingPanel::kLeft + TTrainingPanel::kWidth, TTrainingPanel::kBottom}));
  int lastY = top.Y;
  for (size_t i = 1; i < canvas.Calls.size(); ++i) {
    const nx::TCanvasCall& call = canvas.Calls[i];
    EXPECT_GT(call.Points[0].Y, lastY) << call.Text;
    lastY = call.Points[0].Y;
    EXPECT_GE(call.Points[0].X, top.X);
    EXPECT_LE(call.Points[0].Y + call.Font.Height, bottom.Y) << call.Text;
    EXPECT_EQ(call.Brush.Style, nx::TBrushStyle::Clear) << "text over the shade, not on a fill";
  }
  EXPECT_EQ(canvas.FindText("Training 2/12")->Font.Color, nx::kYellow);
  EXPECT_TRUE(canvas.FindText("Training 2/12")->Font.Bold);
  EXPECT_EQ(canvas.FindText("Get under way.")->Font.Color, nx::kWhite);
  // What the console had set is as it was.
  EXPECT_EQ(canvas.Font.Height, 33);
  EXPECT_EQ(canvas.Font.Color, nx::kRed);
  EXPECT_EQ(canvas.Brush.Style, nx::TBrushStyle::Solid);
}

TEST(TrainingPanel, ALongTextKeepsBelowTheMiddleOfThePicture) {
  nx::TRecordingCanvas canvas;
  TTrainingPanel panel;
  TPanelContent content;
  content.Title = "Training";
  for (int i = 0; i < 200; ++i) content.Text += "word ";
  content.Keys = "keys";
  panel.Draw(canvas, content);
  for (const nx::TCanvasCall& call : canvas.Calls) {
    EXPECT_GE(call.Points[0].Y, TTrainingPanel::kTop) << call.Text;
    if (call.Op == nx::TCanvasOp::Alpha) {
      EXPECT_EQ(call.Points[1].Y, TTrainingPanel::kBottom);
    } else {
      EXPECT_LE(call.Points[0].Y + call.Font.Height, TTrainingPanel::kBottom) << call.Text;
    }
  }
  EXPECT_FALSE(canvas.FindText("keys")) << "what does not fit is left out";
  // Nothing to show: nothing drawn.
  nx::TRecordingCanvas empty;
  panel.Draw(empty, TPanelContent{});
  EXPECT_TRUE(empty.Calls.empty());
}

}  // namespace
