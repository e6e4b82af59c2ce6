#include "battle/net/NetGame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "battle/boats/FireSystem.h"
#include "battle/boats/Submarine.h"
#include "battle/controls/KeyTable.h"
#include "battle/environment/SeaBottom.h"
#include "battle/world/Moveobj.h"
#include "common/numeric/Rounding.h"

namespace {

int32_t ClampToInt32(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

}  // namespace

TNetGame& NetGame() {
  static TNetGame game;
  return game;
}

void TNetGame::Reset() {
  KeyQueue.fill(0);
  Recording = false;
  Active = false;
  Session = nullptr;
  KeyCount = 0;
  WireMode = false;
  FrameLag = 0;
  Synced = false;
  IsHost = false;
}

void TNetGame::SetRecording(bool on) {
  if (!Recording) KeyCount = 0;
  Recording = on;
}

void TNetGame::QueueKey(int32_t code) {
  if (!Active || KeyCount >= netmsg::kMaxKeys) return;
  KeyQueue[static_cast<size_t>(KeyCount)] = static_cast<int16_t>(code);
  ++KeyCount;
}

void TNetGame::SendKeys() {
  if (!Active || KeyCount <= 0) return;
  netmsg::TKeysMessage m;
  TSeaBottom* sea = SeaBottom();
  TMoveobj* own = sea ? sea->World.Object(0) : nullptr;
  m.NetId = own ? own->NetId : 0;
  m.WireMode = WireMode;
  m.Count = KeyCount;
  m.Codes = KeyQueue;
  auto bytes = netmsg::Encode(m);
  Send(INetSession::kAllPlayers, bytes.data(), bytes.size(), netmsg::kKeys);
  KeyCount = 0;
}

void TNetGame::SendSyncRequest() {
  FrameLag = 0;
  TSeaBottom* sea = SeaBottom();
  netmsg::TSyncMessage m;
  m.Kind = netmsg::kSyncRequest;
  TMoveobj* own = sea ? sea->World.Object(0) : nullptr;
  m.NetId = own ? own->NetId : 0;
  m.Frame = sea ? sea->FrameCounter : 0;
  auto bytes = netmsg::Encode(m);
  Send(INetSession::kAllPlayers, bytes.data(), bytes.size(), netmsg::kSyncRequest);
}

void TNetGame::SendWorldState() {
  if (!Active) return;
  TSeaBottom* sea = SeaBottom();
  if (!sea) return;
  const int32_t f = sea->FrameCounter;
  const int32_t r = sea->FramesPerSecond;
  if (r <= 0 || f % r != 0) return;
  const int64_t c = nx::RoundHalfEven(static_cast<long double>(f) / r);
  TraceBoats();
  const int64_t n = static_cast<int64_t>(sea->World.Count());
  if (n > 0) SendObjectState(*sea->World.Object(static_cast<size_t>(((c % n) + n) % n)));
  if (IsHost && c % 10 == 0) SendSyncRequest();
}

void TNetGame::SendObjectState(const TMoveobj& object) {
  if (!object.LocalOwned) return;
  TSeaBottom* sea = SeaBottom();
  netmsg::TStateMessage m;
  m.NetId = object.NetId;
  m.Frame = sea ? sea->FrameCounter : 0;
  m.X = object.Position.x;
  m.Z = object.Position.z;
  m.Y = object.Position.y;
  m.Pitch = object.Pitch;
  m.Heading = object.Heading;
  m.SpeedKmh = object.SpeedKmh;
  if (const auto* boat = dynamic_cast<const TSubmarine*>(&object)) {
    m.DiveCommand = boat->DiveCommand;
    m.Power = boat->Power;
    m.Hull = boat->Hull;
  }
  auto bytes = netmsg::Encode(m);
  Send(INetSession::kAllPlayers, bytes.data(), bytes.size(), netmsg::kState);
}

void TNetGame::Receive(uint32_t player, const uint8_t* data, size_t size) {
  if (Received) Received(data, size, Session != nullptr && Session->IsHostPlayer(player));
  // Too short for its kind, or of a kind this program does not know: ignored.
  auto kind = netmsg::KindOf(data, size);
  if (!kind) return;
  TraceLine("Recv " + std::to_string(*kind) + " from " + std::to_string(player) + " frame " +
            std::to_string(SeaBottom() ? SeaBottom()->FrameCounter : 0));
  switch (*kind) {
    case netmsg::kSyncRequest:
      AnswerSyncRequest(player, data);
      break;
    case netmsg::kKeys:
      if (auto m = netmsg::DecodeKeys(data, size)) ApplyKeys(*m);
      break;
    case netmsg::kState:
      if (auto m = netmsg::DecodeState(data, size)) ApplyState(*m);
      break;
    case netmsg::kSyncEcho:
      if (auto m = netmsg::DecodeSync(data, size)) TakeSyncEcho(player, *m);
      break;
    case netmsg::kSyncSet:
      if (auto m = netmsg::DecodeSync(data, size)) TakeSyncSet(player, *m);
      break;
    default:
      break;
  }
}

TMoveobj* TNetGame::FindRemoteObject(int32_t id) const {
  TSeaBottom* sea = SeaBottom();
  if (!sea) return nullptr;
  // Only the peer's own objects answer, never one this machine owns. A boat's
  // identifier names only a boat: a magazine of a thousand shots or more gives weapon
  // identifiers that a boat or the other side's weapons also carry.
  if (!netmsg::NamesAnObject(id)) return nullptr;
  const bool boatId = netmsg::IsBoatId(id);
  for (size_t i = 1; i < sea->World.Count(); ++i) {
    TMoveobj* o = sea->World.Object(i);
    if (o && o->NetId == id && !o->LocalOwned && o->IsSubmarine() == boatId) return o;
  }
  return nullptr;
}

void TNetGame::Send(uint32_t to, const uint8_t* data, size_t size, int32_t kind) {
  if (!Session) return;
  TraceLine("Send " + std::to_string(kind) + " frame " +
            std::to_string(SeaBottom() ? SeaBottom()->FrameCounter : 0));
  Session->Send(to, kSendFlags, data, size);
}

void TNetGame::ApplyKeys(const netmsg::TKeysMessage& m) {
  // Keys steer the sender's boat only: a boat this machine does not own.
  auto* boat = dynamic_cast<TSubmarine*>(FindRemoteObject(m.NetId));
  if (!boat) return;
  // The same key table as the local keyboard's; keys the local console alone knows
  // (Insert, Delete, Home, End, "T", F5, F6) do nothing here.
  for (int32_t i = 0; i < m.Count; ++i) {
    const int32_t code = m.Codes[static_cast<size_t>(i)];
    if (m.WireMode) {
      const TSteerKey* steer = SteerKeyOf(code);
      if (steer && boat->FireSystem) boat->FireSystem->SteerAll(steer->Step);
    } else if (const TBoatKey* key = RelayedBoatKey(code)) {
      CarryOut(*boat, *key, true);
    }
  }
}

void TNetGame::ApplyState(const netmsg::TStateMessage& m) {
  TMoveobj* object = FindRemoteObject(m.NetId);  // never one this machine owns
  if (!object) return;
  TSeaBottom* sea = SeaBottom();
  const int64_t d =
      StateAge(static_cast<int64_t>(sea->FrameCounter) - m.Frame, sea->FramesPerSecond);
  const TPoint3 before = object->Position;
  object->Position = {m.X, m.Z, m.Y};
  object->Pitch = m.Pitch;
  object->Heading = m.Heading;
  object->SetSpeed(m.SpeedKmh);
  auto* boat = dynamic_cast<TSubmarine*>(object);
  if (boat && netmsg::IsBoatId(m.NetId)) {
    boat->DiveCommand = m.DiveCommand;
    boat->Power = m.Power;
    boat->Hull = m.Hull;
  }
  if (d != 0) DeadReckon(*object, d, sea->FramesPerSecond);
  if (Trace) {
    // How far the copy had drifted from the owner's object since the last refresh.
    char line[96];
    std::snprintf(line, sizeof line, "Correction %d metres %.3Lf age %lld", m.NetId,
                  DistanceBetween(before, object->Position), static_cast<long long>(d));
    Trace(line);
  }
}

int64_t StateAge(int64_t frameDifference, int32_t rate) {
  const int64_t limit = static_cast<int64_t>(netmsg::kMaxStateAgeSeconds) * (rate > 0 ? rate : 20);
  return std::clamp(frameDifference, -limit, limit);
}

void DeadReckon(TMoveobj& object, int64_t ticks, long double rate) {
  if (ticks == 0 || !(rate > 0)) return;
  const long double d = static_cast<long double>(ticks);
  auto* boat = dynamic_cast<TSubmarine*>(&object);
  if (boat && netmsg::IsBoatId(object.NetId)) {
    if (boat->DiveCommand == -1) object.Position.y += boat->UpDownSpeed / rate * d;
    if (boat->DiveCommand == 1) object.Position.y -= boat->UpDownSpeed / rate * d;
  }
  if (object.SpeedKmh != 0) {
    const long double v = object.SpeedKmh * (1.0L / 3.6L);
    const long double p = object.Pitch / 180 * kPi;
    const long double h = (object.Heading + 90) / 180 * kPi;
    object.Position.y += v * std::sin(p) / rate * d;
    object.Position.x += v * std::cos(p) * std::cos(h) / rate * d;
    object.Position.z += v * std::cos(p) * std::sin(h) / rate * d;
  }
  // A rising boat stops at the surface too, not only one that runs upwards.
  if (object.Position.y > 0) object.Position.y = 0;
  // The copy stays where a state could have put it.
  const long double bound = netmsg::kMaxCoordinate;
  object.Position.x = std::clamp(object.Position.x, -bound, bound);
  object.Position.z = std::clamp(object.Position.z, -bound, bound);
  object.Position.y = std::clamp(object.Position.y, -bound, 0.0L);
}

void TNetGame::AnswerSyncRequest(uint32_t player, const uint8_t* data) {
  // Only the host asks; a request from anyone else would let a peer probe us.
  if (!Session || !Session->IsHostPlayer(player) || IsHost) return;
  std::array<uint8_t, netmsg::kSyncSize> echo{};
  std::copy(data, data + netmsg::kSyncSize, echo.begin());
  auto kind = netmsg::Encode(netmsg::TSyncMessage{netmsg::kSyncEcho, 0, 0, 0});
  std::copy(kind.begin(), kind.begin() + 4, echo.begin());
  Send(player, echo.data(), echo.size(), netmsg::kSyncEcho);
}

void TNetGame::TakeSyncEcho(uint32_t player, const netmsg::TSyncMessage& m) {
  if (!IsHost) return;  // echoes answer the host's requests
  TSeaBottom* sea = SeaBottom();
  if (!sea) return;
  const int64_t d = static_cast<int64_t>(sea->FrameCounter) - m.Frame;
  const int32_t lag = ClampToInt32(nx::RoundHalfEven(static_cast<long double>(d) * 0.5L));
  FrameLag = lag;
  netmsg::TSyncMessage set{netmsg::kSyncSet, 0, sea->FrameCounter, lag};
  auto bytes = netmsg::Encode(set);
  Send(player, bytes.data(), bytes.size(), netmsg::kSyncSet);
}

void TNetGame::TakeSyncSet(uint32_t player, const netmsg::TSyncMessage& m) {
  // The clock is the host's to set, and a host never takes another's.
  if (IsHost || !Session || !Session->IsHostPlayer(player)) return;
  TSeaBottom* sea = SeaBottom();
  if (!sea) return;
  FrameLag = m.Lag;
  sea->FrameCounter = ClampToInt32(static_cast<int64_t>(m.Frame) + m.Lag);
  Synced = true;
  TraceLine("Synced lag " + std::to_string(FrameLag) + " frame " +
            std::to_string(sea->FrameCounter));
}

void TNetGame::TraceLine(std::string_view text) const {
  if (Trace) Trace(text);
}

// Once a second: where this machine has every boat, so two traces can be compared.
void TNetGame::TraceBoats() const {
  if (!Trace) return;
  TSeaBottom* sea = SeaBottom();
  std::string line = "Boats frame " + std::to_string(sea->FrameCounter);
  for (size_t i = 0; i < sea->World.Count(); ++i) {
    const TMoveobj* o = sea->World.Object(i);
    if (!o || !o->IsSubmarine()) continue;
    char buf[128];
    std::snprintf(buf, sizeof buf, " %d %.2Lf %.2Lf %.2Lf", o->NetId, o->Position.x, o->Position.z,
                  o->Position.y);
    line += buf;
  }
  Trace(line);
}
