#pragma once
// TReplayPlayback: the viewer's controls of a replay watched in the battle window
// ("Abyssrun --replay FILE"). Space pauses, Left and Right jump 30 s, Up and Down
// change the speed from 1/4x to 8x, Home goes back to the start; the camera orbits
// with Alt and the arrows and zooms with Page Up and Down, Tab follows the next boat
// or weapon, Backspace comes back to the shown boat; C shows the other boat's console
// (and its side's aids). None of it touches the replayed battle's course: the keys
// the boats obey are the recorded ones. The keys stand on screen (H hides them), with
// the time, the speed and what is shown.
#include <cstdint>

#include "battle/shell/FrameAddition.h"

class TMoveobj;
class TReplayedBattle;

class TReplayPlayback : public IFrameAddition {
 public:
  explicit TReplayPlayback(TMainForm& form);
  ~TReplayPlayback() override;

  bool WindowKey(TMainForm& form, int virtualKey, TKeyModifiers modifiers) override;
  void DrawTop(TMainForm& form, nx::TCanvas& canvas) override;

  bool KeysShown() const { return keysShown_; }

 private:
  // The camera's angles and distances, kept over a jump back (which makes the world anew).
  struct TView {
    long double Yaw = 0, Elevation = 0, Distance = 0;
    bool Kept = false;
  };
  void Jump(TMainForm& form, int64_t seconds);
  void RestoreView(TMainForm& form);
  void FollowNext(TMainForm& form);
  void ShowOtherBoat(TMainForm& form);
  void CameraKey(TMainForm& form, int virtualKey);

  TMainForm& form_;
  TReplayedBattle& replay_;
  bool keysShown_ = true;
  int32_t shownId_ = 0;     // NetId of the boat the viewer chose to show; 0: as recorded
  int32_t followedId_ = 0;  // NetId the viewer's camera follows; 0: the shown boat
  TView view_;
};
