#include "battle/aids/AidOptions.h"

#include "common/settings/Additions.h"

TAidOptions TAidOptions::Read(TRegUty& settings) {
  using namespace additions;
  TAidOptions options;
  options.TacticalDisplay = AdditionOn(settings, kTacticalDisplay);
  options.ContactArrows = AdditionOn(settings, kContactArrows);
  options.DistinctMarkers = AdditionOn(settings, kDistinctMarkers);
  options.EventList = AdditionOn(settings, kEventList);
  options.ReadableOutcome = AdditionOn(settings, kReadableOutcome);
  options.BattleSummary = AdditionOn(settings, kBattleSummary);
  return options;
}

TSoundMix ReadSoundMix(TRegUty& settings) {
  using namespace additions;
  TSoundMix mix;
  mix.MasterPercent = ReadAddition(settings, kMasterVolume);
  mix.EffectsPercent = ReadAddition(settings, kEffectsVolume);
  mix.Mute = AdditionOn(settings, kMute);
  return mix;
}
