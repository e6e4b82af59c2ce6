// The player's bindings applied to the machine's controls: what a tick's key record
// holds for the keys and pad controls held, with the game's keys, with keys moved and
// doubled, with a gamepad, and the additions that choose one of the game's keys.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "battle/boats/Submarine.h"
#include "battle/boats/Torpedo.h"
#include "battle/controls/BindingMap.h"
#include "battle/controls/KeyDispatcher.h"
#include "battle/controls/KeyTable.h"
#include "battle/world/CameraWork.h"

namespace {

using nx::TPadControl;
using namespace nx;

TControlsHeld Keys(std::initializer_list<int> keys, std::initializer_list<TPadControl> pad = {}) {
  TControlsHeld held;
  for (int key : keys) held.Keys.set(static_cast<size_t>(key));
  for (TPadControl control : pad) held.Pad.set(static_cast<size_t>(control));
  return held;
}

std::set<int> Codes(const TKeyState& record) {
  std::set<int> codes;
  for (int vk = 0; vk < kVirtualKeyCount; ++vk)
    if (record.Down(vk)) codes.insert(vk);
  return codes;
}

size_t Action(const char* name) {
  const int index = ControlActionIndex(name);
  EXPECT_GE(index, 0) << name;
  return static_cast<size_t>(index);
}

TBindings With(std::initializer_list<std::pair<const char*, const char*>> changes) {
  TBindings bindings;
  for (const auto& [name, text] : changes) bindings.Set(Action(name), *ParseBinding(text));
  return bindings;
}

// Every code some action or mode puts in a record: what the game reads of it.
std::bitset<kVirtualKeyCount> GameCodes() {
  std::bitset<kVirtualKeyCount> codes;
  for (const TControlAction& action : ControlActions()) {
    for (int slot = 0; slot < 2; ++slot)
      if (ActionCode(action, slot)) codes.set(static_cast<size_t>(ActionCode(action, slot)));
    if (ModeCode(action.Mode)) codes.set(static_cast<size_t>(ModeCode(action.Mode)));
  }
  return codes;
}

TEST(BindingMap, TheGamesKeysGiveTheRecordOfTheKeysHeld) {
  // Any keys held at once, modes and pairs among them, give exactly the record the
  // keyboard always gave (less the keys the game has no use for).
  const int pool[] = {VK_LEFT,    VK_RIGHT, VK_UP,  VK_DOWN,     VK_PRIOR,  VK_NEXT,   VK_MENU,
                      VK_CONTROL, VK_SHIFT, 'V',    '0',         '1',       '9',       'A',
                      'C',        'P',      'T',    'W',         VK_ADD,    VK_INSERT, VK_SUBTRACT,
                      VK_DELETE,  VK_HOME,  VK_END, VK_MULTIPLY, VK_DIVIDE, VK_RETURN, VK_F1,
                      VK_F4,      VK_F6,    VK_F12, VK_ESCAPE,   VK_SPACE};
  std::mt19937 random(17);
  std::uniform_int_distribution<size_t> pick(0, std::size(pool) - 1);
  std::uniform_int_distribution<int> count(0, 6);
  TBindingMap map;
  for (int round = 0; round < 3000; ++round) {
    TControlsHeld held;
    for (int n = count(random); n > 0; --n) held.Keys.set(static_cast<size_t>(pool[pick(random)]));
    const TKeyState record = map.Map(held, nullptr);
    auto expected = held.Keys & GameCodes();
    // "0" is a key of the game's only under "V" (back to the boat): alone it stays out.
    if (!held.Keys.test('V')) expected.reset('0');
    EXPECT_EQ(Codes(record), Codes(TKeyState(expected))) << held.Keys;
  }
}

TEST(BindingMap, EveryKeyOfTheKeyTableIsAnActionsCode) {
  // A key the dispatcher reads reaches the record only as a bound action's code: a key
  // added to the key table needs its action in the bindings too.
  auto hasAction = [](TControlMode mode, int code) {
    for (const TControlAction& action : ControlActions())
      if (action.Mode == mode && (ActionCode(action, 0) == code || ActionCode(action, 1) == code))
        return true;
    return false;
  };
  for (const TBoatKey& key : BoatKeys()) {
    EXPECT_TRUE(hasAction(TControlMode::Boat, key.Key)) << std::hex << key.Key;
    if (key.AlternateKey) {
      EXPECT_TRUE(hasAction(TControlMode::Boat, key.AlternateKey));
    }
  }
  for (const TSteerKey& key : SteerKeys()) EXPECT_TRUE(hasAction(TControlMode::Wire, key.Key));
  for (int tube = 1; tube <= 12; ++tube) EXPECT_TRUE(hasAction(TControlMode::View, TubeKey(tube)));
  EXPECT_TRUE(hasAction(TControlMode::View, '0'));
  for (int key : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT})
    EXPECT_TRUE(hasAction(TControlMode::Camera, key));
}

TEST(BindingMap, AMovedKeyDrivesItsActionAndTheOldKeyNoLonger) {
  struct Case {
    const char* action;
    const char* binding;
    TControlsHeld held;
    std::set<int> record;
  } cases[] = {
      {"ThrottleUp", "W", Keys({'W'}), {VK_ADD}},
      {"ThrottleUp", "W", Keys({VK_ADD}), {}},
      {"ThrottleUp", "W", Keys({VK_INSERT}), {}},
      {"TurnLeft", "J", Keys({'J'}), {VK_LEFT}},
      {"TurnLeft", "J", Keys({VK_LEFT}), {}},
      // A camera key on a key of its own brings Alt with it ...
      {"CameraLeft", "J", Keys({'J'}), {VK_MENU, VK_LEFT}},
      // ... and Alt with the arrow it left turns no camera: the other camera keys still
      // make Alt the camera's, the arrow is the boat's, and the boat is not read under Alt.
      {"CameraLeft", "J", Keys({VK_MENU, VK_LEFT}), {VK_MENU}},
      // A key whose action went elsewhere is no camera key either under Alt.
      {"TurnLeft", "J", Keys({VK_MENU, 'J'}), {VK_MENU}},
      {"ViewTube1", "Shift+1", Keys({VK_SHIFT, '1'}), {'V', '1'}},
      {"ViewTube1", "Shift+1", Keys({'V', '1'}), {'V'}},
      {"WireLeft", "Shift+Left", Keys({VK_SHIFT, VK_LEFT}), {VK_CONTROL, VK_LEFT}},
      {"WireLeft", "Shift+Left", Keys({VK_CONTROL, VK_LEFT}), {VK_CONTROL}},
      // Of a key with its hold and the key alone, only the first is held.
      {"Ping", "Shift+1", Keys({VK_SHIFT, '1'}), {'P'}},
      {"Ping", "Shift+1", Keys({'1'}), {'1'}},
      // Unbound: nothing.
      {"Ping", "", Keys({'P'}), {}},
  };
  for (const Case& c : cases) {
    TBindingMap map(With({{c.action, c.binding}}));
    EXPECT_EQ(Codes(map.Map(c.held, nullptr)), c.record) << c.action << " " << c.binding;
  }
}

TEST(BindingMap, TwoKeysOnOneActionAndTheGamesPairsOfKeys) {
  TBindingMap map(With({{"ThrottleUp", "W Up"}, {"PitchDown", "I"}}));
  EXPECT_EQ(Codes(map.Map(Keys({'W'}), nullptr)), std::set<int>{VK_ADD});
  // The second key stands where the game's second key did: its stand-in code.
  EXPECT_EQ(Codes(map.Map(Keys({VK_UP}), nullptr)), std::set<int>{VK_INSERT});
  EXPECT_EQ(Codes(map.Map(Keys({'W', VK_UP}), nullptr)), (std::set<int>{VK_ADD, VK_INSERT}));
  EXPECT_EQ(Codes(map.Map(Keys({'I'}), nullptr)), std::set<int>{VK_UP});

  // On a boat both keys drive the throttle, a tick's step either way, never two.
  TSubmarine boat;
  boat.Create(nullptr, nullptr);
  boat.Loaded = true;
  TCameraWork camera;
  TKeyDispatcher dispatcher(&camera);
  dispatcher.SetCommandedBoat(&boat);
  for (const auto& held : {Keys({'W'}), Keys({VK_UP}), Keys({'W', VK_UP}), Keys({VK_ADD})}) {
    dispatcher.SetKeys(map.Map(held, &boat));
    dispatcher.PollKeys(boat);
  }
  EXPECT_EQ(boat.Power, 3);
  EXPECT_EQ(boat.Pitch, 0);  // Up moved to the throttle: no nose down
}

TEST(BindingMap, TheGamepadPlaysTheGamesKeys) {
  struct Case {
    std::initializer_list<TPadControl> held;
    std::set<int> record;
  } cases[] = {
      {{TPadControl::LeftStickLeft}, {VK_LEFT}},
      {{TPadControl::LeftStickUp}, {VK_UP}},
      {{TPadControl::RightTrigger}, {VK_ADD}},
      {{TPadControl::LeftTrigger}, {VK_SUBTRACT}},
      {{TPadControl::RightShoulder}, {VK_NEXT}},
      {{TPadControl::X}, {'P'}},
      {{TPadControl::B}, {VK_RETURN}},
      {{TPadControl::RightStickLeft}, {VK_MENU, VK_LEFT}},
      {{TPadControl::DPadUp}, {VK_MENU, VK_PRIOR}},
      {{TPadControl::DPadLeft}, {'V', '0'}},
      // The camera on the right stick holds the boat's keys for that tick, as Alt does.
      {{TPadControl::RightStickUp, TPadControl::LeftStickLeft}, {VK_MENU, VK_UP}},
      {{TPadControl::Start}, {}},  // the pause menu: a window key, not in the record
  };
  TBindingMap map;
  for (const Case& c : cases) EXPECT_EQ(Codes(map.Map(Keys({}, c.held), nullptr)), c.record);
  TBindingMap moved(With({{"Ping", "Pad:Y"}, {"NextWeaponKind", ""}}));
  EXPECT_EQ(Codes(moved.Map(Keys({}, {TPadControl::Y}), nullptr)), std::set<int>{'P'});
  EXPECT_EQ(Codes(moved.Map(Keys({}, {TPadControl::X}), nullptr)), std::set<int>{});
}

class ChoiceTest : public ::testing::Test {
 protected:
  ChoiceTest() {
    boat.Create(nullptr, nullptr);
    boat.Loaded = true;
    boat.FireSystem->SetTubeCount(4);
    boat.FireSystem->SetCapacity(10);
  }
  TFirePipe& Tube(int n) { return *boat.FireSystem->Tube(n); }
  std::set<int> Press(TPadControl control) {
    map.Map(Keys({}), &boat);  // let go first
    return Codes(map.Map(Keys({}, {control}), &boat));
  }
  TSubmarine boat;
  TBindingMap map;
};

TEST_F(ChoiceTest, TheNextTubeFiresAReadyTubeElseLoadsAnEmptyOne) {
  EXPECT_EQ(Press(TPadControl::A), std::set<int>{'1'});
  Tube(1).State = TTubeState::Loading;
  Tube(2).State = TTubeState::Blowing;
  EXPECT_EQ(Press(TPadControl::A), std::set<int>{'3'});
  Tube(4).State = TTubeState::Ready;
  EXPECT_EQ(Press(TPadControl::A), std::set<int>{'4'});  // ready before empty
  Tube(4).State = TTubeState::Loading;
  boat.FireSystem->Stock = 0;
  EXPECT_EQ(Press(TPadControl::A), std::set<int>{});  // nothing to load
  boat.FireSystem->SelectKind(TWeaponKind::Special);
  boat.FireSystem->SpecialStock = 1;
  EXPECT_EQ(Press(TPadControl::A), std::set<int>{'3'});

  // Once a press: held on, the button chooses nothing more.
  EXPECT_EQ(Codes(map.Map(Keys({}, {TPadControl::A}), &boat)), std::set<int>{});
  // No boat, nothing to choose.
  map.Map(Keys({}), nullptr);
  EXPECT_EQ(Codes(map.Map(Keys({}, {TPadControl::A}), nullptr)), std::set<int>{});
}

TEST_F(ChoiceTest, TheNextWeaponKindGoesRoundThePresentKinds) {
  boat.FireSystem->SelectKind(TWeaponKind::WireGuided);
  EXPECT_EQ(Press(TPadControl::Y), std::set<int>{VK_F7});  // no special weapon aboard
  boat.FireSystem->SelectKind(TWeaponKind::Jammer);
  EXPECT_EQ(Press(TPadControl::Y), std::set<int>{VK_F1});
  boat.SpecialKind = 1;
  boat.FireSystem->SpecialStock = 2;
  boat.FireSystem->SelectKind(TWeaponKind::WireGuided);
  EXPECT_EQ(Press(TPadControl::Y), std::set<int>{VK_F4});
  boat.FireSystem->SpecialStock = 0;  // none left: passed over
  EXPECT_EQ(Press(TPadControl::Y), std::set<int>{VK_F7});
}

TEST_F(ChoiceTest, TheNextWeaponToWatchIsTheNextTubeStillGuidingOne) {
  EXPECT_EQ(Press(TPadControl::DPadRight), std::set<int>{});  // none guided
  auto wired = std::make_unique<TTorpedo>();
  auto decoy = std::make_unique<TTorpedo>();
  Tube(2).Weapon = wired.get();
  Tube(4).Weapon = decoy.get();
  EXPECT_EQ(Press(TPadControl::DPadRight), (std::set<int>{'V', '2'}));
  boat.FireSystem->FollowedTube = 2;
  EXPECT_EQ(Press(TPadControl::DPadRight), (std::set<int>{'V', '4'}));
  boat.FireSystem->FollowedTube = 4;
  EXPECT_EQ(Press(TPadControl::DPadRight), (std::set<int>{'V', '2'}));
  Tube(2).Weapon = Tube(4).Weapon = nullptr;
}

TEST(BindingMap, WindowKeysMatchTheirChordExactly) {
  const std::bitset<kVirtualKeyCount> none;
  TBindingMap map;
  const int leave = ControlActionIndex(controls::kLeave);
  const int pause = ControlActionIndex(controls::kPauseMenu);
  EXPECT_EQ(map.WindowAction(VK_ESCAPE, true, false, false, none), leave);
  EXPECT_EQ(map.WindowAction(VK_ESCAPE, true, true, false, none), -1);  // Ctrl+Shift+Esc
  EXPECT_EQ(map.WindowAction(VK_ESCAPE, false, false, false, none), pause);
  EXPECT_EQ(map.WindowAction(VK_ESCAPE, false, false, true, none), -1);
  EXPECT_EQ(map.WindowAction('P', false, false, false, none), -1);
  EXPECT_EQ(map.WindowAction(TPadControl::Start), pause);
  EXPECT_EQ(map.WindowAction(TPadControl::A), -1);

  TBindingMap moved(With({{controls::kPauseMenu, "F Pad:Back"}, {controls::kLeave, "Q+X"}}));
  EXPECT_EQ(moved.WindowAction(VK_ESCAPE, false, false, false, none), -1);
  EXPECT_EQ(moved.WindowAction('F', false, false, false, none), pause);
  EXPECT_EQ(moved.WindowAction(TPadControl::Back), pause);
  EXPECT_EQ(moved.WindowAction(TPadControl::Start), -1);
  std::bitset<kVirtualKeyCount> q;
  q.set('Q');
  EXPECT_EQ(moved.WindowAction('X', false, false, false, q), leave);
  EXPECT_EQ(moved.WindowAction('X', false, false, false, none), -1);
}

}  // namespace
