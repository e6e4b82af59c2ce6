#include "battle/shell/ReplayedBattle.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "battle/environment/SeaBottom.h"
#include "battle/replay/ReplayError.h"
#include "battle/replay/ReplaySettings.h"
#include "battle/shell/MainForm.h"
#include "battle/shell/ReplayChecksum.h"
#include "common/settings/Additions.h"
#include "common/settings/RegUty.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSettingsVariable = "NAUTILEX_SETTINGS";

// The folder of the running program ("ssx" lies beside it as the game ships).
fs::path ProgramFolder() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::current_path(error) : self.parent_path();
}

std::string SlashPath(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

// A value the replay gives, not the viewer: the match, and recording itself.
bool RecordedOrRecording(const std::string& name) {
  for (std::string_view match : nx::MatchSettingNames())
    if (nx::replay::SameNoCase(name, match)) return true;
  return nx::replay::SameNoCase(name, additions::kReplayRecord) ||
         nx::replay::SameNoCase(name, additions::kReplayKeep);
}

void CopyValue(TRegUty& store, const TRegUty::Value& value) {
  if (value.type == TRegUty::ValueType::DWord)
    store.WriteInteger(value.name, static_cast<int32_t>(value.number));
  else
    store.WriteString(value.name, value.text);
}

}  // namespace

TReplayedBattle::TReplayedBattle(const fs::path& file, nx::TReplayReader reader,
                                 std::unique_ptr<nx::TReplayData> data)
    : file_(file),
      reader_(std::move(reader)),
      data_(std::move(data)),
      verifier_(reader_.Checksums()) {}

std::unique_ptr<TReplayedBattle> TReplayedBattle::Open(const fs::path& file,
                                                       const TOpenOptions& options) {
  nx::TReplayReadOptions reading;
  reading.AcceptCutShort = true;  // a battle program that ended abruptly left its ticks
  nx::TReplayReader reader = nx::TReplayReader::Open(file, reading);
  const std::string name = "replay " + nx::replay::Printable(file.string());
  const uint8_t runMode = reader.Header().RunMode;
  if (runMode < 1 || runMode > 4)
    throw nx::EReplayError(name + ": run mode " + std::to_string(runMode) + " plays no battle");
  if (!(reader.Header().Slots & 1))
    throw nx::EReplayError(name + ": no keys of this machine's player");

  // The viewer's own values, read before the accessor is given the replay's store.
  std::vector<TRegUty::Value> viewer;
  fs::path installed = options.Installed;
  if (options.ViewerSettings) {
    viewer = RegUty().List();
    if (installed.empty()) {
      try {
        installed = SlashPath(RegUty().ReadString("DataPath"));
      } catch (const std::exception&) {
        // no data folder of the viewer's
      }
    }
  }
  if (installed.empty()) installed = ProgramFolder() / "ssx";

  auto data = std::make_unique<nx::TReplayData>(reader.Header(), installed);
  if (auto fault = data->Check(reader.Header())) throw nx::EReplayError(name + ": " + *fault);
  std::unique_ptr<TReplayedBattle> battle(
      new TReplayedBattle(file, std::move(reader), std::move(data)));
  battle->UseOwnStore(viewer, name);
  return battle;
}

void TReplayedBattle::UseOwnStore(const std::vector<TRegUty::Value>& viewer,
                                  const std::string& name) {
  // The recorded match in the replay's data folder, the viewer's own values beside it,
  // and no recording of the replay itself.
  const fs::path path = data_->WorkFolder() / "settings.sqlite";
  auto store = std::make_unique<TRegUty>(path);
  if (store->State() != TRegUty::TState::Open)
    throw nx::EReplayError(name + ": cannot make its settings store " + path.string() + ": " +
                           store->Problem());
  for (const TRegUty::Value& value : viewer)
    if (!RecordedOrRecording(value.name)) CopyValue(*store, value);
  nx::WriteMatchSettings(*store, Header().Settings, data_->Folder());
  store->WriteBool(additions::kReplayRecord, false);
  const char* before = std::getenv(kSettingsVariable);
  hadSettingsVariable_ = before != nullptr;
  if (before) settingsVariable_ = before;
  setenv(kSettingsVariable, path.c_str(), 1);
  viewerStore_ = SwapRegUty(std::move(store));
}

TReplayedBattle::~TReplayedBattle() {
  // The replay's store closes before its folder goes.
  std::unique_ptr<TRegUty> replayStore = SwapRegUty(std::move(viewerStore_));
  replayStore.reset();
  if (hadSettingsVariable_)
    setenv(kSettingsVariable, settingsVariable_.c_str(), 1);
  else
    unsetenv(kSettingsVariable);
}

int64_t TReplayedBattle::TicksPerSecond() const {
  return std::max<int64_t>(1, std::lround(1000.0 / Header().TickIntervalMs));
}

void TReplayedBattle::Begin(TMainForm& form) {
  begun_ = true;
  TSeaBottom* sea = form.Sea();
  if (!sea) return;
  // The battle clock as the recorded match set-up found it.
  sea->FrameCounter = Header().StartFrame;
  sea->FramesPerSecond = Header().StartRate;
  // A client's match is set up once the second player is there.
  if (form.RunMode == TRunMode::NetworkClient) form.NetState = TNetState::Connected;
  form.TimerGameInitTimer();
}

void TReplayedBattle::Apply(TMainForm& form, const nx::TReplayEvent& event) {
  switch (event.Kind) {
    case nx::TReplayEvent::TKind::Message:
      // Only a network battle ever hands the network game a message.
      if (IsNetworkRun(form.RunMode)) network_.Deliver(event);
      break;
    case nx::TReplayEvent::TKind::WindowKey:
      form.ReplayWindowKey(
          event.Key, {(event.Modifiers & nx::kModShift) != 0, (event.Modifiers & nx::kModCtrl) != 0,
                      (event.Modifiers & nx::kModAlt) != 0});
      break;
    case nx::TReplayEvent::TKind::Session:
      if (IsNetworkRun(form.RunMode)) form.ReplaySessionEvent(event.Session);
      break;
    case nx::TReplayEvent::TKind::SceneReset:
    case nx::TReplayEvent::TKind::MatchSetUp:
      // Each reads the stage or the ships anew: a file that asks for more than a
      // battle can have (a display set up again now and then) is not followed there.
      if (++setUps_ > kMaxSetUps) {
        verifier_.Differs(tick_.Tick, "the replay sets the battle up again more than " +
                                          std::to_string(kMaxSetUps) + " times");
        break;
      }
      if (event.Kind == nx::TReplayEvent::TKind::SceneReset)
        form.DX3DInitialize();
      else
        form.TimerGameInitTimer();
      break;
  }
}

bool TReplayedBattle::Step(TMainForm& form, bool picture) {
  if (!begun_ || AtEnd() || !reader_.Next(tick_)) return false;
  for (const nx::TReplayEvent& event : tick_.Events) Apply(form, event);
  seconds_.Begin(tick_);
  form.RunTick(&tick_, picture);
  if (auto mismatch = seconds_.Mismatch()) verifier_.Differs(tick_.Tick, *mismatch);
  if (verifier_.Wants(tick_.Tick)) verifier_.Check(tick_.Tick, ReplayWorldChecksum(form));
  ++ticksRun_;
  return true;
}

void TReplayedBattle::Restart(TMainForm& form) {
  reader_.Rewind();
  ticksRun_ = 0;
  setUps_ = 0;
  quarters_ = 0;
  verifier_ = nx::TReplayVerifier(reader_.Checksums());
  begun_ = false;
  network_.Reset();
  form.ResetBattle();  // the scene set up again begins the replay anew
  if (Restarted) Restarted(form);
}

void TReplayedBattle::RunTo(TMainForm& form, int64_t ticks) {
  ticks = std::clamp<int64_t>(ticks, 0, TickCount());
  if (ticks < ticksRun_) Restart(form);
  while (ticksRun_ < ticks && Step(form, false)) {
  }
}

void TReplayedBattle::Jump(TMainForm& form, int64_t seconds) {
  RunTo(form, ticksRun_ + seconds * TicksPerSecond());
  quarters_ = 0;
}

void TReplayedBattle::Frame(TMainForm& form) {
  if (Paused || AtEnd()) {
    quarters_ = 0;
    form.DrawPicture();
    return;
  }
  quarters_ += kSpeeds[static_cast<size_t>(std::clamp<int>(Speed, 0, kSpeeds.size() - 1))];
  const int ticks = quarters_ / 4;
  quarters_ %= 4;
  for (int i = 0; i < ticks; ++i) {
    if (!Step(form, i == ticks - 1)) {
      form.DrawPicture();
      return;
    }
  }
  if (ticks == 0) form.DrawPicture();
}
