// The bindings in the settings store: each action's value written and read back, the
// text form and its names, what an absent or damaged value leaves, and the conflicts
// the launcher flags.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "common/settings/Bindings.h"
#include "common/settings/RegUty.h"
#include "tests/TempFolder.h"

namespace fs = std::filesystem;

namespace {

using nx::TPadControl;

size_t Action(const char* name) { return static_cast<size_t>(ControlActionIndex(name)); }

class BindingsStoreTest : public ::testing::Test {
 protected:
  TTempFolder dir;
  std::unique_ptr<TRegUty> store = std::make_unique<TRegUty>(dir.Path() / "settings.sqlite");
};

TEST_F(BindingsStoreTest, ABindingIsStoredAndReadBack) {
  TBindings bindings;
  bindings.Set(Action("ThrottleUp"),
               {{TKeyChord{0, 'W'}, TKeyChord{0, nx::VK_INSERT}}, TPadControl::RightShoulder});
  bindings.Set(Action("CameraLeft"), {{TKeyChord{nx::VK_SHIFT, 'J'}, {}}, TPadControl::None});
  bindings.Set(Action("Ping"), {});  // nothing at all
  bindings.Write(*store, Action("ThrottleUp"));
  EXPECT_EQ(store->ReadString("BindThrottleUp"), "W Insert Pad:RightShoulder");
  EXPECT_EQ(TBindings::Read(*store).Of(Action("ThrottleUp")), bindings.Of(Action("ThrottleUp")));
  EXPECT_EQ(TBindings::Read(*store).Of(Action("Ping")), TBindings().Of(Action("Ping")));

  bindings.WriteAll(*store);
  EXPECT_EQ(store->ReadString("BindCameraLeft"), "Shift+J");
  EXPECT_EQ(store->ReadString("bindping"), "");  // value names match without regard to case
  EXPECT_EQ(TBindings::Read(*store), bindings);
  // Another process reading the same file sees the same.
  TRegUty other(dir.Path() / "settings.sqlite");
  EXPECT_EQ(TBindings::Read(other), bindings);
}

TEST_F(BindingsStoreTest, AnAbsentOrDamagedValueKeepsTheDefault) {
  const TBindings defaults;
  store->WriteInteger("BindTurnLeft", 7);          // not a text
  store->WriteString("BindTurnRight", "Foo Bar");  // nothing known
  store->WriteString("BindPitchUp", "Foo S Pad:Nope Pad:A");
  store->WriteString("BindDive", "J K L");  // two keys at most
  store->WriteString("BindRise", "J J");
  const TBindings read = TBindings::Read(*store);
  EXPECT_EQ(read.Of(Action("TurnLeft")), defaults.Of(Action("TurnLeft")));
  EXPECT_EQ(read.Of(Action("TurnRight")), defaults.Of(Action("TurnRight")));
  EXPECT_EQ(read.Of(Action("PitchUp")), (TBinding{{TKeyChord{0, 'S'}, {}}, TPadControl::A}));
  EXPECT_EQ(read.Of(Action("Dive")), (TBinding{{TKeyChord{0, 'J'}, TKeyChord{0, 'K'}}, {}}));
  EXPECT_EQ(read.Of(Action("Rise")), (TBinding{{TKeyChord{0, 'J'}, {}}, {}}));
  EXPECT_EQ(read.Of(Action("Ping")), defaults.Of(Action("Ping")));

  // A store that cannot be read gives the defaults, without raising.
  TRegUty missing(dir.Path() / "no" / "such" / "folder" / "settings.sqlite");
  EXPECT_EQ(TBindings::Read(missing), defaults);
}

TEST(Bindings, NamesAndTextsRoundTrip) {
  // Every key a binding may name, as a key and as a hold.
  for (int vk = 1; vk < nx::kVirtualKeyCount; ++vk) {
    const char* token = KeyToken(vk);
    if (token == nullptr) continue;
    EXPECT_EQ(KeyOfToken(token), vk) << token;
    EXPECT_NE(KeyLabel(vk), nullptr);
    if (vk == nx::VK_MENU) continue;
    const TKeyChord chord{nx::VK_MENU, vk};
    EXPECT_EQ(ParseChord(ChordText(chord)), chord) << token;
  }
  EXPECT_EQ(ChordLabel({0, nx::VK_ADD}), "Num +");
  EXPECT_EQ(ChordLabel({'V', '1'}), "V+1");
  for (const char* bad : {"", "+", "Alt+", "+A", "A+A", "Alt+Nope", "F13", "a"})
    EXPECT_FALSE(ParseChord(bad).has_value()) << bad;
  EXPECT_EQ(ParseBinding(""), TBinding{});
  EXPECT_FALSE(ParseBinding("  nothing here ").has_value());

  // Every action is named once and its defaults are written and read back as they are.
  std::set<std::string> names;
  for (const TControlAction& action : ControlActions()) {
    EXPECT_TRUE(names.insert(action.Name).second) << action.Name;
    const TBinding binding{{action.Keys[0], action.Keys[1]}, action.Pad};
    EXPECT_EQ(ParseBinding(BindingText(binding)), binding) << action.Name;
  }
  EXPECT_EQ(ControlActionIndex("NoSuchAction"), -1);
}

TEST(Bindings, TheDefaultsAreTheGamesKeysWithoutConflict) {
  const TBindings defaults;
  EXPECT_TRUE(FindConflicts(defaults).empty());
  const auto& actions = ControlActions();
  const TBinding& throttle = defaults.Of(Action("ThrottleUp"));
  EXPECT_EQ(throttle.Keys[0], (TKeyChord{0, nx::VK_ADD}));
  EXPECT_EQ(throttle.Keys[1], (TKeyChord{0, nx::VK_INSERT}));
  EXPECT_EQ(defaults.Of(Action("CameraLeft")).Keys[0], (TKeyChord{nx::VK_MENU, nx::VK_LEFT}));
  EXPECT_EQ(defaults.Of(Action("ViewBoat")).Keys[0], (TKeyChord{'V', '0'}));
  EXPECT_EQ(defaults.Of(Action("WireUp")).Keys[0], (TKeyChord{nx::VK_CONTROL, nx::VK_DOWN}));
  EXPECT_EQ(defaults.Of(Action(controls::kLeave)).Keys[0],
            (TKeyChord{nx::VK_SHIFT, nx::VK_ESCAPE}));
  // Every one of the game's keys is some action's.
  for (int code :
       {0x25, 0x27, 0x26, 0x28, 0x21, 0x22, 0x6D, 0x2E, 0x6B, 0x2D, 0x6A, 0x24, 0x6F, 0x23, 0x50,
        0x54, 0x31, 0x39, 0x41, 0x43, 0x0D, 0x70, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x7B}) {
    bool found = false;
    for (size_t a = 0; a < actions.size(); ++a)
      for (const TKeyChord& chord : defaults.Of(a).Keys)
        found = found || (chord.Hold == 0 && chord.Key == code);
    EXPECT_TRUE(found) << std::hex << code;
  }
}

TEST(Bindings, ConflictsAreFlaggedOnBothSides) {
  struct Case {
    const char* action;
    const char* binding;
    std::set<std::pair<std::string, int>> flagged;  // action, slot
  } cases[] = {
      // The same key twice.
      {"Ping", "Left", {{"Ping", 0}, {"TurnLeft", 0}}},
      {"Ping", "P Alt+Up", {{"Ping", 1}, {"CameraUp", 0}}},
      // The same pad control twice.
      {"Ping", "P Pad:A", {{"Ping", 2}, {"NextTube", 2}}},
      // A mode's hold key bound as a boat key: "V" is held for the view keys.
      {"ThrottleUp", "V", {{"ThrottleUp", 0}}},
      {"Ping", "Alt+P", {{"Ping", 0}}},
      // Not conflicts: the key of a chord alone, a chord of the mode's own hold.
      {"Ping", "Shift+P", {}},
      {"CameraLeft", "Alt+J", {}},
      {controls::kPauseMenu, "Alt+Q", {}},
  };
  for (const Case& c : cases) {
    TBindings bindings;
    bindings.Set(Action(c.action), *ParseBinding(c.binding));
    std::set<std::pair<std::string, int>> flagged;
    for (const TBindingConflict& conflict : FindConflicts(bindings)) {
      flagged.insert({ControlActions()[conflict.Action].Name, conflict.Slot});
      EXPECT_NE(conflict.Action, conflict.Other);
    }
    EXPECT_EQ(flagged, c.flagged) << c.action << " " << c.binding;
  }
}

}  // namespace
