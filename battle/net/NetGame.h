#pragma once
// TNetGame: what travels inside a two-player battle. Both machines simulate the
// whole world; this object relays the keys that steer the local boat, sends a
// snapshot of one locally owned object per second (round-robin over the world
// list), applies the peer's snapshots with dead reckoning over the frame
// difference, and synchronises the client's frame counter with the host's.
//
// One per process, reached through NetGame(). Everything a peer sends is outside
// input: each message is checked against its kind's size and bounds, and a peer
// only drives what is its own (its boat by keys, its objects by state, the clock
// only from the host).
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "battle/net/NetMessages.h"
#include "battle/net/NetSession.h"

class TMoveobj;
class TSubmarine;

class TNetGame {
 public:
  // Send-flags value of every battle message (not guaranteed).
  static constexpr uint32_t kSendFlags = 4;

  // The keys recorded this tick; the first KeyCount are valid.
  std::array<int16_t, netmsg::kKeySlots> KeyQueue{};
  bool Recording = false;
  bool Active = false;             // network play is on (runs 2 and 3)
  INetSession* Session = nullptr;  // not owned
  int32_t KeyCount = 0;            // 0 to 5
  bool WireMode = false;           // the recorded keys were read with Ctrl held
  int32_t FrameLag = 0;            // one-way delay in ticks, as the host measured it
  bool Synced = false;             // the client has taken the host's frame counter
  bool IsHost = false;

  // Diagnostic lines (message kinds sent and received, Synced); none by default.
  std::function<void(std::string_view)> Trace;
  // Told of every message Receive is given, before it acts on it, with whether the
  // session's host sent it: a recording of the battle keeps them so. None by default.
  std::function<void(const uint8_t* data, size_t size, bool fromHost)> Received;

  // Turning recording on empties the queue; turning it off keeps it.
  void SetRecording(bool on);
  // Keeps the code when active and there is room (five codes a tick).
  void QueueKey(int32_t code);
  // Sends the recorded keys, if any, and empties the queue.
  void SendKeys();
  void SendSyncRequest();
  // The per-tick state broadcast: one owned object about once a second.
  void SendWorldState();
  void SendObjectState(const TMoveobj& object);
  // Every message of the session, as it came.
  void Receive(uint32_t player, const uint8_t* data, size_t size);
  // The first world-list entry after the first that the peer owns, of the kind id
  // names (a boat or a weapon), whose NetId is id; null when none or id is 0.
  TMoveobj* FindRemoteObject(int32_t id) const;

  // Clears the per-battle state (tests, a new session); Trace and Received stay.
  void Reset();

 private:
  void Send(uint32_t to, const uint8_t* data, size_t size, int32_t kind);
  void ApplyKeys(const netmsg::TKeysMessage& m);
  void ApplyState(const netmsg::TStateMessage& m);
  void AnswerSyncRequest(uint32_t player, const uint8_t* data);
  void TakeSyncEcho(uint32_t player, const netmsg::TSyncMessage& m);
  void TakeSyncSet(uint32_t player, const netmsg::TSyncMessage& m);
  void TraceLine(std::string_view text) const;
  void TraceBoats() const;
};

// The process's one network game object, made on first use.
TNetGame& NetGame();

// The age in ticks a state of that frame difference is carried over: the difference,
// bounded to kMaxStateAgeSeconds of ticks either way at R frames per second.
int64_t StateAge(int64_t frameDifference, int32_t rate);

// Moves a snapshot forward by `ticks` (may be negative) at R frames per second:
// a boat's dive or rise, then the run along pitch and heading; never above the surface,
// and never beyond the coordinates a state may carry (netmsg::kMaxCoordinate).
void DeadReckon(TMoveobj& object, int64_t ticks, long double rate);
