// The weapon a tube fires, by kind: 1 active homing, 2 passive homing, 3 wire-guided,
// 4 the boat's special weapon (the lightning arrow for special kind 1, else an active
// homing torpedo that never runs deep), 5 decoy, 6 counter jammer.
#include "battle/boats/WeaponFactory.h"

#include "battle/boats/ActiveHoming.h"
#include "battle/boats/Decoy.h"
#include "battle/boats/Jamming.h"
#include "battle/boats/LightningArrow.h"
#include "battle/boats/PassiveHoming.h"
#include "battle/boats/Wired.h"

std::unique_ptr<TTorpedo> NewWeapon(const TWeaponOrder& order, SceneRef renderer,
                                    FrameRef parentFrame) {
  std::unique_ptr<TTorpedo> weapon;
  switch (order.Kind) {
    case TWeaponKind::ActiveHoming: {
      auto active = std::make_unique<TActiveHoming>();
      active->PresetDistance = order.PresetDistance;
      active->DeepRun = order.DeepRun;
      weapon = std::move(active);
      break;
    }
    case TWeaponKind::PassiveHoming: {
      auto passive = std::make_unique<TPassiveHoming>();
      passive->PresetDistance = order.PresetDistance;
      passive->DeepRun = order.DeepRun;
      weapon = std::move(passive);
      break;
    }
    case TWeaponKind::WireGuided:
      weapon = std::make_unique<TWired>();
      weapon->Kind = TWeaponKind::WireGuided;
      break;
    case TWeaponKind::Special:
      if (order.SpecialKind == 1) {
        auto arrow = std::make_unique<TLightningArrow>();
        arrow->PresetDistance = order.PresetDistance;
        weapon = std::move(arrow);
      } else {
        auto special = std::make_unique<TActiveHoming>();
        special->PresetDistance = order.PresetDistance;
        weapon = std::move(special);
      }
      break;
    case TWeaponKind::Decoy:
      weapon = std::make_unique<TDecoy>();
      break;
    case TWeaponKind::Jammer:
      weapon = std::make_unique<TJamming>();
      break;
    default:
      return nullptr;
  }
  weapon->Create(std::move(renderer), std::move(parentFrame));
  return weapon;
}
