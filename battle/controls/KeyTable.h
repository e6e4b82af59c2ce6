#pragma once
// The keys that command a boat and what each does, declared once: the local player's
// dispatcher reads its keys through these tables, and a peer's key message is applied
// through them, so the two sides of a network battle can never disagree. Each table
// is in the order its keys are read within a tick, which is the order their effects
// happen in (a tube fires before a weapon kind chosen in the same tick).
#include <cstdint>
#include <span>

#include "battle/boats/FireSystem.h"

class TSubmarine;

enum class TBoatCommand : uint8_t {
  TurnLeft,
  TurnRight,
  PitchDown,
  PitchUp,
  Rise,
  Dive,
  ThrottleDown,
  ThrottleUp,
  FullAhead,
  StopEngine,
  Ping,
  ResetAnalysis,
  TubeAction,  // Value: the tube, 1 to 12
  FireAll,
  SelectKind,      // Value: the weapon kind
  DeepRun,         // Value: 0 or 1
  PresetDistance,  // Value: metres
};

struct TBoatKey {
  int Key;           // virtual-key code
  int AlternateKey;  // read only while Key is up; 0 for none. Peers ignore it.
  TBoatCommand Command;
  int32_t Value;
  bool Relayed;  // a peer's copy of the boat acts on the key as well
};

// A weapon-steering key (Ctrl held): one step of every weapon still on a tube.
struct TSteerKey {
  int Key;
  TSteer Step;
};

// The boat keys, in reading order.
std::span<const TBoatKey> BoatKeys();
// The weapon-steering keys, in reading order.
std::span<const TSteerKey> SteerKeys();

// The key of tube 1 to 12: "1" to "9", then "A", "B", "C".
int TubeKey(int tube);

// The command acts on the fire control (and does nothing without one).
bool NeedsFireControl(TBoatCommand command);

// Carries out a boat key on the boat it commands. fromPeer: the key came in a peer's
// message, where a ping goes out whatever the copy's ping timer says.
void CarryOut(TSubmarine& boat, const TBoatKey& key, bool fromPeer);

// The entries a peer's key code stands for: the relayed boat key whose Key is code,
// the steering key whose Key is code; null for any other code.
const TBoatKey* RelayedBoatKey(int code);
const TSteerKey* SteerKeyOf(int code);
