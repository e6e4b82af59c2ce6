#pragma once
// TFireSystem: a boat's fire control. It holds the weapon stocks, the selected kind,
// the preset run distance and the deep-run setting; it loads tubes from the stock,
// lets them become ready, fires them (the weapon appears at the tube's mouth in the
// world), keeps the link to a wire-guided torpedo or decoy for steering, and tells
// its owner of every launch.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "battle/boats/FirePipe.h"
#include "battle/boats/WeaponKind.h"
#include "battle/world/FramePose.h"
#include "battle/world/SceneRefs.h"

class TSubmarine;
class TMoveobj;
class TTorpedo;

inline constexpr int32_t kMaxTubes = 32;
inline constexpr long double kMaxFiringDepth = -1000;  // no weapon leaves a tube below this y

// One step of the crew's steering of attached weapons.
enum class TSteer { HeadingUp, HeadingDown, NoseUp, NoseDown };

class TFireSystem {
 public:
  using FireNotification = std::function<void(TFireSystem&, TTorpedo&)>;

  void Create(SceneRef renderer, FrameRef parentFrame);

  void SetTubeCount(int32_t n);  // ignored above 32 (and below 0)
  void SetCapacity(int32_t n);   // Capacity and Stock
  void SelectKind(TWeaponKind kind);
  void TubeAction(int32_t index);  // load an empty tube or fire a ready one (from 1)
  void FireAll();
  void Tick();
  void SteerAll(TSteer direction);
  TTorpedo* AttachedWeapon(int32_t index) const;
  int32_t LoadPercent(int32_t tube) const;
  int32_t BlowPercent(int32_t tube) const;
  // Tube 1 to TubeCount, or null.
  TFirePipe* Tube(int32_t index);
  const TFirePipe* Tube(int32_t index) const;
  // Drops every tube link to weapon (the weapon is being freed: only its address is used).
  void ForgetWeapon(const TMoveobj* weapon);

  SceneRef Renderer;
  int32_t TubeCount = 0;  // tubes in use: 1 once the boat is made, "_ShotCount" after
  int32_t Capacity = 0;
  TWeaponKind SelectedKind = TWeaponKind::WireGuided;
  FrameRef LaunchFrame;
  FrameRef ParentFrame;
  TSubmarine* Owner = nullptr;
  int32_t Stock = 0;                            // torpedoes for kinds 1, 2, 3, 5 and 6
  int32_t SpecialStock = 0;                     // kind 4
  std::unique_ptr<TFirePipe> Tubes[kMaxTubes];  // tube n is Tubes[n - 1], made on demand
  int32_t FollowedTube = 0;
  int32_t PresetDistance = 1500;  // metres
  std::string SelectedName;
  uint8_t DeepRun = 0;
  int32_t ShotCount = 0;
  FireNotification OnFire;

 private:
  void Load(TFirePipe& tube);
  void Fire(TFirePipe& tube);
  void CameraBackToBoat();
};
