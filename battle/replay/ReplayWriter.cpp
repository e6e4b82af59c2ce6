#include "battle/replay/ReplayWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "battle/replay/ReplayError.h"

namespace nx {

using namespace replay;

namespace {
// Written out early when a second of ticks holds this much (a flood of messages).
constexpr size_t kFlushBytes = 64u << 10;
}  // namespace

TReplayWriter::TReplayWriter(const std::filesystem::path& path, const TReplayHeader& header)
    : path_(path), rate_(header.StartRate), slots_(header.Slots) {
  const std::vector<uint8_t> head = EncodeHeader(header);
  fd_ = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd_ < 0)
    throw EReplayError("cannot create the replay " + path.string() + ": " + std::strerror(errno));
  out_.Raw(head.data(), head.size());
  Flush();
  if (!Recording()) {
    unlink(path.c_str());  // no half-written header is left behind
    throw EReplayError(error_);
  }
  openTickStart_ = out_.Size();
}

TReplayWriter::~TReplayWriter() {
  if (!Recording()) return;
  // The open tick never reached its end; the closed ones go out.
  out_.Bytes().resize(openTickStart_);
  WriteClosings();
  Flush();
  if (fd_ >= 0) close(fd_);
}

void TReplayWriter::Fail(const std::string& why) {
  if (error_.empty()) error_ = "replay " + path_.string() + ": " + why;
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  out_.Bytes().clear();
}

void TReplayWriter::Flush() {
  const std::vector<uint8_t>& bytes = out_.Bytes();
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Fail(std::string("cannot write: ") + std::strerror(n < 0 ? errno : EIO));
    done += static_cast<size_t>(n);
  }
  written_ += bytes.size();
  out_.Bytes().clear();
  openTickStart_ = 0;
  ticksSinceFlush_ = 0;
}

void TReplayWriter::WriteClosings() {
  while (closings_ > 0) {
    const int64_t run = std::min<int64_t>(closings_, 128);
    if (closings_ > 128) {
      out_.U8(kTagNextLong);
      out_.Varint(static_cast<uint64_t>(closings_));
      closings_ = 0;
    } else {
      out_.U8(static_cast<uint8_t>(kTagNextShort + (run - 1)));
      closings_ -= run;
    }
  }
}

void TReplayWriter::BeginEvent() {
  if (closings_ > 0) {
    WriteClosings();
    openTickStart_ = out_.Size();
  }
}

void TReplayWriter::Message(const uint8_t* data, size_t size, bool fromHost) {
  if (!Recording() || !data || size < kMinMessageSize) return;
  const uint32_t kind = uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 |
                        uint32_t(data[3]) << 24;
  if (kind >= uint32_t(kMessageKinds)) return;
  size = std::min(size, kMaxMessageSize);
  BeginEvent();
  const uint8_t flags = fromHost ? kMessageFromHost : 0;
  auto& last = last_[kind];
  if (lastSize_[kind] == size && std::equal(data, data + size, last.begin())) {
    out_.U8(kTagMessageAgain);
    out_.U8(flags);
    out_.U8(static_cast<uint8_t>(kind));
    return;
  }
  out_.U8(kTagMessage);
  out_.U8(flags);
  out_.Varint(size);
  out_.Raw(data, size);
  std::copy(data, data + size, last.begin());
  lastSize_[kind] = static_cast<uint8_t>(size);
}

void TReplayWriter::WindowKey(int virtualKey, uint8_t modifiers) {
  if (virtualKey < 0 || virtualKey >= kKeyCodes || modifiers > (kModShift | kModCtrl | kModAlt))
    throw std::invalid_argument("replay: window key or modifiers out of range");
  if (!Recording()) return;
  BeginEvent();
  out_.U8(kTagWindowKey);
  out_.U8(static_cast<uint8_t>(virtualKey));
  out_.U8(modifiers);
}

void TReplayWriter::Session(TSessionEvent event) {
  if (!Recording()) return;
  BeginEvent();
  out_.U8(kTagSession);
  out_.U8(static_cast<uint8_t>(event));
}

void TReplayWriter::SceneReset() {
  if (!Recording()) return;
  BeginEvent();
  out_.U8(kTagSceneReset);
}

void TReplayWriter::MatchSetUp() {
  if (!Recording()) return;
  BeginEvent();
  out_.U8(kTagMatchSetUp);
}

void TReplayWriter::Rate(int32_t framesPerSecond) {
  if (framesPerSecond < 1 || framesPerSecond > kMaxRate)
    throw std::invalid_argument("replay: frame rate out of range");
  if (framesPerSecond == rate_) return;
  rate_ = framesPerSecond;
  if (!Recording()) return;
  BeginEvent();
  out_.U8(kTagRate);
  out_.Varint(static_cast<uint64_t>(framesPerSecond));
}

void TReplayWriter::Skipped() {
  if (!Recording()) return;
  BeginEvent();
  out_.U8(kTagSkipped);
}

void TReplayWriter::Keys(int slot, const TKeySet& held) {
  if (slot < 0 || slot >= kSlots || !(slots_ & (1u << slot)))
    throw std::invalid_argument("replay: input slot not in the header");
  TKeySet& last = keys_[slot];
  if (held == last) return;  // the common case: a bit-set comparison, nothing written
  const TKeySet toggled = held ^ last;
  last = held;
  if (!Recording()) return;
  BeginEvent();
  out_.U8(kTagKeys);
  out_.U8(static_cast<uint8_t>(slot));
  out_.Varint(toggled.count());
  for (int code = 0; code < kKeyCodes; ++code)
    if (toggled[code]) out_.U8(static_cast<uint8_t>(code));
}

void TReplayWriter::Second(int32_t second) {
  if (second < 0 || second > kMaxSecond)
    throw std::invalid_argument("replay: wall-clock second out of range");
  if (!Recording()) return;
  BeginEvent();
  out_.U8(kTagSecond);
  out_.U8(static_cast<uint8_t>(second));
}

void TReplayWriter::Checksum(uint64_t value) {
  if (!Recording()) return;
  BeginEvent();
  out_.U8(kTagChecksum);
  out_.U64(value);
}

void TReplayWriter::EndTick() {
  if (!Recording()) return;
  if (ticks_ >= kMaxTicks) return Fail("the battle is longer than a replay holds");
  ++ticks_;
  ++closings_;
  if (++ticksSinceFlush_ >= rate_ || out_.Size() >= kFlushBytes) {
    WriteClosings();
    Flush();
  }
  openTickStart_ = out_.Size();
}

void TReplayWriter::Finish(TReplayOutcome outcome) {
  if (!Recording()) return;
  out_.Bytes().resize(openTickStart_);
  WriteClosings();
  out_.U8(kTagEnd);
  out_.U64(static_cast<uint64_t>(ticks_));
  out_.U8(static_cast<uint8_t>(outcome));
  out_.Raw(reinterpret_cast<const uint8_t*>("\0\0\0"), 3);
  out_.Raw(reinterpret_cast<const uint8_t*>(kTrailerMagic), sizeof kTrailerMagic);
  Flush();
  if (!Recording()) return;
  finished_ = true;
  if (close(fd_) != 0) error_ = "replay " + path_.string() + ": " + std::strerror(errno);
  fd_ = -1;
}

}  // namespace nx
