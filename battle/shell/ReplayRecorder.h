#pragma once
// TReplayRecorder: records the battle window's battle into a replay while it runs (an
// addition beyond the rules: "ReplayRecord", the last "ReplayKeep" kept). From the match
// set-up on it writes each tick's inputs as the window hears them: the between-frame
// events and, in the tick, the rate, the key record as the world got it and every read
// of the wall clock's second (IReplayTap), a frame that could not draw, a scene set up
// again and the match set-up after it (the addition's points); a world checksum every
// 20 ticks and at the tick the match ends; at the close, the outcome. A failure to
// write stops the recording, never the battle.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "battle/replay/ReplayWriter.h"
#include "battle/shell/FrameAddition.h"
#include "battle/shell/ReplayTap.h"

class TMainForm;

class TReplayRecorder : public IFrameAddition, public IReplayTap {
 public:
  struct TTarget {
    // The user's replay folder: a file named by the folder's rules, the oldest
    // beyond Keep deleted...
    std::filesystem::path Folder;
    int Keep = 50;
    // ...or exactly this file, which must not exist (the headless tool's "--record").
    std::filesystem::path File;
    std::string Program = "Abyssrun";
  };

  static constexpr int64_t kChecksumTicks = 20;  // a checksum after every 20th tick

  // Listens to the window (its tap and the network game's received messages).
  TReplayRecorder(TMainForm& form, TTarget target);
  ~TReplayRecorder() override;

  void SceneSetUp(TMainForm& form) override;
  void MatchSetUp(TMainForm& form) override;
  void FrameNotDrawn(TMainForm& form) override;
  void TickDone(TMainForm& form) override;
  void Closing(TMainForm& form, int won) override;

  void Message(const uint8_t* data, size_t size, bool fromHost) override;
  void WindowKey(int virtualKey, TKeyModifiers modifiers) override;
  void Session(nx::TSessionEvent event) override;
  void Rate(int32_t framesPerSecond) override;
  void Keys(const TKeyState& keys) override;
  void Second(int32_t second) override;

  // Closes the recording with this outcome (the headless tool's battles end so).
  void Finish(nx::TReplayOutcome outcome);
  // The recording, once it began (null before the match set-up or when it could not).
  const nx::TReplayWriter* Writer() const { return writer_.get(); }
  // Why nothing is recorded (any more); empty while all is well.
  std::string Error() const;

 private:
  nx::TReplayHeader Header(TMainForm& form) const;
  bool Recording() const { return writer_ && writer_->Ok(); }
  void Stop(const std::string& why);

  TMainForm& form_;
  TTarget target_;
  std::unique_ptr<nx::TReplayWriter> writer_;
  std::string error_;
};
