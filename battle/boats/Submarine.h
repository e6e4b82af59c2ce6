#pragma once
// TSubmarine: the boat a player or the computer commands. It reads its performance
// figures from its submarine data file and adds throttle and dive control with
// acceleration and drag, the crush depth, blast damage and the shock after it,
// sinking, sea-floor contact, the area boundary and the active sonar ping. It owns
// its fire control, its target motion analysis and its computer opponent.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/boats/FireSystem.h"
#include "battle/boats/SubmarineDataLine.h"
#include "battle/sensing/TMA.h"
#include "battle/world/Moveobj.h"
#include "battle/world/WorldHooks.h"
#include "common/text/IgnoredLine.h"

class TTorpedo;

inline constexpr int32_t kThrottleMax = 100;      // percent
inline constexpr int32_t kThrottleMin = -50;      // percent
inline constexpr long double kPitchLimit = 60;    // degrees, for the controls
inline constexpr long double kSunkFloor = -3000;  // metres: a sunk boat stops here
inline constexpr int32_t kBoatTag = 10001;

class TSubmarine : public TMoveobj {
 public:
  TSubmarine();
  ~TSubmarine() override;

  void Create(SceneRef renderer, FrameRef parentFrame) override;
  void Move() override;
  void Update() override;
  void Restore() override;
  void OutOfArea() override;
  void CheckBottom() override;
  TObjectClass ObjectClass() const override { return TObjectClass::Submarine; }

  void SetComputerLevel(uint8_t level);
  // Reads the data file and the boat's mesh; a missing file changes nothing.
  // `textures` chooses the textured model ("T" + name); the shell passes the
  // "cb_textur" setting. Throws std::runtime_error when the file exists but
  // cannot be read.
  void LoadFromFile(const std::filesystem::path& path, bool textures);
  // The same, reading "cb_textur" from the settings store.
  void LoadFromFile(const std::filesystem::path& path);
  // Applies one line of a submarine data file (read by TSubmarineDataLine). Answers
  // what it had to pass over (a key it does not know, a number it could not read, an
  // index out of range), or "".
  std::string ReadDataLine(std::string_view line);
  // Applies a whole data file's text, line by line; answers the lines passed over.
  std::vector<nx::TIgnoredLine> ReadDataText(std::string_view text);

  // Controls (keys, network and computer opponent).
  void TurnLeft();
  void TurnRight();
  void PitchUp();
  void PitchDown();
  void Rise();
  void Dive();
  void ThrottleUp();
  void ThrottleDown();
  void FullAhead();
  void StopEngine();
  void Ping();

  void BlastDamage(long double distance);
  // The fire control's launch notification.
  void OnWeaponFired(TFireSystem& fireSystem, TTorpedo& weapon);
  // Its opponent's aim and its tubes' links drop a freed object.
  void ForgetObject(const TMoveobj& freed) override;
  nx::TVector CameraPoint() const override { return {CockPit.x, CockPit.y, CockPit.z}; }

  bool IsSunk() const { return Hull <= 0; }

  std::filesystem::path DataFile;
  std::vector<nx::TIgnoredLine> Ignored;  // what the last data file read passed over
  uint8_t ComputerLevel = 0;              // 0: a person commands it; 1 to 3: the computer level
  bool Loaded = false;
  long double UpDownSpeed = 1.5;  // m/s rising or diving
  long double MaxSpeed = 55;      // km/h at full throttle
  int32_t TurnStep = 5;           // seconds for a 180-degree turn
  int32_t LimitDepth = -1000;     // crush depth (a y value)
  int32_t Durability = 100;
  long double ResistSpeed = 1.7;  // km/h lost per second while coasting
  long double BySpeed = 5;        // km/h gained per second at full throttle
  int32_t SpecialKind = 0;        // 0 none, 1 lightning arrow, else special active homing
  int32_t SpecialCount = 0;
  std::string SpecialName;  // bytes as in the data file (Shift-JIS)
  TCockPit CockPit;
  int32_t DiveCommand = 0;  // -1 rising, 0 holding, +1 diving
  std::unique_ptr<TFireSystem> FireSystem;
  int32_t ShockTimer = 0;  // ticks
  long double Hull = 100;
  std::unique_ptr<TTMA> TMA;
  std::unique_ptr<IBattleOpponent> BattleAI;
  int32_t PingTimer = 0;  // ticks
};
