#include "battle/shell/ReplayRecorder.h"

#include <ctime>
#include <stdexcept>

#include "battle/boats/Submarine.h"
#include "battle/environment/SeaBottom.h"
#include "battle/net/NetGame.h"
#include "battle/replay/ContentHash.h"
#include "battle/replay/ReplayError.h"
#include "battle/replay/ReplayFolder.h"
#include "battle/replay/ReplaySettings.h"
#include "battle/shell/MainForm.h"
#include "battle/shell/ReplayChecksum.h"
#include "common/files/FileLookup.h"
#include "common/settings/RegUty.h"

namespace fs = std::filesystem;

TReplayRecorder::TReplayRecorder(TMainForm& form, TTarget target)
    : form_(form), target_(std::move(target)) {
  form_.SetReplayTap(this);
  NetGame().Received = [this](const uint8_t* data, size_t size, bool fromHost) {
    Message(data, size, fromHost);
  };
}

TReplayRecorder::~TReplayRecorder() {
  if (form_.ReplayTap() == this) form_.SetReplayTap(nullptr);
  NetGame().Received = nullptr;
}

std::string TReplayRecorder::Error() const {
  if (!error_.empty()) return error_;
  return writer_ ? writer_->Error() : std::string();
}

nx::TReplayHeader TReplayRecorder::Header(TMainForm& form) const {
  TSeaBottom& sea = *form.Sea();
  nx::TReplayHeader header;
  header.StartTime = static_cast<int64_t>(std::time(nullptr));
  header.Program = target_.Program;
  header.RunMode = static_cast<uint8_t>(RunModeNumber(form.RunMode));
  header.StageNumber = form.StageNumber;
  header.Seed = form.Seed();
  header.StartFrame = sea.FrameCounter;
  header.StartRate = sea.FramesPerSecond;
  header.TickIntervalMs = RegUty().ReadBoolOr("cb_slowFrame", false) ? 71 : 50;
  header.Slots = 1;  // slot 0: this machine's key record
  header.Settings = nx::ReadMatchSettings(RegUty());
  header.Options = nx::ReadOutcomeOptions(RegUty());
  for (nx::TReplayValue& option : header.Options)
    if (nx::replay::SameNoCase(option.Name, nx::kEndOfMatchOption))
      option.Number = form.EndOfMatchRules ? 1 : 0;

  // The files the battle's course depends on: both ships with their models, the stage
  // map with its height bitmap, the weapons' and the explosion's meshes (their sizes
  // are the objects' reach).
  for (const TSubmarine* boat : {form.OwnBoat, form.EnemyBoat}) {
    if (!boat) continue;
    if (!boat->DataFile.empty()) header.Files.push_back(nx::HashDataFile(boat->DataFile));
    if (boat->Loaded && !boat->MeshFile.empty())
      header.Files.push_back(nx::HashDataFile(boat->MeshFile));
  }
  std::string stage;
  try {
    stage = RegUty().ReadString("StageNo");
  } catch (const std::exception&) {
  }
  // As the sea finds them: the map in the data folder (a path of its own when it is
  // one), the height bitmap beside it when the map names a terrain.
  const fs::path map = sea.DataFolder / (stage + ".Map");
  header.Files.push_back(nx::HashDataFile(map));
  if (sea.TerrainFrame) {
    fs::path bitmap = nx::FindFileNoCase(map);
    bitmap.replace_extension(".bmp");
    header.Files.push_back(nx::HashDataFile(bitmap));
  }
  const bool textured = sea.TexturesOn;
  for (const char* mesh : {"Gyorai.x", "Jammer.x", "LightningArrow.x"})
    header.Files.push_back(
        nx::HashDataFile(sea.DataFolder / ((textured ? "T" : "") + std::string(mesh))));
  header.Files.push_back(nx::HashDataFile(sea.DataFolder / "Bom.x"));
  return header;
}

void TReplayRecorder::SceneSetUp(TMainForm&) {
  if (Recording()) writer_->SceneReset();
}

void TReplayRecorder::MatchSetUp(TMainForm& form) {
  if (writer_) {
    if (Recording()) writer_->MatchSetUp();
    return;
  }
  if (!error_.empty() || !form.Sea()) return;
  try {
    const nx::TReplayHeader header = Header(form);
    if (!target_.File.empty()) {
      writer_ = std::make_unique<nx::TReplayWriter>(target_.File, header);
    } else {
      writer_ = nx::CreateReplay(target_.Folder, header);
      nx::PruneReplays(writer_->Path().parent_path(), target_.Keep, writer_->Path());
    }
    form.Trace("replay recording " + writer_->Path().string());
  } catch (const std::exception& error) {
    error_ = error.what();
    form.Trace("replay not recorded: " + error_);
  }
}

void TReplayRecorder::FrameNotDrawn(TMainForm&) {
  if (!Recording()) return;
  writer_->Skipped();
  writer_->EndTick();
}

void TReplayRecorder::TickDone(TMainForm& form) {
  if (!Recording()) return;
  if (writer_->Ticks() % kChecksumTicks == kChecksumTicks - 1 || form.MatchEnded())
    writer_->Checksum(ReplayWorldChecksum(form));
  writer_->EndTick();
}

void TReplayRecorder::Closing(TMainForm& form, int won) {
  if (won == 1)
    Finish(nx::TReplayOutcome::Won);
  else if (form.Outcome.LoseFrames > 0)
    Finish(nx::TReplayOutcome::Lost);
  else
    Finish(nx::TReplayOutcome::Unfinished);
}

void TReplayRecorder::Finish(nx::TReplayOutcome outcome) {
  if (!Recording()) return;
  writer_->Finish(outcome);
  form_.Trace("replay finished " + writer_->Path().string() + " ticks " +
              std::to_string(writer_->Ticks()) + " bytes " +
              std::to_string(writer_->BytesWritten()));
}

void TReplayRecorder::Stop(const std::string& why) {
  // No replay can hold this tick: the recording ends here (what came before stays).
  error_ = "replay stopped at " + why;
  form_.Trace(error_);
  writer_.reset();
}

void TReplayRecorder::Message(const uint8_t* data, size_t size, bool fromHost) {
  if (Recording()) writer_->Message(data, size, fromHost);
}

void TReplayRecorder::WindowKey(int virtualKey, TKeyModifiers modifiers) {
  if (!Recording() || virtualKey < 0 || virtualKey >= nx::replay::kKeyCodes) return;
  writer_->WindowKey(virtualKey, static_cast<uint8_t>((modifiers.Shift ? nx::kModShift : 0) |
                                                      (modifiers.Ctrl ? nx::kModCtrl : 0) |
                                                      (modifiers.Alt ? nx::kModAlt : 0)));
}

void TReplayRecorder::Session(nx::TSessionEvent event) {
  if (Recording()) writer_->Session(event);
}

void TReplayRecorder::Rate(int32_t framesPerSecond) {
  if (!Recording()) return;
  if (framesPerSecond < 1 || framesPerSecond > nx::replay::kMaxRate)
    return Stop("a frame rate of " + std::to_string(framesPerSecond));
  writer_->Rate(framesPerSecond);
}

void TReplayRecorder::Keys(const TKeyState& keys) {
  if (Recording()) writer_->Keys(0, keys.Bits());
}

void TReplayRecorder::Second(int32_t second) {
  if (!Recording()) return;
  if (second < 0 || second > nx::replay::kMaxSecond)
    return Stop("a clock second of " + std::to_string(second));
  writer_->Second(second);
}
