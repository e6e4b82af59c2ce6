#include "media/session/DiscoveryWire.h"

#include <algorithm>
#include <cstring>

#include "common/numeric/LittleEndian.h"

namespace nx {

namespace {

constexpr char kQueryMagic[4] = {'N', 'X', 'D', 'Q'};
constexpr char kAnswerMagic[4] = {'N', 'X', 'D', 'A'};
constexpr uint8_t kKnownFlags = kDiscoverySeatFree | kDiscoveryPassword;

bool ShipByte(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

// The length of the UTF-8 character at text[0] when it is well formed and fit to
// show in a list (no control character, no line or direction mark); 0 otherwise.
size_t ShowableCharacter(std::string_view text) {
  const auto b = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = b(0);
  size_t length = 0;
  uint32_t code = 0, least = 0;
  if (lead < 0x80) {
    return lead >= 0x20 && lead != 0x7F ? 1 : 0;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07, least = 0x10000;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((b(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (b(i) & 0x3F);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  if (code <= 0x9F) return 0;                      // C1 controls
  if (code == 0x2028 || code == 0x2029) return 0;  // line breaks
  if ((code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069) || code == 0x200E ||
      code == 0x200F || code == 0x061C)
    return 0;  // direction marks, which could turn a listed name around
  return length;
}

bool ShowableText(std::string_view text) {
  while (!text.empty()) {
    const size_t n = ShowableCharacter(text);
    if (n == 0) return false;
    text.remove_prefix(n);
  }
  return true;
}

void PutText(std::vector<uint8_t>& out, const std::string& text) {
  out.push_back(static_cast<uint8_t>(text.size()));
  out.insert(out.end(), text.begin(), text.end());
}

}  // namespace

std::vector<uint8_t> EncodeDiscoveryQuery(const TDiscoveryQuery& query) {
  std::vector<uint8_t> out(kQuerySize, 0);
  std::memcpy(out.data(), kQueryMagic, 4);
  out[4] = kDiscoveryVersion;
  std::copy(query.app_id.begin(), query.app_id.end(), out.begin() + 5);
  le::SetN(out.data() + 21, query.token, 8);
  return out;
}

std::vector<uint8_t> EncodeDiscoveryAnswer(const TDiscoveryAnswer& answer) {
  std::vector<uint8_t> out(kAnswerFixedSize, 0);
  std::memcpy(out.data(), kAnswerMagic, 4);
  out[4] = kDiscoveryVersion;
  le::SetN(out.data() + 5, answer.token, 8);
  le::SetN(out.data() + 13, answer.instance, 8);
  out[21] = static_cast<uint8_t>((answer.seat_free ? kDiscoverySeatFree : 0) |
                                 (answer.password ? kDiscoveryPassword : 0));
  PutText(out, FitShipName(answer.ship));
  PutText(out, FitPlayerName(answer.player));
  return out;
}

bool LooksLikeDiscoveryQuery(const uint8_t* data, size_t size) {
  return data && size >= 4 && std::memcmp(data, kQueryMagic, 4) == 0;
}

std::optional<TDiscoveryQuery> DecodeDiscoveryQuery(const uint8_t* data, size_t size) {
  if (size != kQuerySize || !LooksLikeDiscoveryQuery(data, size) || data[4] != kDiscoveryVersion)
    return std::nullopt;
  if (std::any_of(data + 29, data + kQuerySize, [](uint8_t b) { return b != 0; }))
    return std::nullopt;
  TDiscoveryQuery query;
  std::copy(data + 5, data + 21, query.app_id.begin());
  query.token = le::GetN(data + 21, 8);
  return query;
}

std::optional<TDiscoveryAnswer> DecodeDiscoveryAnswer(const uint8_t* data, size_t size) {
  if (!data || size < kMinAnswerSize || size > kMaxAnswerSize) return std::nullopt;
  if (std::memcmp(data, kAnswerMagic, 4) != 0 || data[4] != kDiscoveryVersion) return std::nullopt;
  const uint8_t flags = data[21];
  if ((flags & ~kKnownFlags) != 0) return std::nullopt;
  size_t at = kAnswerFixedSize;
  const auto text = [&](size_t most) -> std::optional<std::string> {
    if (at >= size) return std::nullopt;
    const size_t n = data[at++];
    if (n == 0 || n > most || size - at < n) return std::nullopt;
    std::string s(reinterpret_cast<const char*>(data + at), n);
    at += n;
    return s;
  };
  auto ship = text(kMaxShipName);
  if (!ship || !std::all_of(ship->begin(), ship->end(),
                            [](char c) { return ShipByte(static_cast<unsigned char>(c)); }))
    return std::nullopt;
  auto player = text(kMaxPlayerName);
  if (!player || !ShowableText(*player) || at != size) return std::nullopt;
  TDiscoveryAnswer answer;
  answer.token = le::GetN(data + 5, 8);
  answer.instance = le::GetN(data + 13, 8);
  answer.seat_free = (flags & kDiscoverySeatFree) != 0;
  answer.password = (flags & kDiscoveryPassword) != 0;
  answer.ship = std::move(*ship);
  answer.player = std::move(*player);
  return answer;
}

std::string FitShipName(std::string_view ship) {
  std::string fit;
  for (char c : ship)
    if (ShipByte(static_cast<unsigned char>(c)) && fit.size() < kMaxShipName) fit += c;
  return fit.empty() ? "?" : fit;
}

std::string FitPlayerName(std::string_view name) {
  std::string fit;
  while (!name.empty()) {
    const size_t n = ShowableCharacter(name);
    if (n == 0) {
      name.remove_prefix(1);
      continue;
    }
    if (fit.size() + n > kMaxPlayerName) break;
    fit.append(name.substr(0, n));
    name.remove_prefix(n);
  }
  return fit.empty() ? "?" : fit;
}

}  // namespace nx
