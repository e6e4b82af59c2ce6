#include "battle/shell/MainForm.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "battle/boats/Submarine.h"
#include "battle/boats/Torpedo.h"
#include "battle/environment/SeaBottom.h"
#include "battle/replay/ReplaySettings.h"
#include "battle/shell/BattleSession.h"
#include "battle/shell/FrameAdditions.h"
#include "battle/shell/ReplayedBattle.h"
#include "battle/texts/BattleText.h"
#include "common/files/FileLookup.h"
#include "common/settings/Additions.h"
#include "common/settings/RegUty.h"
#include "media/canvas/CanvasPicture.h"
#include "media/ipc/EndOfBattle.h"
#include "media/scene/Scene.h"
#include "media/session/TraceWriter.h"
#include "media/sound/SoundDevice.h"

namespace {

// Data files name their folder with "\" where the launcher wrote Windows-style paths.
std::string SlashPath(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

uint8_t ComputerLevelOf(int32_t value) {
  return static_cast<uint8_t>(std::clamp<int32_t>(value, 0, 3));
}

}  // namespace

TMainForm::TMainForm(IBattlePlatform& platform) : platform_(platform) {
  clock_.form = this;
  trace_ = nx::TTraceWriter::FromEnvironment();
}

TMainForm::~TMainForm() {
  FormDestroy();
  additions_.clear();  // before the replay they may look at
  replay_.reset();
}

void TMainForm::SetNetworkSide(INetworkSide* side) {
  if (replay_) return;  // a replayed battle hears only its recorded messages
  network_ = side ? side : &nullNetwork_;
  keys_.SetRelay(network_->KeyRelay());
}

void TMainForm::PlayReplay(std::unique_ptr<TReplayedBattle> replay) {
  if (!replay) return;
  replay_ = std::move(replay);
  replayAsked_ = true;
  network_ = &replay_->Network();
  keys_.SetRelay(network_->KeyRelay());
  EndOfMatchRules = nx::EndOfMatchRan(replay_->Header());
}

void TMainForm::OpenReplay(const std::string& file) {
  replayAsked_ = true;
  try {
    TReplayedBattle::TOpenOptions options;
    options.Installed = ReplayDataFolder;
    PlayReplay(TReplayedBattle::Open(file, options));
  } catch (const std::exception& error) {
    // Nothing to play: the error box, and the window closes at once.
    ReportError(error.what());
    platform_.PostKey(kCloseKey);
  }
}

void TMainForm::AddAddition(std::unique_ptr<IFrameAddition> addition) {
  if (addition) additions_.push_back(std::move(addition));
}

bool TMainForm::HeldByAddition() const {
  for (const auto& addition : additions_)
    if (addition->HoldsTheWorld(*this)) return true;
  return false;
}

void TMainForm::Trace(const std::string& text) {
  if (trace_ && trace_->IsOpen()) trace_->Line(text);
}

void TMainForm::ReportError(const std::string& text) {
  std::cerr << ProgramName << ": " << text << "\n";
  Trace("error " + text);
  errors_.emplace_back(text, platform_.NowMilliseconds() + 10000);
  platform_.ShowError(text);
}

bool TMainForm::SettingBool(const char* name) {
  return RegUty().ReadBoolOr(name, false);  // an absent or unreadable flag is off
}

std::string TMainForm::SettingString(const char* name) {
  try {
    return RegUty().ReadString(name);
  } catch (const std::exception&) {
    return "";
  }
}

std::string TMainForm::ReadDataFolder() {
  if (DataFolder.empty()) DataFolder = SlashPath(SettingString("DataPath"));
  return DataFolder;
}

int32_t TMainForm::Rate() const {
  int measured = platform_.MeasuredRate();
  return measured > 0 ? measured : 20;
}

// --- start-up ------------------------------------------------------------------

void TMainForm::FormCreate(const std::vector<std::string>& args) {
  P1File.clear();
  P2File.clear();
  TRunRequest request = ParseCommandLine(args);
  // A replay brings its own settings store: it is made before the store is first read.
  if (!replay_ && !request.ReplayFile.empty() && request.ErrorText.empty())
    OpenReplay(request.ReplayFile);
  SetBattleLanguage(BattleLanguageOf(ReadLanguage(RegUty())));
  Windowed = request.Windowed;
  if (replay_) {
    const nx::TReplayHeader& header = replay_->Header();
    seed_ = header.Seed;
    RunMode = static_cast<TRunMode>(header.RunMode);
    StageNumber = header.StageNumber;
    request.ErrorText.clear();
  } else {
    seed_ = platform_.WallClockSeed();
    RunMode = replayAsked_ ? TRunMode::NoLauncher : request.RunMode;
    StageNumber = request.StageNumber;
  }
  // A stage argument that is no integer ends the reading there: the player name and
  // the host address that follow it in a network run stay unread.
  if (request.ErrorText.empty()) {
    if (IsNetworkRun(RunMode)) PlayerName = SettingString("PLAYER");
    if (RunMode == TRunMode::NetworkClient) HostAddress = SettingString("IPaddress");
  }
  Trace("runmode " + std::to_string(RunModeNumber(RunMode)) + " stage " +
        std::to_string(StageNumber));
  if (!request.ErrorText.empty()) ReportError(request.ErrorText);
  if (ProgramAdditions)
    for (auto& addition : MakeFrameAdditions(*this, args)) AddAddition(std::move(addition));
}

void TMainForm::DXDrawInitializing() {
  const std::string wanted = SettingString("Driver");
  if (wanted.empty()) return;
  const std::vector<std::string> names = platform_.DriverNames();
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    if (name.size() == wanted.size() &&
        std::equal(name.begin(), name.end(), wanted.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) ==
                 std::tolower(static_cast<unsigned char>(b));
        })) {
      platform_.SelectDriver(static_cast<int>(i));
      return;
    }
  }
}

void TMainForm::DXSoundInitialize() {
  nx::TSoundDevice& device = platform_.Sound();
  try {
    device.SetPrimaryFormat({22050, 16, 1});
    device.LoadCollection(nx::FindFileNoCase(ReadDataFolder() + "/Soundslist.dxw"));
  } catch (const std::exception& error) {
    ReportError(error.what());
  }
}

std::unique_ptr<TSubmarine> TMainForm::MakeBoat() {
  auto boat = std::make_unique<TSubmarine>();
  boat->Create(scene_, root_);
  return boat;
}

void TMainForm::PlaceNewBoat(TSubmarine& boat, bool enemy) {
  TBattleRandom& random = sea_->Hooks.Random;
  if (enemy) {
    boat.Position.x = random.Below(4000) - 200;
    boat.Position.z = random.Below(3000) + 1500;
    boat.Position.y = -100 - random.Below(600);
    boat.Heading = 180;
  } else {
    boat.Position.x = random.Below(4000) - 2000;
    boat.Position.z = -random.Below(3000) - 1500;
    boat.Position.y = -100 - random.Below(600);
  }
}

void TMainForm::DX3DInitialize() {
  Trace("phase scene-setup");
  platform_.ShowCursor(false);
  // A new display brings a new scene; the single instances stay.
  scene_ = std::make_shared<nx::TScene>(platform_.SceneLoader());
  root_ = scene_->CreateFrame(nullptr);
  cameraFrame_ = scene_->CreateFrame(root_);
  viewport_ = std::make_shared<nx::TViewport>(cameraFrame_, platform_.SurfaceWidth(),
                                              platform_.SurfaceHeight());
  device_ = std::make_shared<nx::TDevice>();

  if (SettingBool("cb_flea"))
    device_->SetRenderMode(nx::kRenderModeBlendedTransparency | nx::kRenderModeSortedTransparency);
  device_->SetTextureQuality(nx::TTextureQuality::Linear);
  if (SettingBool("cb_fog")) {
    root_->SetSceneFogEnable(true);
    root_->SetSceneFogColor(nx::TColorRGBA::FromBytes(76, 76, 127));
    root_->SetSceneFogMode(nx::TFogMode::Linear);
    root_->SetSceneFogParams(500, 2000, 0);
    root_->SetSceneBackgroundRGB(0.3f, 0.3f, 0.5f);
    AmbientColor[0] = 0.2L, AmbientColor[1] = 0.25L, AmbientColor[2] = 0.3L;
  } else {
    root_->SetSceneFogEnable(false);
    root_->SetSceneBackgroundRGB(0.3f, 0.3f, 0.5f);
    AmbientColor[0] = AmbientColor[1] = AmbientColor[2] = 0.2L;
  }
  viewport_->SetBack(6000);

  lightFrame_ = scene_->CreateFrame(root_);
  sunLight_ = scene_->CreateLightRGB(nx::TLightType::Directional, 0.9f, 0.9f, 0.9f);
  lightFrame_->SetOrientation(root_.get(), nx::TVector(0.3f, -1, 0.3f), nx::TVector(0, 0, 1));
  lightFrame_->AddLight(sunLight_);
  ambientLight_ = scene_->CreateLightRGB(nx::TLightType::Ambient, float(AmbientColor[0]),
                                         float(AmbientColor[1]), float(AmbientColor[2]));
  root_->AddLight(ambientLight_);

  // The sea with its stage.
  if (!sea_) {
    // The battle's one random source: the boats' places come from it.
    sea_ = std::make_unique<TSeaBottom>(scene_, cameraFrame_, root_);
    sea_->Hooks.Random.Seed(seed_);
  }
  sea_->Scene = scene_;
  sea_->Hooks.Player = &keys_;
  sea_->Hooks.Observer = this;
  sea_->Hooks.Clock = &clock_;
  sea_->DataFolder = ReadDataFolder();
  try {
    sea_->LoadStage(scene_, root_);
  } catch (const std::exception& error) {
    ReportError(error.what());
  }
  for (const nx::TIgnoredLine& ignored : sea_->MapIgnored)
    Trace("ignored stage map line " + nx::Describe(ignored));
  sea_->FramesPerSecond = 20;

  // Both boats: entry 0 the own boat, entry 1 the other.
  if (!OwnBoat) {
    auto boat = MakeBoat();
    PlaceNewBoat(*boat, false);
    OwnBoat = static_cast<TSubmarine*>(sea_->World.Add("Submarine", std::move(boat)));
  } else {
    PlaceNewBoat(*OwnBoat, false);
  }
  OwnBoat->AttachScene(scene_, root_);
  if (!EnemyBoat) {
    auto boat = MakeBoat();
    PlaceNewBoat(*boat, true);
    EnemyBoat = static_cast<TSubmarine*>(sea_->World.Add("Enemy1", std::move(boat)));
  } else {
    PlaceNewBoat(*EnemyBoat, true);
  }
  EnemyBoat->AttachScene(scene_, root_);

  if (!camera_) {
    camera_ = std::make_unique<TCameraWork>();
    camera_->SetViewMode(TCameraWork::kChase);
    SetCamera(camera_.get());
  }
  camera_->SceneFrame = root_;
  camera_->CameraFrame = cameraFrame_;
  camera_->Follow(OwnBoat);
  camera_->FloorLevel = sea_->FlatBottomDepth;
  sea_->Hooks.Camera = camera_.get();
  keys_.SetCamera(camera_.get());

  if (!console_) {
    console_ = std::make_unique<TSubmarineConsole>();
    console_->camera = camera_.get();
    console_->submarine = OwnBoat;
    console_->sea = sea_.get();
    console_->viewport = viewport_;
    SetSubmarineConsole(console_.get());
    keys_.SetCommandedBoat(OwnBoat);
    try {
      flare_ = std::make_shared<nx::TCanvasPicture>(
          nx::TCanvasPicture::LoadBmp(nx::FindFileNoCase(ReadDataFolder() + "/Explotion.bmp")));
    } catch (const std::exception& error) {
      Trace(std::string("no flare picture: ") + error.what());
    }
    console_->flarePicture = flare_;
  }
  // The console keeps its references; the viewport it projects with is the display's.
  console_->viewport = viewport_;

  if (!sound_) {
    sound_ = std::make_unique<TSoundControl>();
    sound_->SetWaveList(&platform_.Sound());
    SetSoundControl(sound_.get());
  }
  sea_->Hooks.Sound = sound_.get();

  platform_.SetFrameInterval(SettingBool("cb_slowFrame") ? 71 : 50);
  platform_.EnableFrameTimer(true);

  Outcome.ResetCounters();
  if (RunMode != TRunMode::NoLauncher) {
    Outcome.ClearResult();
    NetState = TNetState::None;
    matchTraced_ = outcomeTraced_ = false;
    if (IsSinglePlayRun(RunMode)) TimerGameInit.Enable(platform_.NowMilliseconds());
    if (IsNetworkRun(RunMode)) {
      TimerSession.Enable(platform_.NowMilliseconds());
      network_->Start(RunMode == TRunMode::NetworkHost);
    }
  }
  AfterSceneSetUp();
}

void TMainForm::AfterSceneSetUp() {
  if (cameraFree_) FreeCamera();
  if (replay_) {
    // A replay sets up its match and its session events itself, at their recorded ticks.
    TimerGameInit.Disable();
    TimerSession.Disable();
  }
  for (const auto& addition : additions_) addition->SceneSetUp(*this);
  if (replay_ && !replay_->Begun()) replay_->Begin(*this);
}

void TMainForm::TimerGameInitTimer() {
  TimerGameInit.Disable();
  if (!OwnBoat || !EnemyBoat) return;
  int32_t p1Mode = 0, p2Mode = 0;
  DebugMode = false;
  std::string role;
  try {
    P1File = SlashPath(RegUty().ReadString("P1"));
    P2File = SlashPath(RegUty().ReadString("P2"));
    role = RegUty().ReadString("PLAYER");
    DebugMode = RegUty().ReadBool("cb_Debugmode");
    if (IsSinglePlayRun(RunMode)) {
      p1Mode = RegUty().ReadInteger("P1mode");
      p2Mode = RegUty().ReadInteger("P2mode");
    }
  } catch (const std::exception&) {
    // The values read so far stand; the rest keep their defaults.
  }
  if (RunMode == TRunMode::NetworkHost) {
    network_->SendSyncRequest();
    NetState = TNetState::Synchronised;
  }
  const bool p1 = role == "P1";
  struct TLineUp {
    TSubmarine* boat;
    int32_t level;
    int32_t id;
    const std::string* file;
  } lineUp[2] = {
      {OwnBoat, p1 ? p1Mode : p2Mode, p1 ? 1000 : 2000, p1 ? &P1File : &P2File},
      {EnemyBoat, p1 ? p2Mode : p1Mode, p1 ? 2000 : 1000, p1 ? &P2File : &P1File},
  };
  for (const TLineUp& entry : lineUp) {
    entry.boat->SetComputerLevel(ComputerLevelOf(entry.level));
    entry.boat->NetId = entry.id;
    try {
      entry.boat->LoadFromFile(*entry.file);
    } catch (const std::exception& error) {
      ReportError(error.what());
    }
    for (const nx::TIgnoredLine& ignored : entry.boat->Ignored)
      Trace("ignored " + entry.boat->DataFile.filename().string() + " line " +
            nx::Describe(ignored));
  }
  OwnBoat->LocalOwned = true;
  EnemyBoat->LocalOwned = false;

  auto place = [](TSubmarine& boat, long double x, long double z, long double heading) {
    boat.Position.x = x;
    boat.Position.z = z;
    boat.Position.y = -300;
    boat.Heading = heading;
  };
  TBattleRandom& random = sea_->Hooks.Random;
  if (IsSinglePlayRun(RunMode)) {
    place(*OwnBoat, random.Below(4000) - 2000, -2000, 0);
    camera_->SetYaw(180);
    place(*EnemyBoat, random.Below(4000) - 2000, 2000, 180);
  } else if (p1) {
    place(*OwnBoat, -2000, -2000, 0);
    camera_->SetYaw(180);
    place(*EnemyBoat, 2000, 2000, 180);
  } else {
    place(*OwnBoat, 2000, 2000, 180);
    camera_->SetYaw(0);
    place(*EnemyBoat, -2000, -2000, 0);
  }
  camera_->ViewDistance = 150;

  sound_->Ambience(true);
  if (OwnBoat->TMA) OwnBoat->TMA->StartFix(false);
  if (EnemyBoat->TMA) EnemyBoat->TMA->StartFix(false);
  if (SettingBool("cb_alwaysWin")) {
    OwnBoat->Hull = 99999.0L;
    OwnBoat->Durability = 99999;
  }
  char line[512];
  std::snprintf(line, sizeof line, "phase match-setup own=%s loaded=%d enemy=%s loaded=%d level=%d",
                OwnBoat->DataFile.string().c_str(), OwnBoat->Loaded ? 1 : 0,
                EnemyBoat->DataFile.string().c_str(), EnemyBoat->Loaded ? 1 : 0,
                EnemyBoat->ComputerLevel);
  Trace(line);
  for (const auto& addition : additions_) addition->MatchSetUp(*this);
}

void TMainForm::TimerSessionTimer() {
  TimerSession.Disable();
  NetState = network_->TimerSessionTimer(RunMode == TRunMode::NetworkHost);
}

void TMainForm::Idle() {
  const int64_t now = platform_.NowMilliseconds();
  if (TimerGameInit.Due(now)) TimerGameInitTimer();
  if (TimerSession.Due(now)) TimerSessionTimer();
  if (IsNetworkRun(RunMode)) {
    bool startMatch = false;
    network_->Poll(NetState, startMatch);
    if (startMatch) {
      TimerGameInit.Interval = 1000;
      TimerGameInit.Enable(now);
    }
  }
}

// --- keys and closing ----------------------------------------------------------

void TMainForm::SwitchBoat() {
  if (!console_ || !OwnBoat || !EnemyBoat) return;
  // The commanded boat decides (a replay's viewer may show the other one meanwhile).
  TSubmarine* current = keys_.CommandedBoat();
  if (!current) current = console_->submarine ? console_->submarine : OwnBoat;
  TSubmarine* next = current == OwnBoat ? EnemyBoat : OwnBoat;
  keys_.SetCommandedBoat(next);
  ShowBoat(next);
  if (sea_) sea_->World.SwapObjects(0, 1);
}

void TMainForm::ShowBoat(TSubmarine* boat) {
  if (!console_ || !boat) return;
  if (console_->submarine && console_->submarine != boat) console_->submarine->Visible = false;
  console_->submarine = boat;
  if (camera_) camera_->Follow(boat);
  // The console's analysis starts afresh on the boat it shows now.
  if (boat->TMA) boat->TMA->StartFix(false);
}

void TMainForm::FreeCamera() {
  cameraFree_ = true;
  keys_.SetCamera(nullptr);
  if (sea_) sea_->Hooks.Camera = &NullCamera();
}

bool TMainForm::FormKeyDown(int virtualKey, TKeyModifiers modifiers) {
  for (const auto& addition : additions_)
    if (addition->WindowKey(*this, virtualKey, modifiers)) return false;
  if (tap_) tap_->WindowKey(virtualKey, modifiers);
  switch (WindowKeyAction(static_cast<uint16_t>(virtualKey), modifiers, DebugMode)) {
    case TWindowKeyAction::Close:
      return true;
    case TWindowKeyAction::SwitchBoat:
      // In a replay the recorded battle switches boats when it did, not at a key now.
      if (!replay_) SwitchBoat();
      return false;
    case TWindowKeyAction::None:
      return false;
  }
  return false;
}

void TMainForm::ReplayWindowKey(int virtualKey, TKeyModifiers modifiers) {
  if (WindowKeyAction(static_cast<uint16_t>(virtualKey), modifiers, DebugMode) ==
      TWindowKeyAction::SwitchBoat)
    SwitchBoat();
}

void TMainForm::ReplaySessionEvent(nx::TSessionEvent event) {
  if (event == nx::TSessionEvent::PeerLeft) {
    NetState = TNetState::PlayerLeft;
    MoveDepartedBoat(EnemyBoat);
  } else {
    NetState = TNetState::NetworkError;
  }
}

int32_t TMainForm::ReadSecond() {
  if (replay_) return replay_->ReadSecond();
  const int32_t second = platform_.CurrentSecond();
  if (tap_) tap_->Second(second);
  return second;
}

void TMainForm::ResetBattle() {
  // As before the first scene set-up, the sound control and the additions kept.
  FreeBattle();
  creditsLoaded_ = false;
  DebugMode = false;
  matchEnded_ = false;
  LastBanner = TBanner::None;
  Outcome = TMatchOutcome();
  if (replay_) {
    RunMode = static_cast<TRunMode>(replay_->Header().RunMode);
    StageNumber = replay_->Header().StageNumber;
  }
  DX3DInitialize();
}

bool TMainForm::FormCloseQuery(TCloseSource source) {
  // Under a window manager, Alt+F4 and the close box reach the program as a close
  // request; it is refused as Alt+F4 itself is, so no battle ends unasked.
  if (source == TCloseSource::Outside) {
    Trace("close refused: asked from outside the battle window");
    return false;
  }
  // A close request comes between frames: it asks the keyboard as it is now.
  const TKeyState keys = platform_.SampleKeys();
  const bool alt = keys.Down(nx::VK_MENU);
  const bool f4 = alt && keys.Down(nx::VK_F4);
  return !CloseRefused(alt, f4);
}

void TMainForm::EndMatch() {
  matchEnded_ = true;
  Trace("phase end-match");
  if (replay_) return;  // a replay stays on its last picture until the viewer leaves
  platform_.EnableFrameTimer(false);
  platform_.PostKey(kCloseKey);
}

void TMainForm::FormClose() {
  if (Closed) return;
  Closed = true;
  if (IsNetworkRun(RunMode)) network_->Close();
  if (SettingBool("cb_alwaysWin")) Outcome.Won = 1;
  for (const auto& addition : additions_) addition->Closing(*this, Outcome.Won);
  if (replayAsked_) {
    // Watching a replay is no battle: the launcher is told nothing.
    Trace("end-of-replay");
    return;
  }
  const bool posted = nx::PostEndOfBattle(Outcome.Won, 0);
  Trace(std::string("end-of-battle 0x801 won=") + std::to_string(Outcome.Won) +
        (posted ? " posted" : " no-launcher"));
}

void TMainForm::DX3DFinalize() { platform_.EnableFrameTimer(false); }

void TMainForm::FreeBattle() {
  if (sea_) {
    sea_.reset();  // frees the world list with both boats
    OwnBoat = EnemyBoat = nullptr;
  }
  keys_.SetCommandedBoat(nullptr);
  keys_.SetCamera(nullptr);
  if (camera_) {
    if (Camera() == camera_.get()) SetCamera(nullptr);
    camera_.reset();
  }
  if (console_) {
    if (SubmarineConsole() == console_.get()) SetSubmarineConsole(nullptr);
    console_.reset();
  }
  credits_.SetText({});
}

void TMainForm::FormDestroy() {
  FreeBattle();
  if (root_) platform_.ShowCursor(true);
  if (sound_ && SoundControl() == sound_.get()) {
    // The sound control outlives the battle window by rule; here it ends with the form,
    // which is the last thing of the process.
    SetSoundControl(nullptr);
  }
}

void TMainForm::ObjectFreed(const TMoveobj& object) {
  if (camera_) camera_->ObjectFreed(object);
  if (console_ && console_->submarine == &object) console_->submarine = nullptr;
  if (keys_.CommandedBoat() == &object) keys_.SetCommandedBoat(nullptr);
  if (OwnBoat == &object) OwnBoat = nullptr;
  if (EnemyBoat == &object) EnemyBoat = nullptr;
}
