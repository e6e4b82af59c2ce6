#pragma once
// IFrameAddition: something beyond the game's rules that takes part in the battle
// window's frame — replays, the pause menu, the aids on screen, training. The window
// calls every addition at fixed points of its frame; with no additions (or all of them
// switched off) the frame is exactly the rules' frame. An addition reads the battle and
// draws; it changes the rules' state only where that is its purpose (a replay's
// playback supplies the recorded keys, a pause holds the world still).
#include "battle/shell/WindowKeys.h"

class TKeyState;
class TMainForm;
namespace nx {
class TCanvas;
}

class IFrameAddition {
 public:
  virtual ~IFrameAddition() = default;

  // The scene was set up (again after a display re-initialisation).
  virtual void SceneSetUp(TMainForm& /*form*/) {}
  // The match was set up: both boats loaded and placed.
  virtual void MatchSetUp(TMainForm& /*form*/) {}

  // True while this frame must leave the world as it is (a pause): no frame counter,
  // no world update, no outcome counting; only the picture and DrawTop.
  virtual bool HoldsTheWorld(const TMainForm& /*form*/) const { return false; }
  // The frame's key record was just sampled, before the world moves: an addition may
  // replace it (a replay's playback) or keep it (a recording).
  virtual void KeysOfTick(TMainForm& /*form*/, TKeyState& /*keys*/) {}
  // A frame the display could not draw: the frame counter moved, the world did not.
  virtual void FrameNotDrawn(TMainForm& /*form*/) {}
  // The tick's rules have all run, overlays' end rules included.
  virtual void TickDone(TMainForm& /*form*/) {}

  // Drawn after the console, before the outcome banner, in the 640 x 480 layout.
  virtual void DrawOverlay(TMainForm& /*form*/, nx::TCanvas& /*canvas*/) {}
  // Drawn last, above everything (menus, playback controls); also in held frames.
  virtual void DrawTop(TMainForm& /*form*/, nx::TCanvas& /*canvas*/) {}

  // A window key, before the window's own handling; true when the addition took it
  // (then the window does nothing more with it). Shift+Esc must stay the way out.
  virtual bool WindowKey(TMainForm& /*form*/, int /*virtualKey*/, TKeyModifiers /*modifiers*/) {
    return false;
  }
  // The window is closing with this outcome (1 won), before the launcher is told.
  virtual void Closing(TMainForm& /*form*/, int /*won*/) {}
};
