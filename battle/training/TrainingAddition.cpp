#include "battle/training/TrainingAddition.h"

#include "battle/shell/MainForm.h"
#include "media/session/TraceWriter.h"

TTrainingAddition::TTrainingAddition()
    : trace_(nx::TTraceWriter::FromEnvironment()), course_([this](const std::string& line) {
        if (trace_) trace_->Line("training " + line);
      }) {}

TTrainingAddition::~TTrainingAddition() = default;

TTrainingBattle TTrainingAddition::BattleOf(TMainForm& form) {
  return {form.OwnBoat, form.EnemyBoat, form.Sea()};
}

void TTrainingAddition::SceneSetUp(TMainForm& form) { course_.ReadSteps(form.ReadDataFolder()); }

void TTrainingAddition::MatchSetUp(TMainForm& form) { course_.MatchSetUp(BattleOf(form)); }

void TTrainingAddition::KeysOfTick(TMainForm& form, TKeyState& keys) {
  TKeyState heard = keys;  // the record itself stays as it is
  for (int key = 1; key < nx::kVirtualKeyCount; ++key)
    if (windowKeys_.Down(key)) heard.Set(key);
  windowKeys_ = {};
  course_.BeforeTick(BattleOf(form), heard);
}

bool TTrainingAddition::WindowKey(TMainForm&, int virtualKey, TKeyModifiers) {
  windowKeys_.Set(virtualKey);
  return false;
}

void TTrainingAddition::TickDone(TMainForm& form) { course_.AfterTick(BattleOf(form)); }

void TTrainingAddition::DrawOverlay(TMainForm& form, nx::TCanvas& canvas) {
  panel_.Draw(canvas, course_.Content(BattleOf(form)));
}
