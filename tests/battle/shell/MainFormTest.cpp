// The battle window on a headless machine: a fake platform with a hand-driven clock,
// a recording overlay and the silent sound device, over a real settings store, real
// fixture ship files and a real socket standing in for the launcher.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include "battle/boats/Submarine.h"
#include "battle/environment/SeaBottom.h"
#include "battle/shell/CreditsRoll.h"
#include "battle/shell/MainForm.h"
#include "common/settings/RegUty.h"
#include "media/canvas/RecordingCanvas.h"
#include "media/ipc/MessageListener.h"
#include "media/scene/Frame.h"
#include "media/scene/Viewport.h"
#include "media/sound/NullSoundDevice.h"

namespace fs = std::filesystem;

namespace {

class TFakePlatform : public IBattlePlatform {
 public:
  TFakePlatform() { sound.SetCollection(std::vector<nx::TWaveCollectionItem>(10)); }
  bool CanDraw() override { return canDraw; }
  void RenderScene(nx::TFrame&, nx::TViewport&, const nx::TDevice& device) override {
    ++renders;
    blended = device.Blended();
  }
  nx::TCanvas& BeginOverlay() override {
    canvas.Calls.clear();
    return canvas;
  }
  void FlipOverlay() override { ++flips; }
  void SetFrameInterval(int ms) override { interval = ms; }
  void EnableFrameTimer(bool on) override { timerOn = on; }
  int MeasuredRate() override { return rate; }
  TKeyState SampleKeys() override {
    TKeyState keys;
    for (int vk : held) keys.Set(vk);
    return keys;
  }
  void PostKey(int vk) override { posted.push_back(vk); }
  nx::TSoundDevice& Sound() override { return sound; }
  int64_t NowMilliseconds() override { return now; }
  void ShowCursor(bool shown) override { cursor = shown; }
  std::vector<std::string> DriverNames() override { return {"DISPLAY1", "DISPLAY2"}; }
  void SelectDriver(int index) override { selected = index; }

  bool canDraw = true, blended = false, timerOn = false, cursor = true;
  int renders = 0, flips = 0, interval = 0, rate = 20, selected = -1;
  int64_t now = 0;
  std::set<int> held;
  std::vector<int> posted;
  nx::TRecordingCanvas canvas;
  nx::TNullSoundDevice sound;
};

// The settings store and runtime folder are the process's own, chosen before the
// first read of the store.
fs::path gDir;

class MainFormTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char pattern[] = "/tmp/nautilex-mainform-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    gDir = pattern;
    fs::create_directories(gDir / "run");
    fs::permissions(gDir / "run", fs::perms::owner_all);
    setenv("NAUTILEX_SETTINGS", (gDir / "settings.sqlite").c_str(), 1);
    setenv("NAUTILEX_RUNTIME_DIR", (gDir / "run").c_str(), 1);
    setenv("XDG_DATA_HOME", (gDir / "data").c_str(), 1);  // where battles are recorded
    unsetenv("NAUTILEX_TRACE");
    for (const char* ship : {"Alpha", "Bravo"}) {
      std::ofstream(gDir / (std::string(ship) + ".ssx"))
          << "_MaxSpeed:50\n_ShotCount:4\n_MaxBitCount:20\n_durability:120\n";
    }
    TRegUty& store = RegUty();
    store.WriteString("DataPath", gDir.string());
    store.WriteString("P1", (gDir / "Alpha.ssx").string());
    store.WriteString("P2", (gDir / "Bravo.ssx").string());
    store.WriteInteger("P1mode", 0);
    store.WriteInteger("P2mode", 2);
    store.WriteString("Language", "Original");  // the game's own texts, whatever the locale
  }
  static void TearDownTestSuite() { fs::remove_all(gDir); }

  void SetUp() override {
    RegUty().WriteString("PLAYER", "P1");
    RegUty().WriteInteger("cb_alwaysWin", 0);
    RegUty().WriteInteger("cb_fog", 1);
    RegUty().WriteInteger("cb_flea", 0);
    RegUty().WriteInteger("cb_slowFrame", 0);
    RegUty().WriteInteger("cb_Debugmode", 0);
  }

  void Open(std::vector<std::string> args) {
    form = std::make_unique<TMainForm>(platform);
    form->FormCreate(args);
    form->DXSoundInitialize();
    form->DX3DInitialize();
  }
  void After(int64_t ms) {
    platform.now += ms;
    form->Idle();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) form->DXTimerTimer();
  }
  bool Drawn(const std::string& text) { return platform.canvas.FindText(text) != nullptr; }

  TFakePlatform platform;
  std::unique_ptr<TMainForm> form;
};

// A network half that records what the window asks of it.
class TFakeNetwork : public INetworkSide {
 public:
  void Start(bool isHost) override { started = isHost ? 3 : 2; }
  TNetState TimerSessionTimer(bool isHost) override {
    return isHost ? TNetState::WaitingForClient : TNetState::Connecting;
  }
  void Poll(TNetState& netState, bool& startMatch) override {
    if (joined) {
      netState = TNetState::Connected;
      startMatch = true;
      joined = false;
    }
  }
  void SendWorldState() override { ++worldStates; }
  void SendSyncRequest() override { ++syncRequests; }
  bool Synced() override { return synced; }
  int32_t FrameLag() override { return 4; }
  void Close() override { closed = true; }
  int started = 0, worldStates = 0, syncRequests = 0;
  bool joined = false, synced = false, closed = false;
};

TEST_F(MainFormTest, SceneSetUpMakesTheSingleInstancesAndBoatsWaitThreeSeconds) {
  Open({"1998", "3"});
  EXPECT_EQ(form->RunMode, TRunMode::SinglePlay);
  EXPECT_EQ(form->StageNumber, 3);
  TSeaBottom* sea = form->Sea();
  ASSERT_NE(sea, nullptr);
  ASSERT_EQ(sea->World.Count(), 2u);
  EXPECT_EQ(sea->World.Name(0), "Submarine");
  EXPECT_EQ(sea->World.Name(1), "Enemy1");
  EXPECT_EQ(sea->World.Object(0), form->OwnBoat);
  EXPECT_GE(form->OwnBoat->Position.x, -2000);
  EXPECT_LT(form->OwnBoat->Position.x, 2000);
  EXPECT_LE(form->OwnBoat->Position.z, -1500);
  EXPECT_GE(form->EnemyBoat->Position.z, 1500);
  EXPECT_EQ(form->EnemyBoat->Heading, 180);
  EXPECT_EQ(form->CameraWork()->FollowedObject, form->OwnBoat);
  EXPECT_EQ(form->Console()->submarine, form->OwnBoat);
  EXPECT_FLOAT_EQ(form->Viewport()->GetBack(), 6000);
  EXPECT_TRUE(form->SceneRoot()->GetSceneSettings().FogEnabled);
  EXPECT_EQ(form->AmbientColor[1], 0.25L);
  EXPECT_EQ(platform.interval, 50);
  EXPECT_TRUE(platform.timerOn);
  EXPECT_FALSE(platform.cursor);

  After(2999);
  EXPECT_FALSE(form->OwnBoat->Loaded);
  After(1);
  ASSERT_TRUE(form->OwnBoat->Loaded);
  ASSERT_TRUE(form->EnemyBoat->Loaded);
  EXPECT_EQ(form->OwnBoat->NetId, 1000);
  EXPECT_EQ(form->EnemyBoat->NetId, 2000);
  EXPECT_EQ(form->OwnBoat->ComputerLevel, 0);
  EXPECT_EQ(form->EnemyBoat->ComputerLevel, 2);
  EXPECT_TRUE(form->OwnBoat->LocalOwned);
  EXPECT_FALSE(form->EnemyBoat->LocalOwned);
  EXPECT_EQ(form->OwnBoat->Position.z, -2000);
  EXPECT_EQ(form->OwnBoat->Position.y, -300);
  EXPECT_EQ(form->EnemyBoat->Position.z, 2000);
  EXPECT_EQ(form->OwnBoat->Hull, 120);
  EXPECT_EQ(form->CameraWork()->Yaw, 180);
  EXPECT_EQ(form->CameraWork()->ViewDistance, 150);
  EXPECT_EQ(platform.sound.Volume(TSoundControl::kAmbience), -2500);
}

TEST_F(MainFormTest, RoleP2SwapsTheLineUpAndAlwaysWinHardensTheHull) {
  RegUty().WriteString("PLAYER", "P2");
  RegUty().WriteInteger("cb_alwaysWin", 1);
  Open({"1998", "1"});
  After(3000);
  EXPECT_EQ(form->OwnBoat->NetId, 2000);
  EXPECT_EQ(form->OwnBoat->ComputerLevel, 2);  // P2mode
  EXPECT_EQ(form->OwnBoat->DataFile, gDir / "Bravo.ssx");
  EXPECT_EQ(form->EnemyBoat->DataFile, gDir / "Alpha.ssx");
  EXPECT_EQ(form->OwnBoat->Hull, 99999.0L);
  EXPECT_EQ(form->OwnBoat->Durability, 99999);
}

// What the reading of a ship file and of the stage map passed over is in the trace.
// A window manager's close (its close box, the Alt+F4 it takes for itself) is refused in
// every run, as Alt+F4 is; the window's own ways out still close it.
TEST_F(MainFormTest, CloseRequestsFromOutsideAreRefused) {
  for (const char* mode : {"1998", "1999", "1997", "VIEW", "ROLL", "other"}) {
    TFakePlatform fresh;
    TMainForm window(fresh);
    window.FormCreate({mode, "1"});
    EXPECT_FALSE(window.FormCloseQuery(TCloseSource::Outside)) << mode;
    EXPECT_TRUE(window.FormCloseQuery(TCloseSource::Window)) << mode;
    fresh.held = {nx::VK_MENU, nx::VK_F4};
    EXPECT_FALSE(window.FormCloseQuery(TCloseSource::Window)) << mode;
  }
}

TEST_F(MainFormTest, TheTraceListsWhatTheDataFilesPassedOver) {
  const fs::path trace = gDir / "ignored-trace.txt";
  std::ofstream(gDir / "Typo.ssx") << "_MaxSpeed:50\n_MaxSpeeed:60\n_durability:1OO\n";
  std::ofstream(gDir / "Typos.Map") << "DEPTH=-300\nDEPHT=-200\n";
  RegUty().WriteString("P2", (gDir / "Typo.ssx").string());
  RegUty().WriteString("StageNo", "Typos");
  setenv("NAUTILEX_TRACE", trace.c_str(), 1);
  Open({"1998", "1"});
  unsetenv("NAUTILEX_TRACE");
  After(3000);
  ASSERT_TRUE(form->EnemyBoat->Loaded);
  form.reset();
  RegUty().WriteString("P2", (gDir / "Bravo.ssx").string());
  RegUty().WriteString("StageNo", "");
  std::ifstream file(trace);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("ignored stage map line 2: DEPHT=-200 (unknown key)"), std::string::npos)
      << text;
  EXPECT_NE(text.find("ignored Typo.ssx line 2: _MaxSpeeed:60 (unknown key)"), std::string::npos)
      << text;
  EXPECT_NE(text.find("ignored Typo.ssx line 3: _durability:1OO (not a whole number: \"1OO\")"),
            std::string::npos)
      << text;
}

TEST_F(MainFormTest, AFrameThatCannotDrawOnlyAdvancesTheClock) {
  Open({"1998", "1"});
  After(3000);
  platform.held = {0x6B};  // numeric "+"
  platform.canDraw = false;
  Frames(5);
  EXPECT_EQ(form->Sea()->FrameCounter, 5);
  EXPECT_EQ(platform.renders, 0);
  EXPECT_EQ(form->OwnBoat->Power, 0);  // the world did not move
  platform.canDraw = true;
  Frames(20);
  EXPECT_EQ(form->OwnBoat->Power, 20);
  EXPECT_EQ(platform.renders, 20);
  EXPECT_EQ(platform.flips, 20);
  EXPECT_TRUE(Drawn("FPS:20"));
  EXPECT_TRUE(Drawn("Depth  -300m"));
}

TEST_F(MainFormTest, AWonMatchClosesAfterTheBannerAndTellsTheLauncher) {
  nx::TMessageListener launcher;
  ASSERT_TRUE(launcher.Listen(gDir / "run" / "TNautilexfm", nullptr));
  Open({"1998", "5"});
  After(3000);
  form->EnemyBoat->Hull = 0;
  bool sawWin = false;
  int frames = 0;
  while (platform.posted.empty() && frames < 1000) {
    Frames(1);
    ++frames;
    sawWin |= Drawn(" YOU WIN ");
  }
  EXPECT_TRUE(sawWin);
  EXPECT_EQ(form->Outcome.WinFrames, 401);
  ASSERT_EQ(platform.posted, (std::vector<int>{0x87}));
  EXPECT_FALSE(platform.timerOn);
  EXPECT_TRUE(form->FormKeyDown(0x87, {}));
  EXPECT_TRUE(form->FormCloseQuery());
  form->FormClose();
  auto messages = launcher.ReadPending();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].message, 0x801u);
  EXPECT_EQ(messages[0].wParam, 1);
}

TEST_F(MainFormTest, ALostMatchFlashesRedShowsTheLossAndTellsTheLauncherNothingWon) {
  nx::TMessageListener launcher;
  ASSERT_TRUE(launcher.Listen(gDir / "run" / "TNautilexfm", nullptr));
  Open({"1998", "2"});
  After(3000);
  form->OwnBoat->Hull = 0;
  Frames(1);
  // The loss shakes the commanded boat for 100 frames: the next frame is red.
  EXPECT_EQ(form->OwnBoat->ShockTimer, 100);
  Frames(1);
  const nx::TColorRGBA red{1, 0, 0, 1};
  EXPECT_EQ(form->SceneRoot()->GetSceneSettings().Background, red);
  bool sawLoss = false;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    if (const nx::TCanvasCall* banner = platform.canvas.FindText(" YOU LOSE ")) {
      sawLoss = true;
      EXPECT_EQ(banner->Font.Color, nx::kRed);
      EXPECT_TRUE(banner->Font.Bold);
      EXPECT_EQ(banner->Points[0], (nx::TPoint{230, 200}));
    }
  }
  EXPECT_TRUE(sawLoss);
  while (platform.posted.empty() && form->Outcome.LoseFrames < 1000) Frames(1);
  EXPECT_EQ(form->Outcome.LoseFrames, 401);
  EXPECT_EQ(form->Outcome.WinFrames, 0);
  form->FormClose();
  auto messages = launcher.ReadPending();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].message, 0x801u);
  EXPECT_EQ(messages[0].wParam, 0);
}

TEST_F(MainFormTest, DebugLinesByRunMode) {
  RegUty().WriteInteger("cb_Debugmode", 1);
  Open({"1998", "1"});
  Frames(1);
  EXPECT_TRUE(Drawn("FPS:20"));  // debug mode is read only at match set-up
  After(3000);
  form->OwnBoat->Position.x = 12.5L;
  form->OwnBoat->Position.z = -2000;
  Frames(1);
  const nx::TCanvasCall* fps = platform.canvas.FindText("FPS:20 2 (12.50,-2000.00)");
  ASSERT_NE(fps, nullptr);
  EXPECT_EQ(fps->Points[0], (nx::TPoint{460, 0}));
  const nx::TCanvasCall* enemy = platform.canvas.FindText("Enemy:120.00");
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(enemy->Points[0], (nx::TPoint{500, 20}));
  EXPECT_FALSE(Drawn("FPS:20"));

  TFakeNetwork network;
  form = std::make_unique<TMainForm>(platform);
  form->FormCreate({"1999", "1"});
  form->SetNetworkSide(&network);
  form->DX3DInitialize();
  network.joined = true;
  After(10);
  After(1000);
  Frames(1);
  const int32_t f = form->Sea()->FrameCounter;
  const nx::TCanvasCall* line = platform.canvas.FindText("FPS:20 4 " + std::to_string(f));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->Points[0], (nx::TPoint{500, 0}));
  EXPECT_TRUE(Drawn("SelfID:1000"));
  EXPECT_TRUE(Drawn("Enm ID:2000"));
  form->SetNetworkSide(nullptr);
  RegUty().WriteInteger("cb_Debugmode", 0);
}

TEST_F(MainFormTest, TheFinalStageWonRollsTheCredits) {
  Open({"1998", "99"});
  After(3000);
  form->EnemyBoat->Hull = -5;
  Frames(402);
  EXPECT_TRUE(platform.posted.empty());
  EXPECT_EQ(form->RunMode, TRunMode::Credits);
  EXPECT_EQ(form->Console()->submarine, form->EnemyBoat);  // the boat switch
  Frames(30);
  EXPECT_FALSE(form->Credits().Lines().empty());
  EXPECT_FALSE(Drawn(" YOU WIN "));
}

TEST_F(MainFormTest, CreditsTextComesFromTheDataFolderWithinBounds) {
  Open({"ROLL", "0"});
  const fs::path credits = gDir / "Credits.txt";
  std::ofstream(credits) << "Made by\r\n" << std::string(300, 'x') << "\n";
  const auto lines = form->LoadCreditsText();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Made by");
  EXPECT_EQ(lines[1].size(), 200u);
  // Past a megabyte (or not a regular file) the built-in text rolls instead.
  std::ofstream(credits) << std::string((1u << 20) + 1, 'x');
  EXPECT_EQ(form->LoadCreditsText(), DefaultCreditsText());
  fs::remove(credits);
  fs::create_directory(credits);
  EXPECT_EQ(form->LoadCreditsText(), DefaultCreditsText());
  fs::remove(credits);
}

TEST_F(MainFormTest, WithoutTheLauncherOnlyTheLaunchErrorBlinks) {
  Open({});
  EXPECT_EQ(form->RunMode, TRunMode::NoLauncher);
  After(10000);
  EXPECT_FALSE(form->OwnBoat->Loaded);
  Frames(5);
  EXPECT_TRUE(Drawn("Application Error Not Lanuched from Dockhand.EXE "));
  Frames(5);
  EXPECT_TRUE(Drawn("Please Hit  Shift + ESC"));
  EXPECT_EQ(platform.canvas.FindText("Please Hit  Shift + ESC")->Font.Color, nx::kRed);
  EXPECT_FALSE(form->FormKeyDown(0x1B, {}));
  EXPECT_TRUE(form->FormKeyDown(0x1B, {true, false, false}));
}

TEST_F(MainFormTest, AltF4IsRefusedAndDebugModeSwitchesBoats) {
  RegUty().WriteInteger("cb_Debugmode", 1);
  Open({"1998", "1"});
  After(3000);
  platform.held = {0x12, 0x73};
  EXPECT_FALSE(form->FormCloseQuery());
  platform.held = {0x73};
  EXPECT_TRUE(form->FormCloseQuery());
  platform.held.clear();
  TSubmarine* own = form->OwnBoat;
  form->EnemyBoat->TMA->StartFix(true);
  EXPECT_FALSE(form->FormKeyDown(0x73, {true, false, false}));
  EXPECT_EQ(form->Console()->submarine, form->EnemyBoat);
  EXPECT_EQ(form->Keys().CommandedBoat(), form->EnemyBoat);
  EXPECT_EQ(form->CameraWork()->FollowedObject, form->EnemyBoat);
  EXPECT_FALSE(form->EnemyBoat->TMA->tracking);  // the new boat's analysis starts afresh
  EXPECT_EQ(form->Sea()->World.Object(0), form->EnemyBoat);
  EXPECT_EQ(form->Sea()->World.Name(0), "Enemy1");
  EXPECT_FALSE(own->Visible);
  Frames(1);
  EXPECT_TRUE(Drawn("[display(nil)]"));
}

TEST_F(MainFormTest, DisplayReinitialisationKeepsTheInstancesAndSetsUpAgain) {
  Open({"1998", "1"});
  After(3000);
  form->EnemyBoat->Hull = 0;
  Frames(30);
  ASSERT_EQ(form->Outcome.Won, 1);
  TSubmarine* own = form->OwnBoat;
  TSeaBottom* sea = form->Sea();
  TCameraWork* camera = form->CameraWork();
  auto oldRoot = form->SceneRoot();
  form->DX3DInitialize();
  EXPECT_EQ(form->OwnBoat, own);
  EXPECT_EQ(form->Sea(), sea);
  EXPECT_EQ(form->CameraWork(), camera);
  EXPECT_NE(form->SceneRoot(), oldRoot);
  EXPECT_EQ(sea->World.Count(), 2u);
  EXPECT_EQ(form->Outcome.Won, 0);
  EXPECT_EQ(form->Outcome.WinFrames, 0);
  EXPECT_EQ(own->ParentFrame, form->SceneRoot());
  After(3000);  // the match is set up again: hull back to full
  EXPECT_EQ(form->EnemyBoat->Hull, 120);
}

TEST_F(MainFormTest, SlowFramesAndBlendingFromTheSettings) {
  RegUty().WriteInteger("cb_slowFrame", 1);
  RegUty().WriteInteger("cb_flea", 1);
  RegUty().WriteInteger("cb_fog", 0);
  Open({"VIEW", "1"});
  EXPECT_EQ(form->RunMode, TRunMode::SubmarineView);
  EXPECT_EQ(platform.interval, 71);
  EXPECT_FALSE(form->SceneRoot()->GetSceneSettings().FogEnabled);
  After(3000);
  Frames(1);
  EXPECT_TRUE(platform.blended);
  EXPECT_TRUE(Drawn("耐久度:120"));  // the data page of the viewer
}

TEST_F(MainFormTest, AStageArgumentThatIsNoNumberIsReportedAndPlayGoesOn) {
  Open({"1998", "x1"});
  EXPECT_EQ(form->RunMode, TRunMode::SinglePlay);
  EXPECT_EQ(form->StageNumber, 0);
  Frames(1);
  EXPECT_TRUE(Drawn(" 'x1' is not a valid integer value "));
  After(3000);
  EXPECT_TRUE(form->OwnBoat->Loaded);
}

TEST_F(MainFormTest, NetworkRunsReadTheNameAndAddressOnlyAfterAGoodStageArgument) {
  RegUty().WriteString("IPaddress", "127.0.0.1");
  struct Case {
    std::vector<std::string> args;
    int runMode;
    const char* player;
    const char* host;
  } cases[] = {
      {{"1997", "1"}, 2, "P1", "127.0.0.1"},
      {{"1999", "1"}, 3, "P1", ""},  // the host has no address to read
      {{"1998", "1"}, 1, "", ""},    // single play reads neither here
      {{"1997", "x"}, 2, "", ""},    // the conversion error stops the reading
      {{"1999", "x"}, 3, "", ""},
  };
  for (const Case& c : cases) {
    TFakePlatform fresh;
    TMainForm window(fresh);
    window.FormCreate(c.args);
    EXPECT_EQ(RunModeNumber(window.RunMode), c.runMode) << c.args[0] << " " << c.args[1];
    EXPECT_EQ(window.PlayerName, c.player) << c.args[0] << " " << c.args[1];
    EXPECT_EQ(window.HostAddress, c.host) << c.args[0] << " " << c.args[1];
  }
  RegUty().WriteString("IPaddress", "");
}

TEST_F(MainFormTest, TheDriverIsChosenByNameWithoutRegardToCase) {
  struct Case {
    const char* setting;
    int selected;
  } cases[] = {{"display2", 1}, {"DISPLAY1", 0}, {"DISPLAY9", -1}, {"", -1}};
  for (const Case& c : cases) {
    RegUty().WriteString("Driver", c.setting);
    TFakePlatform fresh;
    TMainForm window(fresh);
    window.DXDrawInitializing();
    EXPECT_EQ(fresh.selected, c.selected) << c.setting;
  }
  RegUty().WriteString("Driver", "");
}

TEST_F(MainFormTest, AnUnreadableSettingStopsTheMatchReadsAndLeavesDefaults) {
  RegUty().WriteInteger("PLAYER", 7);  // no string: the read fails at the role
  Open({"1998", "1"});
  After(3000);
  // Role empty: the own boat is the P2 boat; the computer levels were never read.
  EXPECT_EQ(form->OwnBoat->NetId, 2000);
  EXPECT_EQ(form->OwnBoat->DataFile, gDir / "Bravo.ssx");
  EXPECT_EQ(form->EnemyBoat->ComputerLevel, 0);
  EXPECT_FALSE(form->DebugMode);
  RegUty().WriteString("PLAYER", "P1");
}

TEST_F(MainFormTest, ANetworkClientWaitsForTheSecondPlayerAndShowsItsState) {
  TFakeNetwork network;
  form = std::make_unique<TMainForm>(platform);
  form->FormCreate({"1997", "1"});
  form->SetNetworkSide(&network);
  form->DX3DInitialize();
  EXPECT_EQ(network.started, 2);
  After(999);
  EXPECT_EQ(form->NetState, TNetState::None);
  After(1);
  EXPECT_EQ(form->NetState, TNetState::Connecting);
  Frames(1);
  const nx::TCanvasCall* status = platform.canvas.FindText("Connecting");
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->Points[0], (nx::TPoint{500, 465}));
  EXPECT_EQ(status->Font.Color, nx::kYellow);
  EXPECT_EQ(status->Font.Height, 15);
  EXPECT_EQ(network.worldStates, 0);  // no boats yet

  network.joined = true;
  After(10);  // the second player: the match one second later
  EXPECT_EQ(form->NetState, TNetState::Connected);
  After(999);
  EXPECT_FALSE(form->OwnBoat->Loaded);
  After(1);
  ASSERT_TRUE(form->OwnBoat->Loaded);
  EXPECT_EQ(form->OwnBoat->ComputerLevel, 0);
  EXPECT_EQ(form->EnemyBoat->ComputerLevel, 0);  // people on both sides
  EXPECT_EQ(form->OwnBoat->Position.x, -2000);   // role P1
  network.synced = true;
  Frames(1);
  EXPECT_EQ(form->NetState, TNetState::Synchronised);
  Frames(1);
  EXPECT_TRUE(Drawn("FrameSync:4"));
  EXPECT_EQ(network.worldStates, 2);
  EXPECT_EQ(network.syncRequests, 0);  // only the host asks
  form->FormClose();
  EXPECT_TRUE(network.closed);
  form->SetNetworkSide(nullptr);
}

TEST_F(MainFormTest, TheHostAsksForSyncEveryTenthFrame) {
  TFakeNetwork network;
  form = std::make_unique<TMainForm>(platform);
  form->FormCreate({"1999", "1"});
  form->SetNetworkSide(&network);
  form->DX3DInitialize();
  EXPECT_EQ(network.started, 3);
  After(1000);
  EXPECT_EQ(form->NetState, TNetState::WaitingForClient);
  Frames(30);
  EXPECT_EQ(network.syncRequests, 3);
  network.joined = true;
  After(10);
  After(1000);
  EXPECT_EQ(form->NetState, TNetState::Synchronised);  // the host's match set-up
  EXPECT_EQ(network.syncRequests, 4);
  form->SetNetworkSide(nullptr);
}

}  // namespace

namespace {

// An addition that notes where the frame calls it, holds the world when asked and
// replaces the tick's keys when given some.
class TProbeAddition : public IFrameAddition {
 public:
  explicit TProbeAddition(std::vector<std::string>& calls) : calls_(calls) {}
  void SceneSetUp(TMainForm&) override { calls_.push_back("scene"); }
  void MatchSetUp(TMainForm&) override { calls_.push_back("match"); }
  bool HoldsTheWorld(const TMainForm&) const override { return hold; }
  void KeysOfTick(TMainForm&, TKeyState& keys) override {
    calls_.push_back("keys");
    if (replace) keys = *replace;
  }
  void FrameNotDrawn(TMainForm&) override { calls_.push_back("not-drawn"); }
  void TickDone(TMainForm&) override { calls_.push_back("tick"); }
  void DrawOverlay(TMainForm&, nx::TCanvas& canvas) override {
    calls_.push_back("overlay");
    canvas.TextOut(300, 300, "probe overlay");
  }
  void DrawTop(TMainForm&, nx::TCanvas& canvas) override {
    calls_.push_back("top");
    canvas.TextOut(300, 320, "probe top");
  }
  bool WindowKey(TMainForm&, int key, TKeyModifiers) override { return key == nx::VK_ESCAPE; }
  void Closing(TMainForm&, int won) override { calls_.push_back("closing " + std::to_string(won)); }
  bool hold = false;
  std::optional<TKeyState> replace;

 private:
  std::vector<std::string>& calls_;
};

}  // namespace

TEST_F(MainFormTest, AdditionsTakePartAtTheirPointsOfTheFrame) {
  std::vector<std::string> calls;
  form = std::make_unique<TMainForm>(platform);
  form->FormCreate({"1998", "1"});
  auto probe = std::make_unique<TProbeAddition>(calls);
  TProbeAddition& addition = *probe;
  form->AddAddition(std::move(probe));
  form->DXSoundInitialize();
  form->DX3DInitialize();
  After(3000);
  EXPECT_EQ(calls, (std::vector<std::string>{"scene", "match"}));

  // A frame: the keys before the world moves, the overlay after the console, the top
  // layer last, then the tick's end.
  calls.clear();
  addition.replace = TKeyState{nx::VK_ADD};  // the keys it gives are the ones that act
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"keys", "overlay", "top", "tick"}));
  EXPECT_EQ(form->OwnBoat->Power, 1);
  EXPECT_TRUE(Drawn("probe overlay"));

  // Held: the frame counter, the world and the overlay's rules stand still; only the
  // picture and the top layer are drawn.
  addition.hold = true;
  calls.clear();
  const int32_t frame = form->Sea()->FrameCounter;
  const int renders = platform.renders;
  Frames(5);
  EXPECT_EQ(form->Sea()->FrameCounter, frame);
  EXPECT_EQ(form->OwnBoat->Power, 1);
  EXPECT_EQ(platform.renders, renders + 5);
  EXPECT_EQ(calls, std::vector<std::string>(5, "top"));
  EXPECT_TRUE(Drawn("probe top"));
  EXPECT_FALSE(Drawn("Depth  -300m"));
  addition.hold = false;

  platform.canDraw = false;
  calls.clear();
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"not-drawn"}));
  platform.canDraw = true;

  // A key the addition takes does nothing more; Shift+Esc still leaves when it passes.
  EXPECT_FALSE(form->FormKeyDown(nx::VK_ESCAPE, {true, false, false}));
  EXPECT_TRUE(form->FormKeyDown(kCloseKey, {}));
  calls.clear();
  form->FormClose();
  EXPECT_EQ(calls, (std::vector<std::string>{"closing 0"}));
}
