// A player with keys of their own drives their boat on the other machine exactly as a
// player with the game's keys: the same intentions, pressed on different keys (and on a
// gamepad), send the same key messages, byte for byte, and leave the peer's copy of the
// boat the same.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/boats/Submarine.h"
#include "battle/controls/BindingMap.h"
#include "battle/controls/KeyDispatcher.h"
#include "battle/environment/SeaBottom.h"
#include "battle/net/NetGame.h"
#include "battle/world/CameraWork.h"

namespace {

using nx::TPadControl;
using namespace nx;

class TRecordingSession : public INetSession {
 public:
  void Send(uint32_t, uint32_t, const uint8_t* data, size_t size) override {
    sent.emplace_back(data, data + size);
  }
  bool IsHostPlayer(uint32_t player) const override { return player == 1; }
  std::vector<std::vector<uint8_t>> sent;
};

class TRelay : public IKeyRelay {
 public:
  explicit TRelay(TNetGame& net) : net_(net) {}
  void QueueKey(int key) override { net_.QueueKey(key); }
  void SetRecording(bool on) override { net_.SetRecording(on); }
  void SetWireMode(bool on) override { net_.WireMode = on; }
  void SendKeys() override { net_.SendKeys(); }

 private:
  TNetGame& net_;
};

// What a boat's copy on the peer's machine ends as.
struct TCopy {
  int32_t Power, DiveCommand;
  long double Heading, Pitch;
  TWeaponKind Kind;
  int32_t Preset;
  std::vector<TTubeState> Tubes;
  bool operator==(const TCopy&) const = default;
};

struct TRun {
  std::vector<std::vector<uint8_t>> Messages;
  TCopy Copy;
};

// One machine's player (entry 0, NetId 1000, whose keys are read through the bindings)
// and, in the same world, the other machine's copy of that boat (entry 1, fed by the
// messages the first sends).
TRun Play(const TBindings& bindings, const std::vector<TControlsHeld>& ticks) {
  auto sea = std::make_unique<TSeaBottom>();
  auto add = [&](const char* name, bool owned) {
    auto boat = std::make_unique<TSubmarine>();
    boat->Create(nullptr, nullptr);
    boat->NetId = 1000;
    boat->LocalOwned = owned;
    boat->Loaded = true;
    boat->SetSpeed(20);
    boat->FireSystem->SetTubeCount(6);
    boat->FireSystem->SetCapacity(10);
    return static_cast<TSubmarine*>(sea->World.Add(name, std::move(boat)));
  };
  TSubmarine* player = add("Submarine", true);
  TSubmarine* copy = add("Enemy1", false);

  TRecordingSession session;
  TNetGame sender, receiver;
  sender.Active = receiver.Active = true;
  sender.Session = &session;
  TRelay relay(sender);
  TCameraWork camera;
  TKeyDispatcher dispatcher(&camera, &relay);
  dispatcher.SetCommandedBoat(player);
  TBindingMap map(bindings);
  TRun run;
  for (const TControlsHeld& held : ticks) {
    dispatcher.SetKeys(map.Map(held, player));
    dispatcher.PollKeys(*player);
    for (const auto& bytes : session.sent) receiver.Receive(2, bytes.data(), bytes.size());
    run.Messages.insert(run.Messages.end(), session.sent.begin(), session.sent.end());
    session.sent.clear();
  }
  run.Copy = {copy->Power,
              copy->DiveCommand,
              copy->Heading,
              copy->Pitch,
              copy->FireSystem->SelectedKind,
              copy->FireSystem->PresetDistance,
              {}};
  for (int t = 1; t <= copy->FireSystem->TubeCount; ++t)
    run.Copy.Tubes.push_back(copy->FireSystem->Tube(t)->State);
  return run;
}

TControlsHeld Keys(std::initializer_list<int> keys, std::initializer_list<TPadControl> pad = {}) {
  TControlsHeld held;
  for (int key : keys) held.Keys.set(static_cast<size_t>(key));
  for (TPadControl control : pad) held.Pad.set(static_cast<size_t>(control));
  return held;
}

TBindings Remapped() {
  TBindings bindings;
  auto set = [&](const char* name, const char* text) {
    bindings.Set(static_cast<size_t>(ControlActionIndex(name)), *ParseBinding(text));
  };
  set("ThrottleUp", "W");
  set("TurnLeft", "A");
  set("Tube10", "");
  set("Dive", "S");
  set("Tube1", "Q");
  set("SelectPassive", "E");
  set("Preset3000", "R");
  set("WireLeft", "Shift+Z");
  set("FullAhead", "X");
  return bindings;
}

TEST(PeerKeys, AnotherPlayersOwnKeysDriveTheirBoatOnThePeerAsTheGamesKeysDo) {
  // The same play: throttle up three ticks, turn left while diving, full ahead, tube 1
  // loaded, passive homing and the longest run chosen, a wire step.
  const std::vector<TControlsHeld> games = {
      Keys({VK_ADD}),
      Keys({VK_ADD}),
      Keys({VK_ADD}),
      Keys({VK_LEFT, VK_NEXT}),
      Keys({VK_MULTIPLY}),
      Keys({'1'}),
      Keys({}),
      Keys({VK_F2, VK_F12}),
      Keys({VK_CONTROL, VK_LEFT}),
      Keys({VK_LEFT, VK_ADD, VK_NEXT, '1', VK_F2, VK_F12}),
  };
  const std::vector<TControlsHeld> own = {
      Keys({'W'}),
      Keys({'W'}),
      Keys({'W'}),
      Keys({'A', 'S'}),
      Keys({'X'}),
      Keys({'Q'}),
      Keys({}),
      Keys({'E', 'R'}),
      Keys({VK_SHIFT, 'Z'}),
      Keys({'A', 'W', 'S', 'Q', 'E', 'R'}),
  };
  const TRun reference = Play(TBindings(), games);
  const TRun remapped = Play(Remapped(), own);
  ASSERT_FALSE(reference.Messages.empty());
  EXPECT_EQ(remapped.Messages, reference.Messages);
  EXPECT_EQ(remapped.Copy, reference.Copy);
  EXPECT_EQ(reference.Copy.Power, 100);
  EXPECT_EQ(reference.Copy.DiveCommand, 1);
  EXPECT_EQ(reference.Copy.Kind, TWeaponKind::PassiveHoming);
  EXPECT_EQ(reference.Copy.Preset, 3000);
  EXPECT_EQ(reference.Copy.Tubes[0], TTubeState::Loading);

  // A gamepad's play travels as the same keys too.
  const std::vector<TControlsHeld> pad = {
      Keys({}, {TPadControl::RightTrigger}),
      Keys({}, {TPadControl::RightTrigger}),
      Keys({}, {TPadControl::RightTrigger}),
      Keys({}, {TPadControl::LeftStickLeft, TPadControl::RightShoulder}),
  };
  const std::vector<TControlsHeld> keyboard(games.begin(), games.begin() + 4);
  EXPECT_EQ(Play(TBindings(), pad).Messages, Play(TBindings(), keyboard).Messages);
}

}  // namespace
