#include "battle/boats/Bom.h"

#include <cmath>

#include "battle/environment/SeaBottom.h"

void TBom::Create(SceneRef renderer, FrameRef parentFrame) {
  TMoveobj::Create(std::move(renderer), std::move(parentFrame));
  Age = 0;
  BlastRadius = kBlastRadius;
  Visible = true;
  TSeaBottom* sea = SeaBottom();
  if (sea) sea->NewExplosionMesh(Mesh);
  if (Mesh) {
    scenecall::AddVisual(Frame, Mesh);
    VisualAdded = true;
  }
  Angle = 0;
  FlashStage = 0;
  if (sea) sea->ExplosionCountdown = static_cast<int32_t>(Rate() * 10);
}

void TBom::Update() {
  PlaceFrameAtPosition();
  TSeaBottom* sea = SeaBottom();
  if (Age == 0 && sea) {
    sea->World.ApplyBlast(Position, BlastRadius);
    if (ListenerDistance >= 100) {
      sea->Hooks.Sound->DistantExplosion(ListenerDistance);
    } else {
      sea->Hooks.Sound->NearExplosion();
    }
  }
  ++Age;
  const long double life = Rate() * 10;  // ticks
  if (Age > life) {
    Alive = false;
    return;
  }
  Angle += 0.03L;
  OrientFrame(
      {static_cast<float>(std::cos(kPi * Angle)), 0, static_cast<float>(std::sin(kPi * Angle))},
      {0, 1, 0});
  if (!Mesh) return;
  const nx::TBox box = Mesh->GetBox();
  const long double w = static_cast<long double>(box.Max.x) - box.Min.x;
  if (BlastRadius >= w) {
    Mesh->Scale(1.2f, 1.2f, 1.2f);
  } else if (sea && sea->TexturesOn && sea->AlphaBlending) {
    Mesh->Scale(1.02f, 1.02f, 1.02f);
  }
  if (w > BlastRadius * 0.5L) FlashStage = 2;
  if (sea && sea->ExplosionTexture) {
    long double f = 1 - Age / life;
    if (f < 0) f = 0;
    const auto channel = [](long double v) { return static_cast<int>(v * 255) / 255.0f; };
    Mesh->SetColorRGBA(channel(f), channel(f), 1.0f, channel(f));
  }
}
