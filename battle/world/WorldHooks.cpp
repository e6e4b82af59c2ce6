#include "battle/world/WorldHooks.h"

IKeyPoll& NullKeyPoll() {
  static IKeyPoll none;
  return none;
}
ICameraHook& NullCamera() {
  static ICameraHook none;
  return none;
}
ISoundHook& NullSound() {
  static ISoundHook none;
  return none;
}
IPlayerControl& NullPlayerControl() {
  static IPlayerControl none;
  return none;
}
IWorldObserver& NullObserver() {
  static IWorldObserver none;
  return none;
}
IClock& NullClock() {
  static IClock none;
  return none;
}
