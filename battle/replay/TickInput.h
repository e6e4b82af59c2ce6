#pragma once
// What a battle takes in during one tick, as a replay holds it: the events that came
// between the previous frame and this one (received messages, window keys, session
// events), then this frame's own inputs (the frame rate R, whether the world ran,
// the held keys of each input slot, the reads of the wall clock's second), and the
// world checksum taken after it when one was.
#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <vector>

#include "battle/replay/ReplayFormat.h"

namespace nx {

// The virtual-key codes held in one input record.
using TKeySet = std::bitset<replay::kKeyCodes>;

// Modifier keys held with a window key (bits of TReplayEvent::Modifiers).
enum TModifier : uint8_t { kModShift = 1, kModCtrl = 2, kModAlt = 4 };

enum class TSessionEvent : uint8_t {
  PeerLeft = 1,       // the other player left: the battle moves its boat away
  SessionClosed = 2,  // the session was closed
  SessionLost = 3,    // the session was lost
};

// How the battle ended for the side that recorded it.
enum class TReplayOutcome : uint8_t {
  Unfinished = 0,  // closed before an outcome, or the file was cut short
  Won = 1,
  Lost = 2,
};

// One event between frames, in the order it happened.
struct TReplayEvent {
  enum class TKind : uint8_t { Message, WindowKey, Session, SceneReset, MatchSetUp };
  TKind Kind = TKind::Message;
  // Message: the bytes as received (kinds 0 to 4), and who sent them.
  bool FromHost = false;
  uint8_t Size = 0;
  std::array<uint8_t, replay::kMaxMessageSize> Bytes{};
  // WindowKey: the key and the modifiers held with it.
  uint8_t Key = 0;
  uint8_t Modifiers = 0;
  // Session
  TSessionEvent Session = TSessionEvent::PeerLeft;
};

struct TTickInput {
  int64_t Tick = 0;  // 0 for the first frame after the recording began
  std::vector<TReplayEvent> Events;
  int32_t Rate = 20;                           // R of this frame
  bool Skipped = false;                        // the frame could not draw, so the world did not run
  std::array<TKeySet, replay::kSlots> Keys{};  // held in each slot this frame
  std::vector<int32_t> Seconds;                // the clock's second at each read, in order
  std::optional<uint64_t> Checksum;            // the world after this frame
};

}  // namespace nx
