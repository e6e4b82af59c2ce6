// Placeholder until the weapon kinds land: every kind flies as a plain torpedo
// with the sea's torpedo mesh.
#include "battle/boats/WeaponFactory.h"

#include "battle/boats/Torpedo.h"

std::unique_ptr<TTorpedo> NewWeapon(const TWeaponOrder& order, SceneRef renderer,
                                    FrameRef parentFrame) {
  if (order.Kind < 1 || order.Kind > 6) return nullptr;
  auto weapon = std::make_unique<TTorpedo>();
  weapon->Create(std::move(renderer), std::move(parentFrame));
  weapon->Kind = static_cast<uint8_t>(order.Kind);
  return weapon;
}
