#pragma once
// TBom: the explosion an armed weapon leaves. It deals blast damage once, plays the
// explosion sound by distance, grows and turns its own mesh, fades, and lives ten
// seconds. It never moves.
#include <cstdint>

#include "battle/world/Moveobj.h"

inline constexpr int32_t kBlastRadius = 130;  // metres

class TBom : public TMoveobj {
 public:
  // Builds the object, takes a fresh explosion mesh from the sea and starts the
  // world's explosion countdown.
  void Create(SceneRef renderer, FrameRef parentFrame) override;
  void Update() override;
  void Restore() override {}
  void OutOfArea() override {}
  TObjectClass ObjectClass() const override { return TObjectClass::Bom; }

  long double Angle = 0;               // turns of pi the mesh has spun about the vertical
  int32_t Age = 0;                     // updates lived
  int32_t BlastRadius = kBlastRadius;  // metres
  long double ListenerDistance = 0;    // metres from the listening boat at detonation
  uint8_t FlashStage = 0;              // the console's flare: 0 none, 1 flaring, 2 done
};
