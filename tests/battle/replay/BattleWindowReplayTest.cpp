// The battle window records its battle as it runs, the headless tool verifies the
// recording on the same tick code, and the window plays it again: whatever the viewer
// does (speeds, pauses, jumps, another console, the camera on a weapon), the replayed
// battle keeps every recorded checksum and its outcome, and the launcher hears nothing.
#include <gtest/gtest.h>

#include "battle/boats/Submarine.h"
#include "battle/environment/SeaBottom.h"
#include "battle/replay/ReplayReader.h"
#include "battle/replay/ReplaySummary.h"
#include "battle/shell/ReplayChecksum.h"
#include "battle/shell/ReplayPlayback.h"
#include "battle/shell/ReplayedBattle.h"
#include "battle/texts/ReplayTexts.h"
#include "media/ipc/MessageListener.h"
#include "tests/battle/replay/BattleWindowFixture.h"
#include "tests/battle/replay/ReplayFixture.h"

using namespace windowtest;

namespace {

// Plays a battle as a player at this machine would: three seconds before the match,
// then keys held, the measured rate changing, frames that cannot draw, the clock's
// second running on, the debug mode's boat switch, the display initialised again with
// the match set up anew, until the end of the match closes the window (at most
// maxTicks frames). The launcher is a listening socket. Answers the frames run.
int PlayLive(TTestPlatform& p, TMainForm& form, int maxTicks) {
  form.FormCreate({"1998", "2"});
  form.DXSoundInitialize();
  form.DX3DInitialize();
  for (int i = 0; i < 30; ++i) {
    p.now += 50;
    form.Idle();
    form.DXTimerTimer();
  }
  p.now += 3000;
  form.Idle();  // the match
  int tick = 0;
  for (; tick < maxTicks && p.posted.empty(); ++tick) {
    p.held.clear();
    if (tick >= 10 && tick < 80) p.held.insert(nx::VK_ADD);                  // throttle up
    if (tick >= 100 && tick < 160) p.held = {nx::VK_LEFT, nx::VK_NEXT};      // turn and dive
    if (tick == 200 || tick == 300) p.held.insert('1');                      // load, then fire
    if (tick >= 320 && tick < 340) p.held = {nx::VK_CONTROL, nx::VK_RIGHT};  // steer it
    if (tick == 360) p.held.insert('P');
    if (tick >= 380 && tick < 390) p.held = {nx::VK_MENU, nx::VK_LEFT};  // the camera
    p.rate = tick < 150 ? 20 : tick < 400 ? 19 : 21;
    p.canDraw = !(tick >= 170 && tick < 174);
    p.second = (tick / 20 + 17) % 60;
    if (tick == 420) form.FormKeyDown(nx::VK_F4, {true, false, false});  // take the other boat
    if (tick == 480) form.FormKeyDown(nx::VK_F4, {true, false, false});  // and back
    if (tick == 520) {
      form.DX3DInitialize();  // a new display: the boats placed anew, the match again later
      p.now += 3000;
    }
    if (tick == 521) form.Idle();
    p.now += 50;
    form.DXTimerTimer();
  }
  for (int key : p.posted)
    if (form.FormKeyDown(key, {})) break;
  form.FormClose();
  return tick;
}

class BattleWindowReplay : public TBattleWindowTest {};

TEST_F(BattleWindowReplay, ABattleOfTheWindowIsRecordedAndVerifiesInTheHeadlessTool) {
  RegUty().WriteInteger("cb_Debugmode", 1);
  nx::TMessageListener launcher;
  ASSERT_TRUE(launcher.Listen(Dir() / "run" / "TNautilexfm", nullptr));
  TTestPlatform platform;
  int ticks = 0;
  {
    TMainForm form(platform);
    ticks = PlayLive(platform, form, 8000);
    ASSERT_FALSE(platform.posted.empty()) << "the match did not end in " << ticks << " frames";
  }
  ASSERT_EQ(launcher.ReadPending().size(), 1u);  // the battle's own outcome went out

  const std::vector<fs::path> replays = ReplaysIn(ReplayFolder());
  ASSERT_EQ(replays.size(), 1u);
  nx::TReplayReader reader = nx::TReplayReader::Open(replays[0]);
  EXPECT_FALSE(reader.CutShort());
  EXPECT_EQ(reader.TickCount(), ticks);
  EXPECT_EQ(reader.Outcome(), nx::TReplayOutcome::Lost);  // an idle player meets level 3
  // The file's name and header: stage, ships, the window's end of a match.
  const nx::TReplaySummary summary = nx::SummarizeHeader(reader.Header());
  EXPECT_EQ(summary.Ships, (std::array<std::string, 2>{"SSN_01", "SSN_02"}));
  EXPECT_NE(replays[0].filename().string().find("_SSN_01_vs_SSN_02.nxreplay"), std::string::npos);
  const nx::TReplayHeader& header = reader.Header();
  EXPECT_EQ(header.Program, "Abyssrun");
  EXPECT_EQ(header.Seed, 12345u);
  EXPECT_EQ(header.StartFrame, 30);
  EXPECT_EQ(header.Setting("IPaddress"), nullptr);
  EXPECT_EQ(header.Setting("Driver"), nullptr);
  EXPECT_EQ(header.Setting("DataPath")->Text, "ssx");
  EXPECT_EQ(header.Setting("P1")->Text, "SSN_01.ssx");
  std::set<std::string> files;
  for (const nx::TDataFileHash& file : header.Files)
    if (file.Present) files.insert(file.Name);
  for (const char* name : {"SSN_01.ssx", "TSSN_01.x", "SSN_02.ssx", "TSSN_02.x", "Stage1.Map",
                           "Stage1.bmp", "TGyorai.x", "Bom.x"})
    EXPECT_TRUE(files.count(name)) << name;
  EXPECT_GE(reader.Checksums().size(), static_cast<size_t>(ticks / 20));

  // The headless tool re-simulates it on the window's own tick code: every checksum.
  const TRun run = Verify(replays[0], Data());
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("checksums of " + std::to_string(ticks) + " ticks match"),
            std::string::npos)
      << run.output;
}

TEST_F(BattleWindowReplay, WatchingNeverChangesTheCourseAndTellsTheLauncherNothing) {
  TTestPlatform live;
  {
    TMainForm form(live);
    PlayLive(live, form, 8000);
  }
  const fs::path file = ReplaysIn(ReplayFolder()).at(0);
  const int64_t ticks = nx::TReplayReader::Open(file).TickCount();

  nx::TMessageListener launcher;
  ASSERT_TRUE(launcher.Listen(Dir() / "run" / "TNautilexfm", nullptr));
  TTestPlatform screen;
  screen.seed = 999;  // the replay's seed plays, not the machine's
  {
    TMainForm form(screen);
    form.ReplayDataFolder = Data();
    form.FormCreate({"--replay", file.string()});
    ASSERT_NE(form.Replay(), nullptr) << (screen.errors.empty() ? "" : screen.errors[0]);
    TReplayedBattle& replay = *form.Replay();
    EXPECT_EQ(form.RunMode, TRunMode::SinglePlay);
    EXPECT_EQ(form.Seed(), 12345u);
    form.DXSoundInitialize();
    form.DX3DInitialize();
    // The match is set up at once, as recorded.
    ASSERT_TRUE(form.OwnBoat && form.OwnBoat->Loaded);
    EXPECT_EQ(form.Sea()->FrameCounter, 30);

    const auto frames = [&](int n) {
      for (int i = 0; i < n; ++i) form.DXTimerTimer();
    };
    const auto key = [&](int vk, TKeyModifiers modifiers = {}) {
      EXPECT_FALSE(form.FormKeyDown(vk, modifiers));
    };
    frames(40);
    EXPECT_EQ(replay.TicksRun(), 40);
    EXPECT_NE(screen.canvas.FindText(Say(texts::kReplayKeysPause)), nullptr);  // the keys on screen
    key(nx::VK_DOWN);
    key(nx::VK_DOWN);  // 1/4x: a tick every fourth frame
    frames(8);
    EXPECT_EQ(replay.TicksRun(), 42);
    key(nx::VK_SPACE);  // paused: the picture only
    const int renders = screen.renders;
    frames(5);
    EXPECT_EQ(replay.TicksRun(), 42);
    EXPECT_EQ(screen.renders, renders + 5);
    key(nx::VK_SPACE);
    for (int i = 0; i < 5; ++i) key(nx::VK_UP);  // 8x
    frames(10);
    EXPECT_EQ(replay.TicksRun(), 122);
    // The other boat's console, the camera on the next object and orbiting it.
    TSubmarine* own = form.OwnBoat;
    key('C');
    EXPECT_EQ(form.Console()->submarine, form.EnemyBoat);
    EXPECT_EQ(form.Keys().CommandedBoat(), own);  // the recorded keys still steer the own boat
    EXPECT_EQ(form.Sea()->World.Object(0), own);  // and the world's order stands
    key(nx::VK_TAB);
    key(nx::VK_LEFT, {false, false, true});
    EXPECT_TRUE(form.CameraFree());
    frames(40);
    key(nx::VK_LEFT);  // 30 s back: made again from the start, without drawing
    EXPECT_EQ(replay.TicksRun(), 0);
    EXPECT_EQ(form.Console()->submarine, form.EnemyBoat);  // the viewer's choice stands
    key(nx::VK_RIGHT);
    key(nx::VK_RIGHT);
    EXPECT_EQ(replay.TicksRun(), 1200);
    EXPECT_FALSE(replay.Verifier().Failed()) << replay.Result().Message;
    frames(static_cast<int>(ticks));  // to the end at 8x, and on past it
    EXPECT_TRUE(replay.AtEnd());
    EXPECT_TRUE(form.MatchEnded());
    const nx::TVerifyResult result = replay.Result();
    EXPECT_TRUE(result.Matched) << result.Message;
    EXPECT_EQ(result.Compared, nx::TReplayReader::Open(file).Checksums().size());
    EXPECT_EQ(form.Outcome.Won, 0);
    EXPECT_GT(form.Outcome.LoseFrames, 400);  // the loss as it was played
    EXPECT_TRUE(screen.posted.empty());       // a replay's end closes nothing
    EXPECT_TRUE(form.FormKeyDown(nx::VK_ESCAPE, {true, false, false}));  // Shift+Esc leaves
    form.FormClose();
  }
  EXPECT_TRUE(launcher.ReadPending().empty());
  // Watching records nothing, and the store the battle had is back.
  EXPECT_EQ(ReplaysIn(ReplayFolder()).size(), 1u);
  EXPECT_EQ(RegUty().ReadString("IPaddress"), "10.1.2.3");
}

TEST_F(BattleWindowReplay, JumpsBackAndForthComeToTheRecordedWorld) {
  TTestPlatform live;
  {
    TMainForm form(live);
    PlayLive(live, form, 900);  // closed early: a replay without an outcome
  }
  const fs::path file = ReplaysIn(ReplayFolder()).at(0);
  EXPECT_EQ(nx::TReplayReader::Open(file).Outcome(), nx::TReplayOutcome::Unfinished);
  TTestPlatform screen;
  TMainForm form(screen);
  form.ReplayDataFolder = Data();
  form.FormCreate({"--replay", file.string()});
  ASSERT_NE(form.Replay(), nullptr);
  form.DX3DInitialize();
  TReplayedBattle& replay = *form.Replay();
  replay.RunTo(form, 700);
  const uint64_t at700 = ReplayWorldChecksum(form);
  const TKeyState keys = form.Keys().Keys();
  replay.RunTo(form, 250);  // back: from the start
  replay.RunTo(form, 700);
  EXPECT_EQ(ReplayWorldChecksum(form), at700);
  EXPECT_EQ(form.Keys().Keys(), keys);
  replay.Jump(form, 3600);  // past the end stops at the end
  EXPECT_TRUE(replay.AtEnd());
  EXPECT_TRUE(replay.Result().Matched) << replay.Result().Message;
}

TEST_F(BattleWindowReplay, AReplayThatCannotBePlayedSaysWhyAndCloses) {
  TTestPlatform live;
  {
    TMainForm form(live);
    PlayLive(live, form, 60);
  }
  const fs::path good = ReplaysIn(ReplayFolder()).at(0);
  replaytest::TTestFolder folder;
  // A damaged header, a file that is none, a changed ship file in the data folder.
  std::vector<uint8_t> bytes = replaytest::FileBytes(good);
  bytes[20] ^= 0x40;
  replaytest::WriteBytes(folder / "damaged.nxreplay", bytes);
  replaytest::WriteBytes(folder / "none.nxreplay", {'h', 'e', 'l', 'l', 'o'});
  const fs::path changed = folder / "ssx";
  fs::create_directories(changed);
  for (const auto& entry : fs::directory_iterator(Data()))
    if (entry.path().filename() != "SSN_02.ssx")
      fs::create_symlink(entry.path(), changed / entry.path().filename());
  std::string ship;
  ASSERT_TRUE(nx::ReadWholeFile(Data() / "SSN_02.ssx", ship));
  replaytest::WriteBytes(changed / "SSN_02.ssx", {ship.begin(), ship.end() - 1});

  nx::TMessageListener launcher;
  ASSERT_TRUE(launcher.Listen(Dir() / "run" / "TNautilexfm", nullptr));
  struct TCase {
    fs::path file, data;
    std::string said;
  } cases[] = {
      {folder / "damaged.nxreplay", Data(), "damaged"},
      {folder / "none.nxreplay", Data(), "not a replay"},
      {folder / "missing.nxreplay", Data(), "missing.nxreplay"},
      {good, changed, "data file \"SSN_02.ssx\""},
  };
  for (const TCase& c : cases) {
    TTestPlatform screen;
    TMainForm form(screen);
    form.ReplayDataFolder = c.data;
    form.FormCreate({"--replay", c.file.string()});
    EXPECT_EQ(form.Replay(), nullptr) << c.file;
    ASSERT_EQ(screen.errors.size(), 1u) << c.file;
    EXPECT_NE(screen.errors[0].find(c.said), std::string::npos) << screen.errors[0];
    EXPECT_EQ(screen.posted, std::vector<int>{kCloseKey});  // and the window closes
    form.FormClose();
  }
  EXPECT_TRUE(launcher.ReadPending().empty());
}

// A replay is outside input: one that asks for the scene to be set up over and over
// (each set-up reads the stage and the ships again) is not followed there, and the
// check says so instead of taking hours.
TEST_F(BattleWindowReplay, AReplayThatSetsTheBattleUpOverAndOverIsNotFollowed) {
  TTestPlatform live;
  {
    TMainForm form(live);
    PlayLive(live, form, 40);
  }
  const nx::TReplayHeader header =
      nx::TReplayReader::Open(ReplaysIn(ReplayFolder()).at(0)).Header();
  replaytest::TTestFolder folder;
  const fs::path hostile = folder / "hostile.nxreplay";
  {
    nx::TReplayWriter writer(hostile, header);
    for (int tick = 0; tick < 20; ++tick) {
      for (int i = 0; i < 500; ++i) writer.SceneReset();
      writer.EndTick();
    }
    writer.Finish(nx::TReplayOutcome::Unfinished);
  }
  TTestPlatform screen;
  TMainForm form(screen);
  form.ReplayDataFolder = Data();
  form.FormCreate({"--replay", hostile.string()});
  ASSERT_NE(form.Replay(), nullptr);
  form.DX3DInitialize();
  TReplayedBattle& replay = *form.Replay();
  while (replay.Step(form, false)) {
  }
  EXPECT_EQ(replay.TicksRun(), 20);
  const nx::TVerifyResult result = replay.Result();
  EXPECT_FALSE(result.Matched);
  EXPECT_EQ(result.FirstDifference, 0);
  EXPECT_NE(result.Message.find("sets the battle up again more than 64 times"), std::string::npos)
      << result.Message;
}

}  // namespace
