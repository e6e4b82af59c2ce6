#include "media/session/SessionWire.h"

#include <algorithm>

namespace nx {

namespace {

class TWriter {
 public:
  explicit TWriter(TFrameType type) { bytes_.push_back(static_cast<uint8_t>(type)); }
  void U8(uint8_t v) { bytes_.push_back(v); }
  void U16(uint16_t v) {
    for (int i = 0; i < 2; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  void Raw(const uint8_t* data, size_t size) { bytes_.insert(bytes_.end(), data, data + size); }
  // Names longer than a length byte can say are cut; callers check beforehand.
  void Str(const std::string& s) {
    size_t n = std::min(s.size(), kMaxSessionName);
    U8(static_cast<uint8_t>(n));
    Raw(reinterpret_cast<const uint8_t*>(s.data()), n);
  }
  TBytes Take() { return std::move(bytes_); }

 private:
  TBytes bytes_;
};

// Reads a frame front to back; any read past the end marks it failed.
class TReader {
 public:
  TReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Ok() const { return ok_; }
  bool AtEnd() const { return pos_ == size_; }
  size_t Pos() const { return pos_; }
  uint8_t U8() {
    if (!Need(1)) return 0;
    return data_[pos_++];
  }
  uint16_t U16() {
    if (!Need(2)) return 0;
    uint16_t v = static_cast<uint16_t>(data_[pos_] | data_[pos_ + 1] << 8);
    pos_ += 2;
    return v;
  }
  uint32_t U32() {
    if (!Need(4)) return 0;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(data_[pos_++]) << (8 * i);
    return v;
  }
  std::string Str() {
    size_t n = U8();
    if (!Need(n)) return {};
    std::string s(reinterpret_cast<const char*>(data_ + pos_), n);
    pos_ += n;
    return s;
  }
  void Raw(uint8_t* out, size_t n) {
    if (!Need(n)) return;
    std::copy(data_ + pos_, data_ + pos_ + n, out);
    pos_ += n;
  }

 private:
  bool Need(size_t n) {
    if (!ok_ || size_ - pos_ < n) ok_ = false;
    return ok_;
  }
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  bool ok_ = true;
};

// A reader positioned after the type byte, when the frame is of that type.
std::optional<TReader> Open(const uint8_t* data, size_t size, TFrameType type) {
  if (FrameTypeOf(data, size) != type) return std::nullopt;
  TReader r(data, size);
  r.U8();
  return r;
}

}  // namespace

TBytes EncodeHello(const THelloFrame& f) {
  TWriter w(TFrameType::Hello);
  w.U8(static_cast<uint8_t>(f.request));
  w.U32(f.version);
  w.Raw(f.app_id.data(), f.app_id.size());
  w.Str(f.session);
  w.Str(f.player);
  return w.Take();
}

TBytes EncodeSessions(const std::vector<TSessionEntry>& sessions) {
  TWriter w(TFrameType::Sessions);
  size_t n = std::min<size_t>(sessions.size(), 255);
  w.U8(static_cast<uint8_t>(n));
  for (size_t i = 0; i < n; ++i) {
    w.Str(sessions[i].name);
    w.U8(sessions[i].players);
    w.U8(sessions[i].max_players);
  }
  return w.Take();
}

TBytes EncodeWelcome(const TWelcomeFrame& f) {
  TWriter w(TFrameType::Welcome);
  w.U32(f.your_id);
  size_t n = std::min<size_t>(f.players.size(), 255);
  w.U8(static_cast<uint8_t>(n));
  for (size_t i = 0; i < n; ++i) {
    w.U32(f.players[i].id);
    w.Str(f.players[i].name);
  }
  return w.Take();
}

TBytes EncodeRefuse(TRefuseReason reason) {
  TWriter w(TFrameType::Refuse);
  w.U8(static_cast<uint8_t>(reason));
  return w.Take();
}

TBytes EncodeAdd(const TWirePlayer& p) {
  TWriter w(TFrameType::Add);
  w.U32(p.id);
  w.Str(p.name);
  return w.Take();
}

TBytes EncodeDelete(uint32_t id) {
  TWriter w(TFrameType::Delete);
  w.U32(id);
  return w.Take();
}

TBytes EncodeMessage(uint32_t from, uint32_t to, const uint8_t* data, size_t size) {
  TWriter w(TFrameType::Message);
  w.U32(from);
  w.U32(to);
  if (size) w.Raw(data, size);
  return w.Take();
}

TBytes EncodeChallenge(const TChallengeFrame& f) {
  TWriter w(TFrameType::Challenge);
  w.Raw(f.salt.data(), f.salt.size());
  w.Raw(f.nonce.data(), f.nonce.size());
  return w.Take();
}

TBytes EncodeAnswer(const TJoinProof& proof) {
  TWriter w(TFrameType::Answer);
  w.Raw(proof.data(), proof.size());
  return w.Take();
}

TBytes EncodeElsewhere(uint16_t port) {
  TWriter w(TFrameType::Elsewhere);
  w.U16(port);
  return w.Take();
}

std::optional<TFrameType> FrameTypeOf(const uint8_t* data, size_t size) {
  if (size == 0 || data[0] < 1 || data[0] > static_cast<uint8_t>(TFrameType::Elsewhere))
    return std::nullopt;
  return static_cast<TFrameType>(data[0]);
}

std::optional<THelloFrame> DecodeHello(const uint8_t* data, size_t size) {
  auto r = Open(data, size, TFrameType::Hello);
  if (!r) return std::nullopt;
  THelloFrame f;
  uint8_t request = r->U8();
  f.version = r->U32();
  r->Raw(f.app_id.data(), f.app_id.size());
  f.session = r->Str();
  f.player = r->Str();
  if (!r->Ok() || !r->AtEnd()) return std::nullopt;
  if (request != 1 && request != 2) return std::nullopt;
  f.request = static_cast<THelloRequest>(request);
  return f;
}

std::optional<std::vector<TSessionEntry>> DecodeSessions(const uint8_t* data, size_t size) {
  auto r = Open(data, size, TFrameType::Sessions);
  if (!r) return std::nullopt;
  std::vector<TSessionEntry> out(r->U8());
  for (TSessionEntry& e : out) {
    e.name = r->Str();
    e.players = r->U8();
    e.max_players = r->U8();
  }
  if (!r->Ok() || !r->AtEnd()) return std::nullopt;
  return out;
}

std::optional<TWelcomeFrame> DecodeWelcome(const uint8_t* data, size_t size) {
  auto r = Open(data, size, TFrameType::Welcome);
  if (!r) return std::nullopt;
  TWelcomeFrame f;
  f.your_id = r->U32();
  f.players.resize(r->U8());
  for (TWirePlayer& p : f.players) {
    p.id = r->U32();
    p.name = r->Str();
  }
  if (!r->Ok() || !r->AtEnd()) return std::nullopt;
  return f;
}

std::optional<TRefuseReason> DecodeRefuse(const uint8_t* data, size_t size) {
  auto r = Open(data, size, TFrameType::Refuse);
  if (!r) return std::nullopt;
  uint8_t reason = r->U8();
  if (!r->Ok() || !r->AtEnd()) return std::nullopt;
  // An unknown reason from a newer host still means "refused".
  if (reason < 1 || reason > static_cast<uint8_t>(TRefuseReason::TooManyTries))
    reason = static_cast<uint8_t>(TRefuseReason::BadRequest);
  return static_cast<TRefuseReason>(reason);
}

std::optional<TWirePlayer> DecodeAdd(const uint8_t* data, size_t size) {
  auto r = Open(data, size, TFrameType::Add);
  if (!r) return std::nullopt;
  TWirePlayer p;
  p.id = r->U32();
  p.name = r->Str();
  if (!r->Ok() || !r->AtEnd()) return std::nullopt;
  return p;
}

std::optional<uint32_t> DecodeDelete(const uint8_t* data, size_t size) {
  auto r = Open(data, size, TFrameType::Delete);
  if (!r) return std::nullopt;
  uint32_t id = r->U32();
  if (!r->Ok() || !r->AtEnd()) return std::nullopt;
  return id;
}

std::optional<TMessageFrame> DecodeMessage(const uint8_t* data, size_t size) {
  auto r = Open(data, size, TFrameType::Message);
  if (!r) return std::nullopt;
  TMessageFrame m;
  m.from = r->U32();
  m.to = r->U32();
  if (!r->Ok()) return std::nullopt;
  m.data = data + r->Pos();
  m.size = size - r->Pos();
  if (m.size > kMaxMessageSize) return std::nullopt;
  return m;
}

std::optional<TChallengeFrame> DecodeChallenge(const uint8_t* data, size_t size) {
  auto r = Open(data, size, TFrameType::Challenge);
  if (!r) return std::nullopt;
  TChallengeFrame f;
  r->Raw(f.salt.data(), f.salt.size());
  r->Raw(f.nonce.data(), f.nonce.size());
  if (!r->Ok() || !r->AtEnd()) return std::nullopt;
  return f;
}

std::optional<TJoinProof> DecodeAnswer(const uint8_t* data, size_t size) {
  auto r = Open(data, size, TFrameType::Answer);
  if (!r) return std::nullopt;
  TJoinProof proof{};
  r->Raw(proof.data(), proof.size());
  if (!r->Ok() || !r->AtEnd()) return std::nullopt;
  return proof;
}

std::optional<uint16_t> DecodeElsewhere(const uint8_t* data, size_t size) {
  auto r = Open(data, size, TFrameType::Elsewhere);
  if (!r) return std::nullopt;
  const uint16_t port = r->U16();
  if (!r->Ok() || !r->AtEnd() || port == 0) return std::nullopt;
  return port;
}

}  // namespace nx
