#pragma once
// TReplayedBattle: a recorded battle played again by the battle window. Opening it
// reads and checks the file, prepares the data files it needs (TReplayData: refused
// when one differs from the recorded one) and gives the program's settings accessor a
// store of its own holding the recorded match, so the window sets the battle up as it
// was. From then on each tick's between-frame events are applied as the window applied
// them (messages, window keys, session events, a scene set up again, the match set up
// again) and the tick runs on the recorded inputs; at each tick the recording took a
// checksum the re-simulation takes its own and compares.
//
// In the battle window it paces itself frame by frame (pause, 1/4x to 8x, jumps of any
// length, which re-simulate from the start without drawing); the headless tool steps
// it as fast as it can.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/replay/RecordedSeconds.h"
#include "battle/replay/ReplayData.h"
#include "battle/replay/ReplayReader.h"
#include "battle/replay/ReplayVerifier.h"
#include "battle/shell/ReplayNetwork.h"
#include "common/settings/RegUty.h"

class TMainForm;

class TReplayedBattle {
 public:
  struct TOpenOptions {
    // Where the data files are installed; empty: the viewer's data folder (the settings
    // store's "DataPath"), else "ssx" beside the program.
    std::filesystem::path Installed;
    // The viewer's own settings (language, aids, display) join the recorded match.
    bool ViewerSettings = true;
  };

  // Throws EReplayError naming the replay and what is wrong (the file, a data file).
  static std::unique_ptr<TReplayedBattle> Open(const std::filesystem::path& file,
                                               const TOpenOptions& options);
  // Gives the settings accessor back the store it had.
  ~TReplayedBattle();
  TReplayedBattle(const TReplayedBattle&) = delete;
  TReplayedBattle& operator=(const TReplayedBattle&) = delete;

  const nx::TReplayHeader& Header() const { return reader_.Header(); }
  const std::filesystem::path& File() const { return file_; }
  const std::filesystem::path& DataFolder() const { return data_->Folder(); }
  TReplayNetwork& Network() { return network_; }
  bool CutShort() const { return reader_.CutShort(); }
  const std::string& CutReason() const { return reader_.CutReason(); }

  // --- the re-simulation
  bool Begun() const { return begun_; }
  // After the scene set-up: the match set up at the recorded battle clock.
  void Begin(TMainForm& form);
  // The next tick: its events, the tick itself (with its picture or not), its checksum.
  // False when there is none.
  bool Step(TMainForm& form, bool picture);
  int64_t TicksRun() const { return ticksRun_; }
  int64_t TickCount() const { return reader_.TickCount(); }
  bool AtEnd() const { return ticksRun_ >= reader_.TickCount(); }
  // Runs without drawing until `ticks` ticks have run, from the start when they lie behind.
  void RunTo(TMainForm& form, int64_t ticks);
  // The window's clock during a tick: the recorded reads of the second.
  int32_t ReadSecond() { return seconds_.Read(); }
  // What the comparison found so far (Finish for the verdict).
  const nx::TReplayVerifier& Verifier() const { return verifier_; }
  nx::TVerifyResult Result() const { return verifier_.Finish(ticksRun_); }
  // Told after every start from the beginning (a jump back), so a viewer can show the
  // battle as it chose again.
  std::function<void(TMainForm&)> Restarted;

  // --- pacing in the battle window
  // Quarter ticks a frame at each speed: 1/4x, 1/2x, 1x, 2x, 4x, 8x.
  static constexpr std::array<int, 6> kSpeeds{1, 2, 4, 8, 16, 32};
  static constexpr int kNormalSpeed = 2;
  // Scene and match set-ups a replay may ask for (each costs a stage's or the ships'
  // loading; a battle has one of each, and two more for each display set up again).
  static constexpr int kMaxSetUps = 64;
  int Speed = kNormalSpeed;  // index into kSpeeds
  bool Paused = false;
  // One frame of the window: the ticks due at this speed (the last with its picture),
  // or the picture alone.
  void Frame(TMainForm& form);
  // Moves by `seconds` of the recording (negative: back), never past its ends.
  void Jump(TMainForm& form, int64_t seconds);
  // The length of a second of the recording, in ticks.
  int64_t TicksPerSecond() const;

 private:
  TReplayedBattle(const std::filesystem::path& file, nx::TReplayReader reader,
                  std::unique_ptr<nx::TReplayData> data);
  // Gives the settings accessor the replay's own store (the viewer's values beside).
  void UseOwnStore(const std::vector<TRegUty::Value>& viewer, const std::string& name);
  void Apply(TMainForm& form, const nx::TReplayEvent& event);
  void Restart(TMainForm& form);

  std::filesystem::path file_;
  nx::TReplayReader reader_;
  std::unique_ptr<nx::TReplayData> data_;
  std::unique_ptr<TRegUty> viewerStore_;  // the accessor's store before the replay's
  std::string settingsVariable_;          // $NAUTILEX_SETTINGS before the replay's
  bool hadSettingsVariable_ = false;
  TReplayNetwork network_;
  nx::TReplayVerifier verifier_;
  nx::TRecordedSeconds seconds_;
  nx::TTickInput tick_;
  int64_t ticksRun_ = 0;
  int quarters_ = 0;  // quarter ticks owed by the pace
  int setUps_ = 0;    // scene and match set-ups the replay asked for
  bool begun_ = false;
};
