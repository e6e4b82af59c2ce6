#include "battle/world/WorldHooks.h"

ICameraHook& NullCamera() {
  static ICameraHook none;
  return none;
}
ISoundHook& NullSound() {
  static ISoundHook none;
  return none;
}
IPlayerInput& NullPlayerInput() {
  static IPlayerInput none;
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
