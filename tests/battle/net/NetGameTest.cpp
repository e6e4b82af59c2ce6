// The network game on a small headless world: two boats (own 1000 owned here,
// the peer's 2000) and whatever weapons a test adds, with a session that records.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "battle/boats/Bom.h"
#include "battle/boats/Jamming.h"
#include "battle/boats/Submarine.h"
#include "battle/boats/Torpedo.h"
#include "battle/environment/SeaBottom.h"
#include "battle/net/NetGame.h"

namespace {

constexpr uint32_t kHostPlayer = 1;
constexpr uint32_t kClientPlayer = 2;

struct TSent {
  uint32_t to;
  uint32_t flags;
  std::vector<uint8_t> data;
  int32_t Kind() const { return *netmsg::KindOf(data.data(), data.size()); }
};

class TRecordingSession : public INetSession {
 public:
  void Send(uint32_t to, uint32_t flags, const uint8_t* data, size_t size) override {
    sent.push_back({to, flags, std::vector<uint8_t>(data, data + size)});
  }
  bool IsHostPlayer(uint32_t player) const override { return player == kHostPlayer; }
  std::vector<TSent> sent;
};

class NetGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sea_ = std::make_unique<TSeaBottom>();
    own_ = AddBoat("Submarine", 1000, true);
    peer_ = AddBoat("Enemy1", 2000, false);
    net_.Active = true;
    net_.Session = &session_;
  }

  TSubmarine* AddBoat(const char* name, int32_t id, bool owned) {
    auto boat = std::make_unique<TSubmarine>();
    boat->Create(nullptr, nullptr);
    boat->NetId = id;
    boat->LocalOwned = owned;
    boat->Position = {100, 200, -300};
    return static_cast<TSubmarine*>(sea_->World.Add(name, std::move(boat)));
  }

  void Receive(uint32_t player, const std::vector<uint8_t>& bytes) {
    net_.Receive(player, bytes.data(), bytes.size());
  }
  template <size_t N>
  void Receive(uint32_t player, const std::array<uint8_t, N>& bytes) {
    net_.Receive(player, bytes.data(), bytes.size());
  }

  netmsg::TKeysMessage Keys(int32_t id, std::vector<int16_t> codes, bool wire = false) {
    netmsg::TKeysMessage m;
    m.NetId = id;
    m.WireMode = wire;
    m.Count = static_cast<int32_t>(codes.size());
    for (size_t i = 0; i < codes.size() && i < 6; ++i) m.Codes[i] = codes[i];
    return m;
  }

  netmsg::TStateMessage State(int32_t id, int32_t frame) {
    netmsg::TStateMessage m;
    m.NetId = id;
    m.Frame = frame;
    m.X = 10;
    m.Z = 20;
    m.Y = -50;
    m.Hull = 80;
    return m;
  }

  std::unique_ptr<TSeaBottom> sea_;
  TSubmarine* own_ = nullptr;
  TSubmarine* peer_ = nullptr;
  TNetGame net_;
  TRecordingSession session_;
};

TEST_F(NetGameTest, RecordingWindowKeepsTheFirstFiveKeysOfATick) {
  net_.QueueKey(0x12);      // Alt, polled outside a window: queued...
  net_.SetRecording(true);  // ...and discarded when the window opens
  EXPECT_EQ(net_.KeyCount, 0);
  for (int16_t code : {0x25, 0x26, 0x27, 0x28, 0x21, 0x22}) net_.QueueKey(code);
  EXPECT_EQ(net_.KeyCount, 5);
  net_.SetRecording(true);
  EXPECT_EQ(net_.KeyCount, 5);  // already recording: nothing emptied
  net_.SetRecording(false);
  EXPECT_EQ(net_.KeyCount, 5);  // closing keeps them
  net_.SendKeys();
  ASSERT_EQ(session_.sent.size(), 1u);
  const TSent& s = session_.sent[0];
  EXPECT_EQ(s.to, 0u);
  EXPECT_EQ(s.flags, 4u);
  auto m = netmsg::DecodeKeys(s.data.data(), s.data.size());
  ASSERT_TRUE(m);
  EXPECT_EQ(m->NetId, 1000);
  EXPECT_EQ(m->Count, 5);
  EXPECT_EQ(m->Codes[0], 0x25);
  EXPECT_EQ(m->Codes[4], 0x21);
  EXPECT_EQ(net_.KeyCount, 0);
  net_.SendKeys();  // nothing recorded: nothing sent
  EXPECT_EQ(session_.sent.size(), 1u);
  // Reopening after a close empties what the close kept.
  net_.QueueKey(0x25);
  net_.SetRecording(true);
  EXPECT_EQ(net_.KeyCount, 0);
}

TEST_F(NetGameTest, InactiveGameQueuesAndSendsNothing) {
  net_.Active = false;
  net_.SetRecording(true);
  net_.QueueKey(0x25);
  EXPECT_EQ(net_.KeyCount, 0);
  net_.KeyCount = 1;
  net_.SendKeys();
  sea_->FrameCounter = 0;
  net_.SendWorldState();
  EXPECT_TRUE(session_.sent.empty());
}

TEST_F(NetGameTest, WireModeTravelsWithTheKeys) {
  net_.SetRecording(true);
  net_.WireMode = true;
  net_.QueueKey(0x25);
  net_.SendKeys();
  auto m = netmsg::DecodeKeys(session_.sent[0].data.data(), 28);
  ASSERT_TRUE(m);
  EXPECT_TRUE(m->WireMode);
}

TEST_F(NetGameTest, RelayedKeysDriveThePeersBoatInOrder) {
  peer_->Power = 10;
  Receive(kClientPlayer, netmsg::Encode(Keys(2000, {0x6A, 0x6F, 0x6B, 0x6B, 0x22})));
  EXPECT_EQ(peer_->Power, 2);  // full ahead, stop, then up twice
  EXPECT_EQ(peer_->DiveCommand, 1);
  Receive(kClientPlayer, netmsg::Encode(Keys(2000, {0x6F, 0x6A})));
  EXPECT_EQ(peer_->Power, 100);
  EXPECT_EQ(own_->Power, 0);

  // Fire-control keys.
  Receive(kClientPlayer, netmsg::Encode(Keys(2000, {0x71, 0x7B})));
  EXPECT_EQ(peer_->FireSystem->SelectedKind, TWeaponKind::PassiveHoming);
  EXPECT_EQ(peer_->FireSystem->PresetDistance, 3000);
  Receive(kClientPlayer, netmsg::Encode(Keys(2000, {0x73, 0x78})));
  EXPECT_EQ(peer_->FireSystem->SelectedKind,
            TWeaponKind::PassiveHoming);  // F4 needs a special weapon
  EXPECT_EQ(peer_->FireSystem->PresetDistance, 1000);
  peer_->SpecialKind = 1;
  Receive(kClientPlayer, netmsg::Encode(Keys(2000, {0x73})));
  EXPECT_EQ(peer_->FireSystem->SelectedKind, TWeaponKind::Special);
  Receive(kClientPlayer, netmsg::Encode(Keys(2000, {0x77})));
  EXPECT_EQ(peer_->FireSystem->SelectedKind, TWeaponKind::Jammer);
  // Keys only the local console knows do nothing.
  Receive(kClientPlayer, netmsg::Encode(Keys(2000, {0x2D, 0x2E, 0x24, 0x23, 0x54})));
  EXPECT_EQ(peer_->Power, 100);
}

TEST_F(NetGameTest, WireModeKeysSteerWeaponsNeverTheBoat) {
  peer_->Power = 50;
  peer_->Speed = 10;
  const long double heading = peer_->Heading;
  Receive(kClientPlayer, netmsg::Encode(Keys(2000, {0x25, 0x6A, 0x22}, true)));
  EXPECT_EQ(peer_->Heading, heading);
  EXPECT_EQ(peer_->Power, 50);
  EXPECT_EQ(peer_->DiveCommand, 0);
  Receive(kClientPlayer, netmsg::Encode(Keys(2000, {0x25})));
  EXPECT_NE(peer_->Heading, heading);  // the same key without Ctrl turns the boat
}

TEST_F(NetGameTest, KeysForWhatThePeerDoesNotOwnAreIgnored) {
  // Own boat's identifier (entry 0 never matches), an unknown one, and a count of 6.
  Receive(kClientPlayer, netmsg::Encode(Keys(1000, {0x6A})));
  Receive(kClientPlayer, netmsg::Encode(Keys(3000, {0x6A})));
  auto six = netmsg::Encode(Keys(2000, {0x6A, 0x6A, 0x6A, 0x6A, 0x6A}));
  six[12] = 6;
  Receive(kClientPlayer, six);
  EXPECT_EQ(own_->Power, 0);
  EXPECT_EQ(peer_->Power, 0);
  // A second copy of the own boat further down the list is still ours.
  TSubmarine* mine = AddBoat("Copy", 4000, true);
  Receive(kClientPlayer, netmsg::Encode(Keys(4000, {0x6A})));
  EXPECT_EQ(mine->Power, 0);
}

TEST_F(NetGameTest, StateThirtyTicksOldIsCarriedForwardAlongItsHeading) {
  sea_->FramesPerSecond = 20;
  sea_->FrameCounter = 130;
  auto m = State(2000, 100);
  m.SpeedKmh = 36;  // 10 m/s
  m.Heading = 0;    // along +z
  Receive(kClientPlayer, netmsg::Encode(m));
  EXPECT_NEAR(static_cast<double>(peer_->Position.x), 10, 1e-9);
  EXPECT_NEAR(static_cast<double>(peer_->Position.z), 20 + 30 * 10 / 20.0, 1e-9);
  EXPECT_NEAR(static_cast<double>(peer_->Position.y), -50, 1e-9);
  EXPECT_EQ(peer_->Speed, 10);
  EXPECT_EQ(peer_->Hull, 80);

  m.Heading = 90;  // to the left: -x
  m.Pitch = 30;
  Receive(kClientPlayer, netmsg::Encode(m));
  EXPECT_NEAR(static_cast<double>(peer_->Position.x), 10 - 15 * std::cos(M_PI / 6), 1e-9);
  EXPECT_NEAR(static_cast<double>(peer_->Position.z), 20, 1e-9);
  EXPECT_NEAR(static_cast<double>(peer_->Position.y), -50 + 15 * 0.5, 1e-9);
}

TEST_F(NetGameTest, DeadReckoningEdges) {
  struct Case {
    const char* what;
    int32_t frame_diff;  // own minus sender
    long double y, kmh;
    int32_t dive;
    long double want_y, want_z;
  } cases[] = {
      {"no difference: the snapshot as sent", 0, -50, 36, -1, -50, 20},
      {"rising boat stops at the surface", 40, -2, 0, -1, 0, 20},
      {"diving boat sinks by up-down speed", 40, -2, 0, 1, -5, 20},
      {"a newer snapshot runs back", -10, -50, 36, 0, -50, 15},
      {"running up never passes the surface", 20, -1, 36, 0, 0, 20},
  };
  sea_->FramesPerSecond = 20;
  sea_->FrameCounter = 1000;
  for (const Case& c : cases) {
    auto m = State(2000, 1000 - c.frame_diff);
    m.Y = c.y;
    m.SpeedKmh = c.kmh;
    m.DiveCommand = c.dive;
    if (std::string(c.what).find("up never") != std::string::npos) m.Pitch = 90;
    Receive(kClientPlayer, netmsg::Encode(m));
    EXPECT_NEAR(static_cast<double>(peer_->Position.y), static_cast<double>(c.want_y), 1e-9)
        << c.what;
    EXPECT_NEAR(static_cast<double>(peer_->Position.z), static_cast<double>(c.want_z), 1e-9)
        << c.what;
    EXPECT_EQ(peer_->DiveCommand, c.dive) << c.what;
  }
}

// A peer says what frame its state is of; a hostile one says a frame two billion ticks
// away. The age the copy is carried over is bounded (a minute of ticks), and the copy
// never leaves the sea a state may describe.
TEST_F(NetGameTest, AStatesAgeAndTheCopysPositionStayBounded) {
  constexpr long double kRun = 1e4L / 3.6L / 20 * 1200;  // a minute at the fastest speed, m
  struct Case {
    const char* what;
    int32_t frame;
    long double x, y, heading, pitch;
    long double want_x, want_y, want_z;
  } cases[] = {
      {"the oldest frame there is", INT32_MIN, 10, -50, 0, 0, 10, -50, 20 + kRun},
      {"the newest frame there is", INT32_MAX, 10, -50, 0, 0, 10, -50, 20 - kRun},
      {"a minute and a tick old", 1000 - 1201, 10, -50, 0, 0, 10, -50, 20 + kRun},
      {"carried past the side of the sea", INT32_MIN, 9.9e5L, -50, 270, 0, 1e6L, -50, 20},
      {"carried below the bottom of the sea", INT32_MIN, 10, -9.9e5L, 0, -90, 10, -1e6L, 20},
  };
  sea_->FramesPerSecond = 20;
  sea_->FrameCounter = 1000;
  std::vector<std::string> trace;
  net_.Trace = [&](std::string_view line) { trace.emplace_back(line); };
  for (const Case& c : cases) {
    auto m = State(2000, c.frame);
    m.X = c.x;
    m.Y = c.y;
    m.Heading = c.heading;
    m.Pitch = c.pitch;
    m.SpeedKmh = netmsg::kMaxSpeedKmh;
    Receive(kClientPlayer, netmsg::Encode(m));
    const TPoint3& p = peer_->Position;
    EXPECT_NEAR(static_cast<double>(p.x), static_cast<double>(c.want_x), 1e-3) << c.what;
    EXPECT_NEAR(static_cast<double>(p.y), static_cast<double>(c.want_y), 1e-3) << c.what;
    EXPECT_NEAR(static_cast<double>(p.z), static_cast<double>(c.want_z), 1e-3) << c.what;
  }
  EXPECT_NE(trace.back().find(" age 1200"), std::string::npos) << trace.back();
  EXPECT_EQ(StateAge(-5000, 20), -1200);
  EXPECT_EQ(StateAge(30, 20), 30);
  EXPECT_EQ(StateAge(int64_t{1} << 40, 0), 1200);  // no rate yet: 20 a second
}

TEST_F(NetGameTest, StateNeverTouchesWhatThisMachineOwns) {
  const TPoint3 before = own_->Position;
  Receive(kClientPlayer, netmsg::Encode(State(1000, 0)));  // entry 0's own identifier
  EXPECT_EQ(own_->Position.x, before.x);
  EXPECT_EQ(own_->Hull, 100);
  TSubmarine* mine = AddBoat("Copy", 5000, true);
  Receive(kClientPlayer, netmsg::Encode(State(5000, 0)));
  EXPECT_EQ(mine->Position.x, 100);
  Receive(kClientPlayer, netmsg::Encode(State(7000, 0)));  // nobody: ignored
  // A NaN snapshot is dropped whole.
  auto bad = netmsg::Encode(State(2000, 0));
  const uint8_t nan[10] = {0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x7F};
  std::copy(nan, nan + 10, bad.begin() + netmsg::kStateYAt);
  Receive(kClientPlayer, bad);
  EXPECT_EQ(peer_->Position.x, 100);
}

TEST_F(NetGameTest, IdentifierZeroNamesNothingThePeerOwns) {
  // Keys under identifier 0 drive no boat, even one that was never numbered.
  TSubmarine* unnumbered = AddBoat("Unnumbered", 0, false);
  Receive(kClientPlayer, netmsg::Encode(Keys(0, {0x6A})));
  EXPECT_EQ(unnumbered->Power, 0);
  unnumbered->NetId = 3000;

  // An explosion keeps identifier 0 and belongs to no one; its blast centre must not
  // be moved by a peer before it goes off.
  auto bom = std::make_unique<TBom>();
  bom->Position = {1, 2, -3};
  TMoveobj* blast = sea_->World.Add("Bom", std::move(bom));
  ASSERT_EQ(blast->NetId, 0);
  ASSERT_FALSE(blast->LocalOwned);
  auto m = State(0, sea_->FrameCounter);
  m.X = own_->Position.x;
  m.SpeedKmh = 50;
  Receive(kClientPlayer, netmsg::Encode(m));
  EXPECT_EQ(blast->Position.x, 1);
  EXPECT_EQ(blast->SpeedKmh, 0);
}

TEST_F(NetGameTest, AnIdentifierNamesOnlyThePeersObjectOfItsKind) {
  // A magazine of a thousand shots or more numbers weapons like boats and like the other
  // side's weapons. Listed first, neither may take a message meant for another object.
  auto AddWeapon = [&](int32_t id, bool owned) {
    auto weapon = std::make_unique<TTorpedo>();
    weapon->NetId = id;
    weapon->LocalOwned = owned;
    return sea_->World.Add("Torpedo", std::move(weapon));
  };
  TMoveobj* likeABoat = AddWeapon(3000, false);
  TSubmarine* boat = AddBoat("Enemy2", 3000, false);
  TMoveobj* ownWeapon = AddWeapon(2001, true);
  TMoveobj* peerWeapon = AddWeapon(2001, false);

  Receive(kClientPlayer, netmsg::Encode(State(3000, sea_->FrameCounter)));
  EXPECT_EQ(boat->Position.x, 10);
  EXPECT_EQ(boat->Hull, 80);
  EXPECT_EQ(likeABoat->Position.x, 0);

  Receive(kClientPlayer, netmsg::Encode(State(2001, sea_->FrameCounter)));
  EXPECT_EQ(peerWeapon->Position.x, 10);
  EXPECT_EQ(ownWeapon->Position.x, 0);
}

TEST_F(NetGameTest, WeaponStateMovesTheWeaponAndLeavesBoatFieldsAlone) {
  auto weapon = std::make_unique<TTorpedo>();
  weapon->NetId = 2003;
  weapon->LocalOwned = false;
  weapon->Power = 77;
  TMoveobj* w = sea_->World.Add("Torpedo", std::move(weapon));
  auto m = State(2003, sea_->FrameCounter);
  m.Power = 5;
  Receive(kClientPlayer, netmsg::Encode(m));
  EXPECT_EQ(w->Position.x, 10);
  EXPECT_EQ(w->Power, 77);
}

TEST_F(NetGameTest, StatesAGameCanReachStillTravel) {
  // A stopped jammer tumbles 15 degrees a tick for the rest of its 30 s: its pitch
  // runs into thousands of degrees, and its owner's snapshots must still be taken.
  sea_->FramesPerSecond = 20;
  TJamming owned;
  owned.NetId = 2005;
  owned.LocalOwned = true;
  owned.SeekerState = TSeekerState::Stopped;
  owned.Position = {30, 40, -120};
  for (int tick = 0; tick < 25 * 20; ++tick) owned.AfterOrient({});
  ASSERT_GT(owned.Pitch, 7000);

  TNetGame sender;
  TRecordingSession sender_session;
  sender.Active = true;
  sender.Session = &sender_session;
  sender.SendObjectState(owned);
  ASSERT_EQ(sender_session.sent.size(), 1u);

  auto copy = std::make_unique<TJamming>();
  copy->NetId = 2005;
  copy->LocalOwned = false;
  TMoveobj* jammer = sea_->World.Add("Jamming", std::move(copy));
  Receive(kClientPlayer, sender_session.sent[0].data);
  EXPECT_EQ(jammer->Pitch, owned.Pitch);
  EXPECT_EQ(jammer->Position.x, 30);
  EXPECT_EQ(jammer->Position.y, owned.Position.y);

  // A boat's hull starts at its data file's durability, any 32-bit number.
  auto m = State(2000, sea_->FrameCounter);
  m.Hull = std::numeric_limits<int32_t>::max();
  Receive(kClientPlayer, netmsg::Encode(m));
  EXPECT_EQ(peer_->Hull, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(peer_->Position.x, 10);
}

TEST_F(NetGameTest, FrameSynchronisationRoundTrip) {
  // Host side.
  TNetGame host;
  TRecordingSession host_session;
  host.Active = true;
  host.IsHost = true;
  host.Session = &host_session;
  host.FrameLag = 9;
  sea_->FrameCounter = 500;
  host.SendSyncRequest();
  EXPECT_EQ(host.FrameLag, 0);
  ASSERT_EQ(host_session.sent.size(), 1u);
  auto request = host_session.sent[0].data;
  EXPECT_EQ(host_session.sent[0].to, 0u);
  auto req = netmsg::DecodeSync(request.data(), request.size());
  ASSERT_TRUE(req);
  EXPECT_EQ(req->Kind, 0);
  EXPECT_EQ(req->NetId, 1000);
  EXPECT_EQ(req->Frame, 500);

  // Client echoes it unchanged but for the kind, to the host.
  Receive(kHostPlayer, request);
  ASSERT_EQ(session_.sent.size(), 1u);
  EXPECT_EQ(session_.sent[0].to, kHostPlayer);
  std::vector<uint8_t> echo = session_.sent[0].data;
  std::vector<uint8_t> expected = request;
  expected[0] = 3;
  EXPECT_EQ(echo, expected);

  // Host: 5 ticks later, lag = round(2.5) = 2 (halves to even); 7 later gives 4.
  sea_->FrameCounter = 505;
  host.Receive(kClientPlayer, echo.data(), echo.size());
  EXPECT_EQ(host.FrameLag, 2);
  auto set = netmsg::DecodeSync(host_session.sent.back().data.data(), 16);
  ASSERT_TRUE(set);
  EXPECT_EQ(host_session.sent.back().to, kClientPlayer);
  EXPECT_EQ(set->Kind, 4);
  EXPECT_EQ(set->Frame, 505);
  EXPECT_EQ(set->Lag, 2);
  sea_->FrameCounter = 507;
  host.Receive(kClientPlayer, echo.data(), echo.size());
  EXPECT_EQ(host.FrameLag, 4);

  // Client takes the host's counter plus the lag.
  sea_->FrameCounter = 3;
  Receive(kHostPlayer, host_session.sent[1].data);
  EXPECT_TRUE(net_.Synced);
  EXPECT_EQ(net_.FrameLag, 2);
  EXPECT_EQ(sea_->FrameCounter, 507);
}

TEST_F(NetGameTest, ClockIsSetOnlyByTheHost) {
  auto set = netmsg::Encode(netmsg::TSyncMessage{netmsg::kSyncSet, 0, 900, 1});
  sea_->FrameCounter = 10;
  Receive(kClientPlayer, set);  // from a player who is not the host
  EXPECT_FALSE(net_.Synced);
  EXPECT_EQ(sea_->FrameCounter, 10);
  net_.IsHost = true;  // a host never takes a set, even from itself
  Receive(kHostPlayer, set);
  EXPECT_EQ(sea_->FrameCounter, 10);
  // An echo at a client and a request from a non-host are not answered.
  net_.IsHost = false;
  Receive(kHostPlayer, netmsg::Encode(netmsg::TSyncMessage{netmsg::kSyncEcho, 1000, 0, 0}));
  Receive(kClientPlayer, netmsg::Encode(netmsg::TSyncMessage{netmsg::kSyncRequest, 1000, 0, 0}));
  EXPECT_TRUE(session_.sent.empty());
  // A set that would run the counter past its range stops at the end of it.
  auto far = netmsg::Encode(netmsg::TSyncMessage{netmsg::kSyncSet, 0, 0x7FFFFFF0, 0x7FFFFFF0});
  Receive(kHostPlayer, far);
  EXPECT_EQ(sea_->FrameCounter, 0x7FFFFFFF);
}

TEST_F(NetGameTest, WorldStateSendsOneOwnedObjectASecondRoundRobin) {
  sea_->FramesPerSecond = 20;
  auto sent_ids = [&] {
    std::vector<int32_t> ids;
    for (const TSent& s : session_.sent)
      if (s.Kind() == netmsg::kState) ids.push_back(netmsg::DecodeState(s.data.data(), 92)->NetId);
    return ids;
  };
  for (int32_t f = 1; f <= 80; ++f) {  // c = 1, 2, 3, 4: entries 1, 0, 1, 0
    sea_->FrameCounter = f;
    net_.SendWorldState();
  }
  EXPECT_EQ(sent_ids(), (std::vector<int32_t>{1000, 1000}));  // entry 1 is the peer's
  EXPECT_EQ(session_.sent.size(), 2u);                        // a client sends no sync requests

  session_.sent.clear();
  net_.IsHost = true;
  sea_->FrameCounter = 200;  // c = 10
  net_.SendWorldState();
  ASSERT_EQ(session_.sent.size(), 2u);
  EXPECT_EQ(session_.sent[0].Kind(), netmsg::kState);
  EXPECT_EQ(session_.sent[1].Kind(), netmsg::kSyncRequest);

  // The boat's own fields travel with it.
  own_->Power = 42;
  own_->DiveCommand = -1;
  own_->Hull = 61.5L;
  session_.sent.clear();
  sea_->FrameCounter = 40;
  net_.SendWorldState();
  auto m = netmsg::DecodeState(session_.sent[0].data.data(), 92);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->Frame, 40);
  EXPECT_EQ(m->Power, 42);
  EXPECT_EQ(m->DiveCommand, -1);
  EXPECT_EQ(m->Hull, 61.5L);
  EXPECT_EQ(m->X, 100);
}

TEST_F(NetGameTest, ShortAndUnknownMessagesAreIgnored) {
  auto keys = netmsg::Encode(Keys(2000, {0x6A}));
  for (size_t n = 0; n < keys.size(); ++n) net_.Receive(kClientPlayer, keys.data(), n);
  EXPECT_EQ(peer_->Power, 0);
  std::vector<uint8_t> unknown(92, 0);
  unknown[0] = 9;
  Receive(kClientPlayer, unknown);
  net_.Receive(kClientPlayer, nullptr, 0);
  EXPECT_TRUE(session_.sent.empty());
}

// A recording hears every message as Receive got it, before it acts, with whether the
// session's host sent it: what the peer sent and when is all a replay needs.
TEST_F(NetGameTest, EveryReceivedMessageIsToldWithItsSendersPart) {
  struct THeard {
    std::vector<uint8_t> data;
    bool fromHost;
    int32_t peerPower;  // the boat as it stood when the message was told
  };
  std::vector<THeard> heard;
  net_.Received = [&](const uint8_t* data, size_t size, bool fromHost) {
    heard.push_back({std::vector<uint8_t>(data, data + size), fromHost, peer_->Power});
  };
  const auto keys = netmsg::Encode(Keys(2000, {0x6A}));  // full ahead
  net_.Receive(kClientPlayer, keys.data(), keys.size());
  const auto sync = netmsg::Encode(netmsg::TSyncMessage{netmsg::kSyncSet, 0, 500, 3});
  net_.Receive(kHostPlayer, sync.data(), sync.size());
  net_.Receive(kClientPlayer, keys.data(), 5);  // too short: ignored, but heard
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[0].data, std::vector<uint8_t>(keys.begin(), keys.end()));
  EXPECT_FALSE(heard[0].fromHost);
  EXPECT_EQ(heard[0].peerPower, 0);  // told before the keys acted
  EXPECT_GT(peer_->Power, 0);
  EXPECT_TRUE(heard[1].fromHost);
  EXPECT_EQ(heard[2].data.size(), 5u);
  // Without a session nobody is the host.
  net_.Session = nullptr;
  net_.Receive(kHostPlayer, sync.data(), sync.size());
  EXPECT_FALSE(heard.back().fromHost);
  net_.Reset();
  EXPECT_TRUE(net_.Received);  // a new battle keeps its listener
}

}  // namespace
