#include "battle/texts/ControlTexts.h"

#include "common/settings/Bindings.h"

std::vector<const TBattleText*> ControlTexts() {
  using namespace texts;
  return {&kPaused,         &kNetworkMenu,     &kResume,           &kBackToBattle, &kLeaveBattle,
          &kLeaveQuestion,  &kLeaveLosesStage, &kLeaveLosesBattle, &kLeaveAnswers, &kMenuHints,
          &kShiftEscLeaves, &kHelpPage,        &kKeysColumn,       &kPadColumn,    &kUnbound,
          &kSteeringPage,   &kTubesPage,       &kWeaponsPage,      &kViewPage,     &kCameraPage};
}

const char* ActionCaption(const TControlAction& action) { return action.Caption; }
