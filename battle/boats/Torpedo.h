#pragma once
// TTorpedo: the base of every weapon a boat launches (homing and wire-guided
// torpedoes, the lightning arrow, decoys, jammers). It adds a run limited by fuel,
// the distance run since launch, arming, steering at fixed turn rates, depth keeping
// under the layer, a target slot for the homing kinds, a rolling body and detonation.
// The kinds derive from it and add their guidance in Move.
#include <cstdint>

#include "battle/boats/WeaponKind.h"
#include "battle/world/Moveobj.h"

class TSubmarine;

// Which weapon class an object is, where the rules tell the classes apart (a decoy
// keeps kind 3 like the wire-guided torpedo, so Kind alone cannot say).
enum class TWeaponClass {
  Torpedo,
  ActiveHoming,
  PassiveHoming,
  Wired,
  LightningArrow,
  Decoy,
  Jamming
};

// Where a weapon's seeker stands, with the numbers the game has always given the states.
enum class TSeekerState : uint8_t {
  Running = 0,        // running out to the preset distance; a spent decoy or jammer
  HomingActive = 1,   // homing by the active rules (active torpedo, lightning arrow)
  HomingPassive = 3,  // homing by the passive rules
  Armed = 4,          // the wire-guided torpedo, 200 m out
  Stopped = 5,        // the jammer, 50 m out
  Lost = 6,           // lost its target (or detonated); searches again in the lost pattern
};

inline constexpr long double kFuelUnset = -999;
inline constexpr long double kArmingDistance = 100;  // metres run before any weapon may detonate

class TTorpedo : public TMoveobj {
 public:
  TTorpedo();
  ~TTorpedo() override;

  void Move() override;                                 // slot 0: fuel, run distance, motion
  void AfterOrient(const TPoint3& direction) override;  // slot 1: the body rolls 4 degrees a tick
  void Restore() override;                              // slot 4: the run ends (fuel 0)
  void OutOfArea() override;                            // slot 5: the run ends (fuel 0)
  void CheckBottom() override;                          // slot 6: floor contact detonates or stops
  virtual void Setup();                                 // slot 7: measures the chosen mesh
  virtual bool CanExplode();                            // slot 8: armed?
  virtual void Explode();                               // slot 9: detonation without a blast

  TObjectClass ObjectClass() const final { return TObjectClass::Torpedo; }
  // A freed target is dropped; a freed owner leaves the weapon without one.
  void ForgetObject(const TMoveobj& freed) override;
  virtual TWeaponClass WeaponClass() const { return TWeaponClass::Torpedo; }
  bool IsDecoy() const { return WeaponClass() == TWeaponClass::Decoy; }
  bool IsJammer() const { return WeaponClass() == TWeaponClass::Jamming; }

  // Sets or clears (null) the target; a target's LocalOwned flag passes to the weapon.
  void SetTarget(TMoveobj* object);
  long double TurnRate() const;  // degrees a tick: 8 a second
  void TurnHeadingUp();          // to the weapon's left
  void TurnHeadingDown();        // to its right
  void NoseUp();
  void NoseDown();
  // Fuel, filled with R x RunTime on first read.
  long double GetFuel();
  // Runs 20 m under the "DEPTH" plane (or at -200 below a deep plane) once 200 m out.
  void KeepDepth();
  // The explosion a detonating kind leaves at its position (appended to the world).
  void SpawnExplosion();
  // One smoke bubble of size 0.5 at the weapon's position.
  void AddBubble();

  TMoveobj* Target = nullptr;
  int32_t PropellerAngle = 0;     // degrees of roll
  long double Fuel = kFuelUnset;  // ticks of run left
  int32_t SearchCounter = 0;      // ticks in the search pattern
  TSubmarine* Owner = nullptr;    // the boat that fired it; null once that boat is freed
  long double LaunchSpeed = 102;  // km/h
  int32_t RunTime = 180;          // seconds of run at one fuel unit a tick
  TWeaponKind Kind = TWeaponKind::None;
  long double RunDistance = 0;  // metres since launch
  TSeekerState SeekerState = TSeekerState::Running;
  long double FuelPerTick = 1;
  nx::TVector SeekerVector;  // last target position in the weapon's frame
  // The launch steering of a decoy or jammer: the codes of the arrow keys held at launch.
  // Right (39) turns the weapon to its left, Left (37) to its right; Up (38) is up.
  int32_t SteerH = 0;   // nx::VK_LEFT or nx::VK_RIGHT: horizontal steering command
  int32_t SteerV = 0;   // nx::VK_UP or nx::VK_DOWN: vertical steering command
  uint8_t DeepRun = 0;  // 1: run under the "DEPTH" plane
};
