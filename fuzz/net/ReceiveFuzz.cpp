// Feeds arbitrary bytes to the network game's Receive, as a hostile peer could.
// The first byte picks the receiving role (bit 0: host) and the sending player
// (bit 1: the host's player); the rest is the message.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "battle/boats/Submarine.h"
#include "battle/boats/Torpedo.h"
#include "battle/environment/SeaBottom.h"
#include "battle/net/NetGame.h"

namespace {

class TNullSession : public INetSession {
 public:
  void Send(uint32_t, uint32_t, const uint8_t* data, size_t size) override {
    if (!data || size < 4) std::abort();  // the game never sends a malformed message
  }
  bool IsHostPlayer(uint32_t player) const override { return player == 1; }
};

struct TWorld {
  TWorld() {
    for (int32_t id : {1000, 2000}) {
      auto boat = std::make_unique<TSubmarine>();
      boat->Create(nullptr, nullptr);
      boat->NetId = id;
      boat->LocalOwned = id == 1000;
      sea.World.Add(id == 1000 ? "Submarine" : "Enemy1", std::move(boat));
    }
    auto weapon = std::make_unique<TTorpedo>();
    weapon->NetId = 2001;
    sea.World.Add("Torpedo", std::move(weapon));
  }
  TSeaBottom sea;
  TNullSession session;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TWorld* world = new TWorld();
  if (size < 1) return 0;
  TNetGame net;
  net.Active = true;
  net.Session = &world->session;
  net.IsHost = (data[0] & 1) != 0;
  uint32_t player = (data[0] & 2) ? 1 : 2;
  net.Receive(player, data + 1, size - 1);
  // Whatever came in, the peer's copies hold finite numbers and stay in the sea a
  // state may describe, however old or new the state said it was.
  const auto inside = [](long double v) { return std::fabs(v) <= netmsg::kMaxCoordinate; };
  for (size_t i = 0; i < world->sea.World.Count(); ++i) {
    const TMoveobj* o = world->sea.World.Object(i);
    if (!std::isfinite(o->Position.x) || !std::isfinite(o->Position.y) ||
        !std::isfinite(o->Position.z) || !std::isfinite(o->Heading))
      std::abort();
    if (!inside(o->Position.x) || !inside(o->Position.y) || !inside(o->Position.z) ||
        o->Position.y > 0)
      std::abort();
  }
  return 0;
}
