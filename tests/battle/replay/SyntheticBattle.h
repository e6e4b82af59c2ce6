#pragma once
// A battle's inputs made up, tick by tick, as a real one would bring them: a player
// holding and changing keys most of the time, a frame rate that wavers around 20, the
// opponent reading the clock's second at its shots, now and then a frame that could
// not draw, a world checksum every second; in a network battle also the peer's key
// messages every tick it holds keys, its state once a second and the host's clock
// synchronisation. A fake simulation stands for the battle: its state is a hash of
// every input so far, so any change of an input changes every checksum after it.
// Shared by the replay tests, the benchmark and the fuzz corpus.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "battle/replay/ReplayWriter.h"
#include "battle/replay/TickInput.h"
#include "battle/replay/WorldChecksum.h"

namespace replaytest {

using nx::TKeySet;
using nx::TReplayEvent;
using nx::TTickInput;

struct TBattleShape {
  int64_t ticks = 24000;  // 20 minutes at 20 frames a second
  bool network = false;
  uint64_t seed = 1;
};

// splitmix64: the test's own reproducible numbers.
class TNumbers {
 public:
  explicit TNumbers(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int Below(int bound) { return static_cast<int>(Next() % static_cast<uint64_t>(bound)); }
  bool OneIn(int n) { return Below(n) == 0; }

 private:
  uint64_t state_;
};

// The stand-in for the battle: each tick's inputs go into its state.
class TFakeSim {
 public:
  void Step(const TTickInput& tick) {
    nx::TWorldChecksum c;
    c.Int(static_cast<int64_t>(state_));
    for (const TReplayEvent& e : tick.Events) {
      c.Object(static_cast<int32_t>(e.Kind), e.FromHost);
      for (int i = 0; i < e.Size; ++i) c.Int(e.Bytes[i]);
      c.Int(e.Key * 256 + e.Modifiers);
      c.Int(static_cast<int>(e.Session));
    }
    c.Int(tick.Rate);
    c.Int(tick.Skipped);
    for (const TKeySet& keys : tick.Keys)
      for (int code = 0; code < nx::replay::kKeyCodes; ++code)
        if (keys[code]) c.Int(code);
    for (int32_t second : tick.Seconds) c.Int(second);
    state_ = c.Finish();
  }
  uint64_t State() const { return state_; }

 private:
  uint64_t state_ = 0;
};

inline nx::TReplayHeader SyntheticHeader(bool network) {
  nx::TReplayHeader h;
  h.StartTime = 1738332309;  // 2025-01-31 14:05:09 UTC
  h.Program = "Nautilex test";
  h.RunMode = network ? 2 : 1;
  h.StageNumber = network ? 3 : 2;
  h.Seed = 0x1234567890ABCDEFull;
  h.StartFrame = network ? 417 : 61;
  h.StartRate = 20;
  h.TickIntervalMs = 50;
  h.Slots = 1;
  using V = nx::TReplayValue;
  h.Settings = {V::String("PLAYER", network ? "P2" : "P1"),
                V::String("DataPath", "/home/player/nautilex/ssx"),
                V::String("P1", "/home/player/nautilex/ssx/SSN_01.ssx"),
                V::String("P2", "/home/player/nautilex/ssx/XSN_04.ssx"),
                V::DWord("P1mode", 0),
                V::DWord("P2mode", network ? 0 : 2),
                V::String("StageNo", network ? "Stage3" : "Stage2"),
                V::DWord("cb_alwaysWin", 0),
                V::DWord("cb_slowFrame", 0),
                V::Absent("Driver")};
  h.Options = {V::DWord("cb_alwaysWin", 0), V::DWord("cb_slowFrame", 0)};
  nx::TDataFileHash ship;
  ship.Name = "SSN_01.ssx";
  ship.Hash.fill(0xAB);
  nx::TDataFileHash missing;
  missing.Name = "TSSN_01.x";
  missing.Present = false;
  h.Files = {ship, missing};
  return h;
}

namespace detail {

inline void AddMessage(TTickInput& tick, const std::vector<uint8_t>& bytes, bool fromHost) {
  TReplayEvent& e = tick.Events.emplace_back();
  e.Kind = TReplayEvent::TKind::Message;
  e.FromHost = fromHost;
  e.Size = static_cast<uint8_t>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), e.Bytes.begin());
}

inline void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace detail

// The keys a player uses: arrows, depth, throttle, tubes, fire, kinds, ping, Ctrl.
inline const std::vector<int>& PlayerKeys() {
  static const std::vector<int> keys = {0x25, 0x27, 0x26, 0x28, 0x21, 0x22, 0x6B, 0x6D, 0x31,
                                        0x32, 0x33, 0x34, 0x0D, 0x70, 0x71, 0x72, 0x50, 0x11};
  return keys;
}

// The ticks of a battle with checksums filled in by the fake simulation.
inline std::vector<TTickInput> SyntheticBattle(const TBattleShape& shape) {
  TNumbers n(shape.seed);
  TFakeSim sim;
  std::vector<TTickInput> ticks;
  ticks.reserve(static_cast<size_t>(shape.ticks));
  TKeySet held;
  TKeySet peer;
  int32_t rate = 20;
  int64_t sinceSecond = 0;
  int32_t frame = 417;
  for (int64_t t = 0; t < shape.ticks; ++t) {
    TTickInput tick;
    tick.Tick = t;
    ++frame;
    if (shape.network) {
      // Between frames: the peer's keys while it holds any, its state once a second,
      // the host's synchronisation every 10 frames and its clock set every 10 seconds.
      if (n.OneIn(12)) peer.flip(PlayerKeys()[n.Below(PlayerKeys().size())]);
      if (peer.any()) {
        std::vector<uint8_t> keys(28, 0);
        detail::Put32(keys, 0, 1);
        detail::Put32(keys, 4, 1000);
        int count = 0;
        for (int code : PlayerKeys())
          if (peer[code] && count < 5) keys[16 + 2 * count++] = static_cast<uint8_t>(code);
        detail::Put32(keys, 12, static_cast<uint32_t>(count));
        detail::AddMessage(tick, keys, true);
      }
      if (t % 20 == 7) {
        std::vector<uint8_t> state(92, 0);
        detail::Put32(state, 0, 2);
        detail::Put32(state, 4, 1000);
        detail::Put32(state, 8, static_cast<uint32_t>(frame - 2));
        for (size_t i = 12; i < 90; ++i) state[i] = static_cast<uint8_t>(n.Next());
        detail::AddMessage(tick, state, true);
      }
      if (t % 10 == 3) {
        std::vector<uint8_t> sync(16, 0);
        detail::Put32(sync, 4, 1000);
        detail::Put32(sync, 8, static_cast<uint32_t>(frame - 1));
        detail::AddMessage(tick, sync, true);
      }
      if (t % 200 == 5) {
        std::vector<uint8_t> set(16, 0);
        detail::Put32(set, 0, 4);
        detail::Put32(set, 8, static_cast<uint32_t>(frame - 1));
        detail::Put32(set, 12, 1);
        detail::AddMessage(tick, set, true);
      }
      if (t == shape.ticks * 9 / 10) {
        TReplayEvent& left = tick.Events.emplace_back();
        left.Kind = TReplayEvent::TKind::Session;
        left.Session = nx::TSessionEvent::PeerLeft;
      }
    }
    // The frame: the measured rate wavers once a second; a frame now and then cannot
    // draw; the player changes a key every few ticks and holds one most of the time.
    if (++sinceSecond >= rate) {
      sinceSecond = 0;
      if (n.OneIn(4)) rate = 19 + n.Below(3);
    }
    tick.Rate = rate;
    tick.Skipped = n.OneIn(2000);
    if (n.OneIn(8)) held.flip(PlayerKeys()[n.Below(PlayerKeys().size())]);
    if (held.none() && n.OneIn(2)) held.set(0x25 + n.Below(4));
    tick.Keys[0] = held;
    if (t % 60 == 59) tick.Seconds.push_back(static_cast<int32_t>((9 + t / 20) % 60));
    sim.Step(tick);
    if (t % 20 == 19) tick.Checksum = sim.State();
    ticks.push_back(std::move(tick));
  }
  return ticks;
}

// Gives one tick to a writer as the battle would.
inline void Feed(nx::TReplayWriter& writer, const TTickInput& tick) {
  for (const TReplayEvent& e : tick.Events) {
    switch (e.Kind) {
      case TReplayEvent::TKind::Message:
        writer.Message(e.Bytes.data(), e.Size, e.FromHost);
        break;
      case TReplayEvent::TKind::WindowKey:
        writer.WindowKey(e.Key, e.Modifiers);
        break;
      case TReplayEvent::TKind::Session:
        writer.Session(e.Session);
        break;
      case TReplayEvent::TKind::SceneReset:
        writer.SceneReset();
        break;
      case TReplayEvent::TKind::MatchSetUp:
        writer.MatchSetUp();
        break;
    }
  }
  writer.Rate(tick.Rate);
  if (tick.Skipped) writer.Skipped();
  writer.Keys(0, tick.Keys[0]);
  for (int32_t second : tick.Seconds) writer.Second(second);
  if (tick.Checksum) writer.Checksum(*tick.Checksum);
  writer.EndTick();
}

// A tick in words, so two ticks compare with a readable difference.
inline std::string Describe(const TTickInput& tick) {
  std::ostringstream out;
  out << "tick " << tick.Tick << " rate " << tick.Rate << (tick.Skipped ? " skipped" : "");
  for (size_t s = 0; s < tick.Keys.size(); ++s) {
    out << " keys" << s << " {";
    for (int code = 0; code < nx::replay::kKeyCodes; ++code)
      if (tick.Keys[s][code]) out << " " << code;
    out << " }";
  }
  out << " seconds [";
  for (int32_t second : tick.Seconds) out << " " << second;
  out << " ] events [";
  for (const TReplayEvent& e : tick.Events) {
    out << " (" << static_cast<int>(e.Kind);
    if (e.Kind == TReplayEvent::TKind::Message) {
      out << (e.FromHost ? " host" : " peer") << " " << int(e.Size) << ":";
      for (int i = 0; i < e.Size; ++i) out << " " << int(e.Bytes[i]);
    }
    if (e.Kind == TReplayEvent::TKind::WindowKey)
      out << " key " << int(e.Key) << "/" << int(e.Modifiers);
    if (e.Kind == TReplayEvent::TKind::Session) out << " session " << int(e.Session);
    out << ")";
  }
  out << " ]";
  if (tick.Checksum) out << " checksum " << *tick.Checksum;
  return out.str();
}

}  // namespace replaytest
