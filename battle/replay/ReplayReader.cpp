#include "battle/replay/ReplayReader.h"

#include <cstdio>
#include <cstring>

#include "battle/replay/ByteSource.h"
#include "battle/replay/ReplayError.h"
#include "battle/replay/ReplayFile.h"

namespace nx {

using namespace replay;

TReplayReader TReplayReader::Open(const std::filesystem::path& path, TReplayReadOptions options) {
  const std::string name = Printable(path.string());
  std::vector<uint8_t> bytes;
  try {
    bytes = ReadReplayFile(path);
  } catch (const EReplayError& error) {
    throw EReplayError("replay " + name + ": " + error.what());
  }
  return FromBytes(std::move(bytes), name, options);
}

TReplayReader TReplayReader::FromBytes(std::vector<uint8_t> bytes, const std::string& name,
                                       TReplayReadOptions options) {
  return TReplayReader(std::move(bytes), name, options);
}

TReplayReader::TReplayReader(std::vector<uint8_t> bytes, std::string name,
                             TReplayReadOptions options)
    : bytes_(std::move(bytes)), name_(std::move(name)), options_(options) {
  if (bytes_.size() > kMaxFileSize)
    throw EReplayError("replay " + name_ + ": larger than a replay may be");
  try {
    header_ = DecodeHeader(bytes_.data(), bytes_.size(), bodyStart_);
  } catch (const EReplayError& error) {
    throw EReplayError("replay " + name_ + ": " + error.what());
  }
  Check();
}

void TReplayReader::Rewind() {
  at_ = bodyStart_;
  tick_ = 0;
  emptyRun_ = 0;
  ended_ = false;
  rate_ = header_.StartRate;
  keys_ = {};
  lastSize_ = {};
}

// One pass over the whole body: every record checked, the ticks counted and the
// checksums gathered. A cut-short file, when accepted, ends at its last whole tick.
void TReplayReader::Check() {
  Rewind();
  ticks_ = kMaxTicks;  // Next is bounded by the count found here
  TTickInput tick;
  int64_t counted = 0;
  try {
    while (Decode(tick)) {
      if (tick.Checksum) checksums_.push_back({tick.Tick, *tick.Checksum});
      ++counted;
    }
  } catch (const EReplayError& error) {
    std::string what = "tick " + std::to_string(tick_) + ": " + error.what();
    if (!options_.AcceptCutShort) throw EReplayError("replay " + name_ + ": " + what);
    cutReason_ = std::move(what);
  }
  ticks_ = counted;
  Rewind();
}

bool TReplayReader::Next(TTickInput& tick) {
  if (tick_ >= ticks_) return false;
  return Decode(tick);
}

bool TReplayReader::Decode(TTickInput& t) {
  t.Events.clear();
  t.Seconds.clear();
  t.Checksum.reset();
  t.Skipped = false;
  const auto handOut = [&] {
    t.Tick = tick_++;
    t.Rate = rate_;
    t.Keys = keys_;
    return true;
  };
  if (emptyRun_ > 0) {
    --emptyRun_;
    return handOut();
  }
  if (ended_) return false;

  TByteSource in(bytes_.data() + at_, bytes_.size() - at_, at_);
  bool rateSeen = false;
  bool records = false;  // the open tick has records
  std::array<bool, kSlots> keysSeen{};
  const auto once = [&](bool& seen, const char* what) {
    if (seen) in.Fail(std::string("a second ") + what + " in one tick");
    seen = true;
  };
  const auto addEvent = [&]() -> TReplayEvent& {
    if (t.Events.size() >= kMaxEventsPerTick)
      in.Fail("more than " + std::to_string(kMaxEventsPerTick) + " events in one tick");
    return t.Events.emplace_back();
  };
  const auto messageFlags = [&] {
    const uint8_t flags = in.U8("a message's flags");
    if (flags & ~kMessageFromHost) in.Fail("a message has unknown flags");
    return (flags & kMessageFromHost) != 0;
  };

  for (;;) {
    if (in.AtEnd()) in.Fail("the file ends without its end record (cut short)");
    const uint8_t tag = in.U8("a record");
    if (tag >= kTagNextShort || tag == kTagNextLong) {
      const uint64_t run = tag >= kTagNextShort
                               ? uint64_t(tag - kTagNextShort) + 1
                               : in.Varint("a run of ticks", 1, static_cast<uint64_t>(kMaxTicks));
      if (static_cast<uint64_t>(tick_) + run > static_cast<uint64_t>(kMaxTicks))
        in.Fail("the replay holds more than " + std::to_string(kMaxTicks) + " ticks");
      emptyRun_ = static_cast<int64_t>(run) - 1;
      at_ += in.Position();
      return handOut();
    }
    switch (tag) {
      case kTagKeys: {
        const uint8_t slot = in.U8("a key record's slot");
        if (slot >= kSlots || !(header_.Slots & (1u << slot)))
          in.Fail("a key record for input slot " + std::to_string(slot) +
                  ", which the header does not name");
        once(keysSeen[slot], "key record for one slot");
        const uint64_t count = in.Varint("a key record's count", 1, kKeyCodes);
        const uint8_t* codes = in.Raw("a key record's codes", static_cast<size_t>(count));
        for (uint64_t i = 0; i < count; ++i) {
          if (i > 0 && codes[i] <= codes[i - 1]) in.Fail("a key record's codes are not ascending");
          keys_[slot].flip(codes[i]);
        }
        break;
      }
      case kTagRate:
        once(rateSeen, "frame rate");
        rate_ = static_cast<int32_t>(in.Varint("a frame rate", 1, kMaxRate));
        break;
      case kTagSkipped:
        once(t.Skipped, "skipped mark");
        break;
      case kTagSecond: {
        if (t.Seconds.size() >= kMaxSecondsPerTick) in.Fail("too many clock reads in one tick");
        const uint8_t second = in.U8("a clock read");
        if (second > kMaxSecond) in.Fail("a clock read of second " + std::to_string(second));
        t.Seconds.push_back(second);
        break;
      }
      case kTagMessage: {
        TReplayEvent& event = addEvent();
        event.Kind = TReplayEvent::TKind::Message;
        event.FromHost = messageFlags();
        const auto size =
            static_cast<size_t>(in.Varint("a message's size", kMinMessageSize, kMaxMessageSize));
        const uint8_t* bytes = in.Raw("a message", size);
        if (bytes[1] != 0 || bytes[2] != 0 || bytes[3] != 0 || bytes[0] >= kMessageKinds)
          in.Fail("a message of a kind the battle does not read");
        event.Size = static_cast<uint8_t>(size);
        std::memcpy(event.Bytes.data(), bytes, size);
        std::memcpy(last_[bytes[0]].data(), bytes, size);
        lastSize_[bytes[0]] = event.Size;
        break;
      }
      case kTagMessageAgain: {
        TReplayEvent& event = addEvent();
        event.Kind = TReplayEvent::TKind::Message;
        event.FromHost = messageFlags();
        const uint8_t kind = in.U8("a repeated message's kind");
        if (kind >= kMessageKinds || lastSize_[kind] == 0)
          in.Fail("a repeated message of kind " + std::to_string(kind) + " with none before it");
        event.Size = lastSize_[kind];
        event.Bytes = last_[kind];
        break;
      }
      case kTagWindowKey: {
        TReplayEvent& event = addEvent();
        event.Kind = TReplayEvent::TKind::WindowKey;
        event.Key = in.U8("a window key");
        event.Modifiers = in.U8("a window key's modifiers");
        if (event.Modifiers & ~(kModShift | kModCtrl | kModAlt))
          in.Fail("a window key with unknown modifiers");
        break;
      }
      case kTagSession: {
        TReplayEvent& event = addEvent();
        event.Kind = TReplayEvent::TKind::Session;
        const uint8_t what = in.U8("a session event");
        if (what < uint8_t(TSessionEvent::PeerLeft) || what > uint8_t(TSessionEvent::SessionLost))
          in.Fail("an unknown session event " + std::to_string(what));
        event.Session = static_cast<TSessionEvent>(what);
        break;
      }
      case kTagSceneReset:
        addEvent().Kind = TReplayEvent::TKind::SceneReset;
        break;
      case kTagMatchSetUp:
        addEvent().Kind = TReplayEvent::TKind::MatchSetUp;
        break;
      case kTagChecksum:
        if (t.Checksum) in.Fail("a second checksum in one tick");
        t.Checksum = in.U64("a checksum");
        break;
      case kTagEnd: {
        if (records) in.Fail("records after the last tick");
        const uint64_t ticks = in.U64("the trailer's tick count");
        if (ticks != static_cast<uint64_t>(tick_))
          in.Fail("the trailer counts " + std::to_string(ticks) + " ticks, the body holds " +
                  std::to_string(tick_));
        const uint8_t outcome = in.U8("the outcome");
        if (outcome > uint8_t(TReplayOutcome::Lost))
          in.Fail("an unknown outcome " + std::to_string(outcome));
        const uint8_t* zeros = in.Raw("the trailer", 3);
        const uint8_t* magic = in.Raw("the trailer's mark", sizeof kTrailerMagic);
        if (zeros[0] || zeros[1] || zeros[2] ||
            std::memcmp(magic, kTrailerMagic, sizeof kTrailerMagic) != 0)
          in.Fail("the trailer is damaged");
        if (!in.AtEnd())
          in.Fail(std::to_string(in.Remaining()) + " bytes after the end of the replay");
        outcome_ = static_cast<TReplayOutcome>(outcome);
        ended_ = true;
        at_ += in.Position();
        return false;
      }
      default: {
        char text[8];
        std::snprintf(text, sizeof text, "0x%02x", tag);
        in.Fail(std::string("an unknown record ") + text);
      }
    }
    records = true;
  }
}

}  // namespace nx
