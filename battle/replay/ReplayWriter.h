#pragma once
// Records a battle into a replay file while it runs: the header first, then each
// tick's inputs as compact records (changes, not states: a tick in which nothing
// changed costs nothing but its share of a one-byte run), and at the end a trailer
// with the length and the outcome.
//
// The battle calls, for each frame:
//   between frames, as they happen: Message (every received battle message),
//     WindowKey, Session, SceneReset, MatchSetUp;
//   in the frame: Rate (R of this frame), Skipped (when it cannot draw), Keys (each
//     input slot's record, where the rules read keys), Second (each read of the wall
//     clock's second), Checksum (after the world update, when one is taken);
//   at its end: EndTick.
// and Finish when the battle ends. The file is written out at least once a second of
// ticks, so a crash loses at most the last second.
//
// A failure to write (disk full, a removed folder) never disturbs the battle: the
// writer stops, Ok() turns false and Error() says why. Calls outside the contract
// (a slot or a second out of range) throw std::invalid_argument.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "battle/replay/ByteSink.h"
#include "battle/replay/ReplayHeader.h"
#include "battle/replay/TickInput.h"

namespace nx {

class TReplayWriter {
 public:
  // Creates the file (never replacing one; mode 0600) and writes the header.
  // Throws EReplayError when the file cannot be created or the header is invalid.
  TReplayWriter(const std::filesystem::path& path, const TReplayHeader& header);
  // Without Finish, writes out the ticks recorded so far (a file without a trailer,
  // read as cut short).
  ~TReplayWriter();
  TReplayWriter(const TReplayWriter&) = delete;
  TReplayWriter& operator=(const TReplayWriter&) = delete;

  // --- between frames
  // A received message, as the network game's Receive got it. Messages the battle
  // ignores (shorter than a kind, kinds other than 0 to 4) are not recorded.
  void Message(const uint8_t* data, size_t size, bool fromHost);
  void WindowKey(int virtualKey, uint8_t modifiers);
  void Session(TSessionEvent event);
  void SceneReset();
  void MatchSetUp();

  // --- in the frame
  void Rate(int32_t framesPerSecond);  // recorded only when it changes
  void Skipped();
  void Keys(int slot, const TKeySet& held);  // recorded only when it changes
  void Second(int32_t second);               // 0 to 60
  void Checksum(uint64_t value);
  void EndTick();

  // Closes the recording with its outcome. Events after the last EndTick (no frame
  // followed them) are left out.
  void Finish(TReplayOutcome outcome);

  bool Ok() const { return fd_ >= 0 || (finished_ && error_.empty()); }
  const std::string& Error() const { return error_; }
  int64_t Ticks() const { return ticks_; }
  uint64_t BytesWritten() const { return written_; }
  const std::filesystem::path& Path() const { return path_; }

 private:
  bool Recording() const { return fd_ >= 0; }
  void BeginEvent();  // writes out the closings of earlier ticks
  void WriteClosings();
  void Flush();
  void Fail(const std::string& why);

  std::filesystem::path path_;
  int fd_ = -1;
  replay::TByteSink out_;
  size_t openTickStart_ = 0;  // where the open tick's records start in out_
  int64_t closings_ = 0;      // closed ticks not yet in out_
  int64_t ticks_ = 0;
  int64_t ticksSinceFlush_ = 0;
  int32_t rate_;
  bool rateSeen_ = false;
  uint8_t slots_;
  std::array<TKeySet, replay::kSlots> keys_{};
  // The last message of each kind, so a repeated one costs two bytes.
  std::array<std::array<uint8_t, replay::kMaxMessageSize>, replay::kMessageKinds> last_{};
  std::array<uint8_t, replay::kMessageKinds> lastSize_{};
  uint64_t written_ = 0;
  bool finished_ = false;
  std::string error_;
};

}  // namespace nx
