#pragma once
// The texts of the controls' additions on screen: the pause menu, its leave question
// and the help pages with the keys and gamepad controls in force. An action's own
// caption ("Turn left") is the bindings' (common/settings/Bindings.h), the words the
// launcher's Controls page shows too.
#include <vector>

#include "battle/texts/BattleText.h"

struct TControlAction;

namespace texts {
inline constexpr TBattleText kPaused{"PAUSE", "Paused"};
inline constexpr TBattleText kNetworkMenu{"MENU  (battle goes on)", "Menu - the battle goes on"};
inline constexpr TBattleText kResume{"Resume", "Resume"};
inline constexpr TBattleText kBackToBattle{"Back to Battle", "Back to the battle"};
inline constexpr TBattleText kLeaveBattle{"Leave Battle", "Leave the battle"};
inline constexpr TBattleText kLeaveQuestion{"Leave Battle ?", "Leave the battle?"};
inline constexpr TBattleText kLeaveLosesStage{"Leaving counts as a lost stage.",
                                              "Leaving counts as a lost stage."};
inline constexpr TBattleText kLeaveLosesBattle{"Leaving counts as a lost battle.",
                                               "Leaving counts as a lost battle."};
inline constexpr TBattleText kLeaveAnswers{"Enter : Leave     Esc : Stay",
                                           "Enter: leave     Esc: stay"};
inline constexpr TBattleText kMenuHints{"Up/Down Enter : Choose   Left/Right : Page   Esc : Back",
                                        "Up/Down, Enter: choose   Left/Right: page   Esc: back"};
inline constexpr TBattleText kShiftEscLeaves{"Shift+ESC : Leave at once",
                                             "Shift+Esc leaves at once"};
inline constexpr TBattleText kHelpPage{"%d/%d", "page %d of %d"};
inline constexpr TBattleText kKeysColumn{"Key", "Keys"};
inline constexpr TBattleText kPadColumn{"Pad", "Gamepad"};
inline constexpr TBattleText kUnbound{"-", "-"};
// The help's pages of keys.
inline constexpr TBattleText kSteeringPage{"Steering / Engine", "Steering and engine"};
inline constexpr TBattleText kTubesPage{"Sonar / Tubes", "Sonar and tubes"};
inline constexpr TBattleText kWeaponsPage{"Weapons", "Weapons"};
inline constexpr TBattleText kViewPage{"Wire / View", "Wire and weapon view"};
inline constexpr TBattleText kCameraPage{"Camera / Battle", "Camera and battle"};
}  // namespace texts

std::vector<const TBattleText*> ControlTexts();

// The caption of an action as the help shows it.
const char* ActionCaption(const TControlAction& action);
