#pragma once
// The services the battle world calls but does not build: the player's keys and
// commanded boat, the camera, the sound control, the computer opponent, the clock
// and the battle's random numbers. Each is a small interface whose default does
// nothing, so the world runs on its own (tests, headless battles) and the game
// shell plugs the real ones into the sea object's Hooks at start-up.
#include <cstdint>

class TMoveobj;
class TSubmarine;
class TTorpedo;

// The camera, as far as the world moves it.
class ICameraHook {
 public:
  virtual ~ICameraHook() = default;
  virtual void Follow(TMoveobj* /*object*/) {}
};

// The sound control's operations. Volumes are the sound control's business; the
// world says which sound, with the noise (power, percent) and distance (metres).
class ISoundHook {
 public:
  virtual ~ISoundHook() = default;
  virtual void EngineNoise(int32_t /*throttle*/) {}
  virtual void SubmarineContact(int32_t /*noise*/, long double /*distance*/) {}
  virtual void WeaponContact(int32_t /*noise*/, long double /*distance*/) {}
  virtual void DistantExplosion(long double /*distance*/) {}
  virtual void NearExplosion() {}
  virtual void PingHeard(long double /*distance*/) {}
  virtual void OwnPing() {}
  virtual void Launch(long double /*distance*/) {}
};

// The player's side of a tick: the boat the console commands and the keys of the tick.
// The shell gives the keys as one record sampled before the world moves (see
// battle/controls); the world asks only this.
class IPlayerInput {
 public:
  virtual ~IPlayerInput() = default;
  // The boat the console commands, or null (then no boat reads keys).
  virtual TSubmarine* CommandedBoat() { return nullptr; }
  // The commanded boat's keys: its Update calls this once a tick, before it moves.
  virtual void PollKeys(TSubmarine& /*boat*/) {}
  // Is this virtual-key code held in the tick's keys? A held key is also noted for the
  // network peer, as every key the boat finds held is.
  virtual bool KeyPressed(int /*virtualKey*/) { return false; }
};

// Told whenever the world list frees an object, so nothing keeps a dangling reference
// (the camera's followed object, the console's shown boat). The object is out of the
// list and about to go: compare its address, keep nothing of it.
class IWorldObserver {
 public:
  virtual ~IWorldObserver() = default;
  virtual void ObjectFreed(const TMoveobj& /*object*/) {}
};

// The computer opponent a boat owns. TBattleAI implements it; the default boat has
// this empty one until battle/boats/OpponentFactory gives it the real one.
class IBattleOpponent {
 public:
  virtual ~IBattleOpponent() = default;
  // 0 means not computer-driven; 1 to 3 the computer level.
  virtual uint8_t GetLevel() const { return 0; }
  virtual void SetLevel(uint8_t /*level*/) {}
  // One tick, from the boat's Update while its hull holds.
  virtual void Tick(TSubmarine& /*boat*/) {}
  // The boat launched a decoy or jammer while computer-driven.
  virtual void CountermeasureLaunched(TSubmarine& /*boat*/, TTorpedo& /*weapon*/) {}
  // An object is being freed: drop it if it is the aim. Compare its address only.
  virtual void ObjectFreed(const TMoveobj& /*object*/) {}
};

// The wall clock, read only where the game's rules use it (the opponent's choice of
// kind by the current second). Tests and replays give a fixed one.
class IClock {
 public:
  virtual ~IClock() = default;
  virtual int32_t CurrentSecond() { return 0; }  // 0 to 59
};

// The one source of random numbers of a battle: seeded, so a battle replays tick
// for tick. (xorshift64*, small and fully determined by its seed.)
class TBattleRandom {
 public:
  explicit TBattleRandom(uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }
  void Seed(uint64_t seed) { state_ = seed ? seed : 0x9E3779B97F4A7C15ull; }
  uint64_t Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Dull;
  }
  // A whole number from 0 to bound - 1 (0 when bound is 0 or less).
  int32_t Below(int32_t bound) {
    return bound > 0 ? static_cast<int32_t>(Next() % static_cast<uint64_t>(bound)) : 0;
  }

 private:
  uint64_t state_;
};

// The null services every hook starts with.
ICameraHook& NullCamera();
ISoundHook& NullSound();
IPlayerInput& NullPlayerInput();
IWorldObserver& NullObserver();
IClock& NullClock();

// The set the sea object holds; pointers are not owned and never null (reset to the
// null services when the real one goes away).
struct TWorldHooks {
  ICameraHook* Camera = &NullCamera();
  ISoundHook* Sound = &NullSound();
  IPlayerInput* Player = &NullPlayerInput();
  IWorldObserver* Observer = &NullObserver();
  IClock* Clock = &NullClock();
  TBattleRandom Random;
};
