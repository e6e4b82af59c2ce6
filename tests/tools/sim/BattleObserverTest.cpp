// The headless battle's observer recognises objects by more than their address: a
// weapon or explosion made in the place of a freed one is a new one.
#include <gtest/gtest.h>

#include "battle/boats/Bom.h"
#include "battle/boats/Submarine.h"
#include "battle/boats/Torpedo.h"
#include "battle/environment/SeaBottom.h"
#include "tools/sim/BattleObserver.h"

namespace {

struct TObserved {
  TObserved() {
    for (int i = 0; i < 2; ++i) {
      auto boat = std::make_unique<TSubmarine>();
      boat->Create(nullptr, nullptr);
      boat->NetId = 1000 * (i + 1);
      boat->Position = {0, 1000.0L * i, -300};
      boats[i] = static_cast<TSubmarine*>(sea.World.Add("boat", std::move(boat)));
    }
    observer.Watch(*boats[0], *boats[1]);
  }
  template <typename T>
  T& Add(TSubmarine* owner, int32_t netId) {
    auto object = std::make_unique<T>();
    object->Create(nullptr, nullptr);
    object->NetId = netId;
    if constexpr (std::is_base_of_v<TTorpedo, T>) object->Owner = owner;
    return static_cast<T&>(*sea.World.Add("", std::move(object)));
  }
  int Count(const std::string& type) {
    int n = 0;
    for (const std::string& e : observer.TakeEvents())
      n += e.find("\"type\":\"" + type + "\"") != std::string::npos;
    return n;
  }

  TSeaBottom sea;
  nx::TBattleResult result;
  nx::TBattleObserver observer{result};
  TSubmarine* boats[2] = {nullptr, nullptr};
};

TEST(BattleObserver, AWeaponInTheSameSlotWithAnotherIdentifierIsANewLaunch) {
  TObserved w;
  TTorpedo& weapon = w.Add<TTorpedo>(w.boats[0], 1001);
  w.observer.Observe(w.sea.World);
  EXPECT_EQ(w.Count("launch"), 1);
  w.observer.Observe(w.sea.World);
  EXPECT_EQ(w.Count("launch"), 0);  // the same weapon, a tick later
  // What a freed weapon whose address went to the next one fired looks like.
  weapon.NetId = 1002;
  w.observer.Observe(w.sea.World);
  EXPECT_EQ(w.Count("launch"), 1);
  EXPECT_EQ(w.result.boats[0].shots, 2);
  EXPECT_TRUE(w.observer.WeaponsRunning(1000));
  EXPECT_FALSE(w.observer.WeaponsRunning(2000));
}

TEST(BattleObserver, AnExplosionThatGrowsYoungerIsANewOne) {
  TObserved w;
  TBom& bom = w.Add<TBom>(nullptr, 0);
  w.observer.Observe(w.sea.World);
  bom.Age = 5;
  w.observer.Observe(w.sea.World);
  EXPECT_EQ(w.Count("explosion"), 1);
  bom.Age = 1;  // a new blast where an old one was freed
  w.observer.Observe(w.sea.World);
  EXPECT_EQ(w.Count("explosion"), 1);
}

TEST(BattleObserver, OfTwoBlastsOnOneBoatTheFirstInTheListIsTheHit) {
  TObserved w;
  // Two spent weapons of the two boats, each at its own blast beside boat 2.
  for (int i = 0; i < 2; ++i) {
    TTorpedo& weapon = w.Add<TTorpedo>(w.boats[i], 1001 + 1000 * i);
    weapon.Fuel = 0;
    weapon.Position = {10.0L * i, 1000, -300};
  }
  // Made in the other order than listed, so the later one has (as a rule) the lower
  // address: the list decides, not where the objects lie.
  auto later = std::make_unique<TBom>();
  auto earlier = std::make_unique<TBom>();
  earlier->Position = {0, 1000, -300};  // beside the P1 boat's weapon
  later->Position = {10, 1000, -300};   // beside the P2 boat's weapon
  TBom& first = static_cast<TBom&>(*w.sea.World.Add("", std::move(earlier)));
  TBom& second = static_cast<TBom&>(*w.sea.World.Add("", std::move(later)));
  w.observer.Observe(w.sea.World);
  w.observer.TakeEvents();
  first.Age = second.Age = 1;
  w.boats[1]->Hull -= 20;
  w.observer.Observe(w.sea.World);
  const std::vector<std::string> events = w.observer.TakeEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], R"({"type":"hit","boat":2000,"by":1000,"damage":20})");
  EXPECT_EQ(w.result.boats[0].hits, 1);
}

}  // namespace
