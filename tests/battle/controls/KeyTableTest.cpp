// The one key table: a key the player holds and the same key arriving from the peer
// do the same to a boat, and keys that stay on their own machine do nothing there.
#include <gtest/gtest.h>

#include "battle/boats/Submarine.h"
#include "battle/controls/KeyDispatcher.h"
#include "battle/controls/KeyState.h"
#include "battle/controls/KeyTable.h"

namespace {

// A loaded, moving boat with a special weapon, four empty tubes and ten torpedoes.
void Prepare(TSubmarine& boat) {
  boat.Create(nullptr, nullptr);
  boat.Loaded = true;
  boat.SetSpeed(20);
  boat.SpecialKind = 2;
  boat.FireSystem->SetTubeCount(4);
  boat.FireSystem->SetCapacity(10);
}

// What a key may change on a boat.
struct TSnapshot {
  long double heading, pitch;
  int32_t dive, power, ping;
  TWeaponKind kind;
  int preset, deepRun, stock;
  bool operator==(const TSnapshot&) const = default;
};
TSnapshot Snap(const TSubmarine& boat) {
  const TFireSystem& f = *boat.FireSystem;
  return {boat.Heading,   boat.Pitch,       boat.DiveCommand, boat.Power, boat.PingTimer,
          f.SelectedKind, f.PresetDistance, f.DeepRun,        f.Stock};
}

TEST(KeyTable, AHeldKeyAndTheSameKeyFromThePeerDoTheSame) {
  for (const TBoatKey& entry : BoatKeys()) {
    TSubmarine local, copy;
    Prepare(local);
    Prepare(copy);
    TKeyDispatcher keys;
    keys.SetCommandedBoat(&local);
    keys.SetKeys({entry.Key});
    keys.PollKeys(local);
    if (const TBoatKey* relayed = RelayedBoatKey(entry.Key)) {
      EXPECT_EQ(relayed, &entry);
      CarryOut(copy, *relayed, true);
      EXPECT_TRUE(Snap(local) == Snap(copy)) << std::hex << entry.Key;
    } else {
      EXPECT_FALSE(entry.Relayed);
    }
  }
}

TEST(KeyTable, KeysThatStayOnTheirOwnMachine) {
  // The alternate throttle keys, "T", F5 and F6 are read locally only.
  for (int code : {nx::VK_INSERT, nx::VK_DELETE, nx::VK_HOME, nx::VK_END, int('T'), nx::VK_F5,
                   nx::VK_F6, int('V'), int('0'), nx::VK_CONTROL, nx::VK_MENU})
    EXPECT_EQ(RelayedBoatKey(code), nullptr) << std::hex << code;
  // A peer's ping goes out whatever the copy's ping timer says; the player's waits.
  TSubmarine boat;
  Prepare(boat);
  boat.PingTimer = 5;
  const TBoatKey* ping = RelayedBoatKey('P');
  ASSERT_NE(ping, nullptr);
  CarryOut(boat, *ping, false);
  EXPECT_EQ(boat.PingTimer, 5);
  CarryOut(boat, *ping, true);
  EXPECT_EQ(boat.PingTimer, 60);
}

TEST(KeyTable, TubeKeysAndSteeringKeys) {
  const int expected[12] = {'1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C'};
  for (int tube = 1; tube <= 12; ++tube) {
    EXPECT_EQ(TubeKey(tube), expected[tube - 1]);
    const TBoatKey* key = RelayedBoatKey(expected[tube - 1]);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->Command, TBoatCommand::TubeAction);
    EXPECT_EQ(key->Value, tube);
  }
  ASSERT_NE(SteerKeyOf(nx::VK_LEFT), nullptr);
  EXPECT_EQ(SteerKeyOf(nx::VK_LEFT)->Step, TSteer::HeadingUp);
  EXPECT_EQ(SteerKeyOf(nx::VK_UP)->Step, TSteer::NoseDown);
  EXPECT_EQ(SteerKeyOf(nx::VK_PRIOR), nullptr);
}

}  // namespace
