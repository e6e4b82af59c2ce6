#include "battle/net/NetMessages.h"

#include <cmath>

#include "common/numeric/Extended.h"
#include "common/numeric/LittleEndian.h"

namespace netmsg {

namespace {

void PutI32(uint8_t* at, int32_t v) { nx::le::Set32(at, static_cast<uint32_t>(v)); }
int32_t GetI32(const uint8_t* at) { return static_cast<int32_t>(nx::le::Get32(at)); }
void PutI16(uint8_t* at, int16_t v) { nx::le::Set16(at, static_cast<uint16_t>(v)); }
int16_t GetI16(const uint8_t* at) { return static_cast<int16_t>(nx::le::Get16(at)); }

bool Within(long double v, long double limit) { return std::isfinite(v) && std::fabs(v) <= limit; }

}  // namespace

size_t SizeOfKind(int32_t kind) {
  switch (kind) {
    case kSyncRequest:
    case kSyncEcho:
    case kSyncSet:
      return kSyncSize;
    case kKeys:
      return kKeysSize;
    case kState:
      return kStateSize;
    default:
      return 0;
  }
}

std::array<uint8_t, kSyncSize> Encode(const TSyncMessage& m) {
  std::array<uint8_t, kSyncSize> b{};
  PutI32(&b[kKindAt], m.Kind);
  PutI32(&b[kSyncNetIdAt], m.NetId);
  PutI32(&b[kSyncFrameAt], m.Frame);
  PutI32(&b[kSyncLagAt], m.Lag);
  return b;
}

std::array<uint8_t, kKeysSize> Encode(const TKeysMessage& m) {
  std::array<uint8_t, kKeysSize> b{};
  PutI32(&b[kKindAt], kKeys);
  PutI32(&b[kKeysNetIdAt], m.NetId);
  b[kKeysWireAt] = m.WireMode ? 1 : 0;
  PutI32(&b[kKeysCountAt], m.Count);
  for (int i = 0; i < kKeySlots; ++i)
    PutI16(&b[kKeysCodesAt + 2 * static_cast<size_t>(i)], m.Codes[i]);
  return b;
}

std::array<uint8_t, kStateSize> Encode(const TStateMessage& m) {
  std::array<uint8_t, kStateSize> b{};
  PutI32(&b[kKindAt], kState);
  PutI32(&b[kStateNetIdAt], m.NetId);
  PutI32(&b[kStateFrameAt], m.Frame);
  nx::EncodeExtended(m.X, &b[kStateXAt]);
  nx::EncodeExtended(m.Z, &b[kStateZAt]);
  nx::EncodeExtended(m.Y, &b[kStateYAt]);
  nx::EncodeExtended(m.Pitch, &b[kStatePitchAt]);
  nx::EncodeExtended(m.Heading, &b[kStateHeadingAt]);
  nx::EncodeExtended(m.SpeedKmh, &b[kStateSpeedAt]);
  if (IsBoatId(m.NetId)) {
    PutI32(&b[kStateDiveAt], m.DiveCommand);
    PutI32(&b[kStatePowerAt], m.Power);
    nx::EncodeExtended(m.Hull, &b[kStateHullAt]);
  }
  return b;
}

std::optional<int32_t> KindOf(const uint8_t* data, size_t size) {
  if (!data || size < 4) return std::nullopt;
  int32_t kind = GetI32(data + kKindAt);
  size_t need = SizeOfKind(kind);
  if (need == 0 || size < need) return std::nullopt;
  return kind;
}

std::optional<TSyncMessage> DecodeSync(const uint8_t* data, size_t size) {
  auto kind = KindOf(data, size);
  if (!kind || (*kind != kSyncRequest && *kind != kSyncEcho && *kind != kSyncSet))
    return std::nullopt;
  TSyncMessage m;
  m.Kind = *kind;
  m.NetId = GetI32(data + kSyncNetIdAt);
  m.Frame = GetI32(data + kSyncFrameAt);
  m.Lag = GetI32(data + kSyncLagAt);
  return m;
}

std::optional<TKeysMessage> DecodeKeys(const uint8_t* data, size_t size) {
  if (KindOf(data, size) != kKeys) return std::nullopt;
  TKeysMessage m;
  m.NetId = GetI32(data + kKeysNetIdAt);
  m.WireMode = data[kKeysWireAt] != 0;
  m.Count = GetI32(data + kKeysCountAt);
  if (m.Count < kMinKeys || m.Count > kMaxKeys) return std::nullopt;
  for (int i = 0; i < kKeySlots; ++i)
    m.Codes[i] = GetI16(data + kKeysCodesAt + 2 * static_cast<size_t>(i));
  return m;
}

std::optional<TStateMessage> DecodeState(const uint8_t* data, size_t size) {
  if (KindOf(data, size) != kState) return std::nullopt;
  TStateMessage m;
  m.NetId = GetI32(data + kStateNetIdAt);
  m.Frame = GetI32(data + kStateFrameAt);
  m.X = nx::DecodeExtended(data + kStateXAt);
  m.Z = nx::DecodeExtended(data + kStateZAt);
  m.Y = nx::DecodeExtended(data + kStateYAt);
  m.Pitch = nx::DecodeExtended(data + kStatePitchAt);
  m.Heading = nx::DecodeExtended(data + kStateHeadingAt);
  m.SpeedKmh = nx::DecodeExtended(data + kStateSpeedAt);
  if (!Within(m.X, kMaxCoordinate) || !Within(m.Z, kMaxCoordinate) ||
      !Within(m.Y, kMaxCoordinate) || !Within(m.Pitch, kMaxAngle) ||
      !Within(m.Heading, kMaxAngle) || !Within(m.SpeedKmh, kMaxSpeedKmh))
    return std::nullopt;
  if (IsBoatId(m.NetId)) {
    m.DiveCommand = GetI32(data + kStateDiveAt);
    m.Power = GetI32(data + kStatePowerAt);
    m.Hull = nx::DecodeExtended(data + kStateHullAt);
    if (m.DiveCommand < kMinDive || m.DiveCommand > kMaxDive) return std::nullopt;
    if (m.Power < kMinPower || m.Power > kMaxPower) return std::nullopt;
    if (!Within(m.Hull, kMaxHull)) return std::nullopt;
  }
  return m;
}

}  // namespace netmsg
