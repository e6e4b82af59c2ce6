#pragma once
// Which aids on the battle screen are on, read once at start-up from the settings
// store (each on by default; "ClassicScreen" turns them all off), and the player's
// sound levels.
#include "battle/environment/SoundControl.h"

class TRegUty;

struct TAidOptions {
  bool TacticalDisplay = false;  // the bearing ring and the top-down plot
  bool ContactArrows = false;    // arrows at the view's edge towards sensed contacts
  bool DistinctMarkers = false;  // a shape and colour for each kind of contact
  bool EventList = false;        // the short list of what happened, the shaken countdown
  bool ReadableOutcome = false;  // the outcome banner outlined
  bool BattleSummary = false;    // the summary for the launcher and the history

  static TAidOptions Read(TRegUty& settings);
  // Any aid that draws on the battle screen.
  bool AnyOnScreen() const {
    return TacticalDisplay || ContactArrows || DistinctMarkers || EventList || ReadableOutcome;
  }
};

// "MasterVolume", "EffectsVolume" and "Mute".
TSoundMix ReadSoundMix(TRegUty& settings);
