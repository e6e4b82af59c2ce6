// The practice stage's steps file as the data maker writes it, read back by the
// battle's own reader: nothing passed over, every step in both languages and fitting
// the panel, and the lessons the stage is for, each completed by something the player
// does.
#include <gtest/gtest.h>

#include <set>

#include "battle/training/TrainingPanel.h"
#include "battle/training/TrainingSteps.h"
#include "media/canvas/CairoCanvas.h"
#include "media/canvas/RecordingCanvas.h"
#include "media/display/VirtualKeys.h"
#include "tests/tools/makedata/GameDataFixture.h"

namespace {

using K = TConditionKind;

bool Ascii(const std::string& text) {
  for (unsigned char c : text)
    if (c >= 0x80) return false;
  return true;
}

TEST(TrainingData, TheStepsReadBackWholeInBothLanguages) {
  const TTrainingSteps read = LoadTrainingSteps(nxtest::Data());
  EXPECT_TRUE(read.Error.empty()) << read.Error;
  for (const auto& skipped : read.Skipped) ADD_FAILURE() << nx::Describe(skipped);
  ASSERT_EQ(read.Steps.size(), 12u);
  std::set<std::string> names;
  for (const TTrainingStep& step : read.Steps) {
    SCOPED_TRACE(step.Name);
    EXPECT_TRUE(names.insert(step.Name).second) << "one name a step";
    EXPECT_FALSE(step.Text.English.empty());
    EXPECT_FALSE(step.Keys.English.empty());
    EXPECT_TRUE(Ascii(step.Text.English + step.Keys.English)) << "plain English";
    EXPECT_FALSE(Ascii(step.Text.Original)) << "the game's own language is Japanese";
    EXPECT_FALSE(Ascii(step.Keys.Original));
    EXPECT_LT(step.Text.English.size(), 400u) << "it fits the panel";
    EXPECT_FALSE(step.Done.empty());
  }
}

// The lessons, in order, each ending on the player's own action.
TEST(TrainingData, EachLessonEndsOnWhatThePlayerDoes) {
  const TTrainingSteps read = LoadTrainingSteps(nxtest::Data());
  ASSERT_EQ(read.Steps.size(), 12u);
  struct Lesson {
    const char* name;
    std::vector<TTrainingCondition> done;
    TWeaponKind attack;
  } lessons[] = {
      {"welcome", {{K::Key, nx::VK_SPACE}}, TWeaponKind::None},
      {"move", {{K::ThrottleAbove, 40}, {K::Turned, 45}}, TWeaponKind::None},
      {"dive", {{K::DepthBelow, -400}}, TWeaponKind::None},
      {"rise", {{K::DepthAbove, -250}}, TWeaponKind::None},
      {"ping", {{K::Pinged, 0}, {K::Contact, 0}}, TWeaponKind::None},
      {"analysis", {{K::Estimate, 0}, {K::AnalysisOff, 0}}, TWeaponKind::None},
      {"load", {{K::TubeReady, 0}}, TWeaponKind::None},
      {"wire", {{K::Fired, 3}, {K::Steered, 20}}, TWeaponKind::None},
      {"decoy", {{K::Lured, 0}}, TWeaponKind::PassiveHoming},
      {"active", {{K::Armed, 1}}, TWeaponKind::None},
      {"passive", {{K::Fired, 2}}, TWeaponKind::None},
      {"hit", {{K::Hit, 0}}, TWeaponKind::None},
  };
  for (size_t i = 0; i < read.Steps.size(); ++i) {
    SCOPED_TRACE(lessons[i].name);
    EXPECT_EQ(read.Steps[i].Name, lessons[i].name);
    EXPECT_EQ(read.Steps[i].Done, lessons[i].done);
    EXPECT_EQ(read.Steps[i].Attack, lessons[i].attack);
  }
}

}  // namespace

namespace {

// Records what is drawn, measuring texts with the real overlay's fonts.
class TMeasuredCanvas : public nx::TRecordingCanvas {
 public:
  int TextWidth(std::string_view text) override {
    cairo_.Font = Font;
    return cairo_.TextWidth(text);
  }
  int TextHeight(std::string_view text) override {
    cairo_.Font = Font;
    return cairo_.TextHeight(text);
  }

 private:
  nx::TCairoCanvas cairo_;
};

// Every step, in either language, fits the panel whole with the longest title, the
// progress and the arming line a step may show.
TEST(TrainingData, EveryStepFitsThePanelInBothLanguages) {
  const TTrainingSteps read = LoadTrainingSteps(nxtest::Data());
  ASSERT_FALSE(read.Steps.empty());
  TTrainingPanel panel;
  for (const TTrainingStep& step : read.Steps) {
    for (TBattleLanguage language : {TBattleLanguage::English, TBattleLanguage::Original}) {
      SCOPED_TRACE(step.Name + (language == TBattleLanguage::English ? " English" : " Original"));
      TPanelContent content;
      content.Title = "Training 12/12";
      content.Text = step.Text.In(language);
      content.Keys = step.Keys.In(language);
      content.Progress = "2 of 2 done";
      content.Weapon = "Pas.H 1000 of 3000 m: cannot explode";
      TMeasuredCanvas canvas;
      panel.Draw(canvas, content);
      const std::vector<std::string> drawn = canvas.Texts();
      ASSERT_FALSE(drawn.empty());
      EXPECT_EQ(drawn.back(), content.Weapon) << "the last line is drawn too";
      for (const nx::TCanvasCall& call : canvas.Calls) {
        if (call.Op != nx::TCanvasOp::Text) continue;
        canvas.Font = call.Font;
        EXPECT_LE(call.Points[0].X + canvas.TextWidth(call.Text),
                  TTrainingPanel::kLeft + TTrainingPanel::kWidth)
            << call.Text;
      }
    }
  }
}

}  // namespace
