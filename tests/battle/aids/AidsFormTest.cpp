// The aids in the battle window on a headless machine (a fake platform with a recording
// overlay, the silent sound device, a real settings store and real ship files): the
// classic screen is the game's own screen call for call, the battle is the same with
// the aids on, the outcome banner is outlined, and the end leaves its summary and a
// line of history.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "battle/aids/Aids.h"
#include "battle/aids/AidsAddition.h"
#include "battle/aids/TacticalDisplay.h"
#include "battle/boats/Submarine.h"
#include "battle/environment/SeaBottom.h"
#include "battle/shell/MainForm.h"
#include "common/settings/Additions.h"
#include "common/settings/BattleHistory.h"
#include "common/settings/RegUty.h"
#include "media/canvas/RecordingCanvas.h"
#include "media/ipc/BattleSummary.h"
#include "media/sound/NullSoundDevice.h"
#include "tests/battle/shell/TestPlatform.h"

namespace fs = std::filesystem;

namespace {

// Every flipped overlay kept, to compare whole battles frame by frame.
struct TAidsPlatform : battletest::TTestPlatform {
  TAidsPlatform() { keepFrames = true; }
};

fs::path gDir;

class AidsFormTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char pattern[] = "/tmp/nautilex-aids-form-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    gDir = pattern;
    fs::create_directories(gDir / "run");
    fs::permissions(gDir / "run", fs::perms::owner_all);
    setenv("NAUTILEX_SETTINGS", (gDir / "settings.sqlite").c_str(), 1);
    setenv("NAUTILEX_RUNTIME_DIR", (gDir / "run").c_str(), 1);
    unsetenv("NAUTILEX_TRACE");
    for (const char* ship : {"Alpha", "Bravo"})
      std::ofstream(gDir / (std::string(ship) + ".ssx"))
          << "_MaxSpeed:50\n_ShotCount:4\n_MaxBitCount:20\n_durability:120\n_LimitDepth:-600\n";
    TRegUty& store = RegUty();
    store.WriteString("DataPath", gDir.string());
    store.WriteString("P1", (gDir / "Alpha.ssx").string());
    store.WriteString("P2", (gDir / "Bravo.ssx").string());
    store.WriteString("PLAYER", "P1");
    store.WriteInteger("P1mode", 0);
    store.WriteInteger("P2mode", 2);
    store.WriteInteger("cb_Debugmode", 0);  // read before the levels: absent, it stops the reading
    store.WriteString("Language", "English");
  }
  static void TearDownTestSuite() { fs::remove_all(gDir); }
  void SetUp() override {
    for (const TAddition& addition : Additions())
      if (addition.kind != TAdditionKind::Text)
        WriteAddition(RegUty(), addition.name, addition.byDefault);
    ClearBattleHistory(RegUty());
    nx::RemoveBattleSummary(gDir / "run" / "BattleSummary");
  }
  void TearDown() override { form.reset(); }

  void Open(const std::vector<std::string>& args = {"1998", "1"}) {
    form.reset();  // before its platform goes
    platform = std::make_unique<TAidsPlatform>();
    form = std::make_unique<TMainForm>(*platform);
    form->FormCreate(args);
    form->DXSoundInitialize();
    form->DX3DInitialize();
    platform->now += 3000;
    form->Idle();  // the match
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) form->DXTimerTimer();
  }
  // The battle of the tests: the other boat brought in 1500 m off the own boat's beam
  // (behind the camera's view), heard, then a ping.
  void PlayABattle() {
    form->EnemyBoat->Position = form->OwnBoat->Position;
    form->EnemyBoat->Position.x += 1500;
    Frames(40);
    platform->held = {'P'};
    Frames(1);
    platform->held.clear();
    Frames(80);
  }
  const TAidsAddition* Aids() const {
    for (const auto& addition : form->Additions())
      if (auto* aids = dynamic_cast<const TAidsAddition*>(addition.get())) return aids;
    return nullptr;
  }

  std::unique_ptr<TAidsPlatform> platform;
  std::unique_ptr<TMainForm> form;
};

// calls is part of all in the same order (what all adds stands between).
bool InOrderWithin(const std::vector<nx::TCanvasCall>& calls,
                   const std::vector<nx::TCanvasCall>& all) {
  size_t at = 0;
  for (const nx::TCanvasCall& call : all)
    if (at < calls.size() && call == calls[at]) ++at;
  return at == calls.size();
}

TEST_F(AidsFormTest, TheClassicScreenIsTheGamesOwnAndTheAidsOnlyAddToIt) {
  WriteAddition(RegUty(), additions::kClassicScreen, 1);
  Open();
  EXPECT_EQ(Aids(), nullptr);  // no aid on the screen at all
  EXPECT_FALSE(form->Console()->distinctMarkers);
  PlayABattle();
  const auto classic = platform->frames;
  const TPoint3 classicOwn = form->OwnBoat->Position, classicEnemy = form->EnemyBoat->Position;
  const long double classicHull = form->EnemyBoat->Hull;

  // The aids on, but the console's own markers, so every call of the game's screen must
  // be there unchanged and in its order.
  WriteAddition(RegUty(), additions::kClassicScreen, 0);
  WriteAddition(RegUty(), additions::kDistinctMarkers, 0);
  Open();
  ASSERT_NE(Aids(), nullptr);
  PlayABattle();
  ASSERT_EQ(platform->frames.size(), classic.size());
  size_t added = 0;
  for (size_t f = 0; f < classic.size(); ++f) {
    EXPECT_TRUE(InOrderWithin(classic[f], platform->frames[f])) << "frame " << f;
    added += platform->frames[f].size() - classic[f].size();
  }
  EXPECT_GT(added, classic.size() * 20);  // the plot and the rest in every frame
  // And the battle itself is the same battle.
  EXPECT_EQ(form->OwnBoat->Position.x, classicOwn.x);
  EXPECT_EQ(form->OwnBoat->Position.z, classicOwn.z);
  EXPECT_EQ(form->EnemyBoat->Position.x, classicEnemy.x);
  EXPECT_EQ(form->EnemyBoat->Position.z, classicEnemy.z);
  EXPECT_EQ(form->EnemyBoat->Hull, classicHull);
}

TEST_F(AidsFormTest, TheAidsFollowTheBoatTheConsoleShows) {
  RegUty().WriteInteger("cb_Debugmode", 1);
  Open();
  RegUty().WriteInteger("cb_Debugmode", 0);
  form->EnemyBoat->Heading = 180;
  form->SwitchBoat();
  Frames(1);
  // The plot's course line is the shown boat's: south, down from the centre.
  const nx::TPoint c = TTacticalDisplay::kPlotCentre;
  bool south = false;
  for (const nx::TCanvasCall& call : platform->frames.back())
    south |= call.Op == nx::TCanvasOp::Line && call.Pen.Color == nx::kWhite &&
             call.Points[1] == nx::TPoint{c.X, c.Y + 12};
  EXPECT_TRUE(south);
}

TEST_F(AidsFormTest, TheOutcomeBannerIsOutlinedInTheFramesItShows) {
  for (bool readable : {true, false}) {
    WriteAddition(RegUty(), additions::kReadableOutcome, readable ? 1 : 0);
    Open();
    form->EnemyBoat->Hull = 0;
    int bannerFrames = 0;
    for (int i = 0; i < 60; ++i) {
      Frames(1);
      std::vector<const nx::TCanvasCall*> banners;
      for (const nx::TCanvasCall& call : platform->frames.back())
        if (call.Text == " YOU WIN ") banners.push_back(&call);
      if (banners.empty()) continue;
      ++bannerFrames;
      EXPECT_EQ(banners.size() > 1, readable);
      EXPECT_EQ(banners.back()->Font.Color, nx::kBlue);  // the banner on top
      EXPECT_EQ(banners.back()->Points[0], (nx::TPoint{230, 200}));
    }
    EXPECT_GT(bannerFrames, 20);
  }
}

TEST_F(AidsFormTest, TheEndLeavesItsSummaryBesideTheLauncherAndALineOfHistory) {
  Open({"1998", "4"});
  form->EnemyBoat->Position.y = -1100;  // 500 m below its crush depth
  form->EnemyBoat->ComputerLevel = 0;   // and it stays there
  for (int i = 0; i < 2000 && platform->posted.empty(); ++i) Frames(1);
  ASSERT_FALSE(platform->posted.empty());
  form->FormClose();
  const auto summary = nx::ReadBattleSummary(gDir / "run" / "BattleSummary");
  ASSERT_TRUE(summary.has_value());
  EXPECT_EQ(summary->Result, nx::TBattleResult::Won);
  EXPECT_EQ(summary->Cause, nx::TBattleCause::Crushed);
  EXPECT_EQ(summary->HullPercent, 100);
  EXPECT_EQ(summary->Stage, 4);
  EXPECT_EQ(summary->Level, 2);
  EXPECT_EQ(summary->OwnShip, "Alpha");
  EXPECT_EQ(summary->EnemyShip, "Bravo");
  EXPECT_GT(summary->Seconds, 20);  // the banner alone is 20 s
  const std::vector<std::string> history = ReadBattleHistory(RegUty());
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(nx::DecodeBattleSummary(history[0]), summary);

  // Left before it was decided.
  Open();
  Frames(40);
  form->FormClose();
  const auto left = nx::TakeBattleSummary(gDir / "run" / "BattleSummary");
  ASSERT_TRUE(left.has_value());
  EXPECT_EQ(left->Result, nx::TBattleResult::Left);
  EXPECT_EQ(left->Cause, nx::TBattleCause::None);
  EXPECT_EQ(left->Seconds, 2);
  EXPECT_EQ(ReadBattleHistory(RegUty()).size(), 2u);

  // With the summary off, or for a replay, nothing is written.
  WriteAddition(RegUty(), additions::kBattleSummary, 0);
  Open();
  Frames(5);
  form->FormClose();
  EXPECT_FALSE(fs::exists(gDir / "run" / "BattleSummary"));
  EXPECT_EQ(ReadBattleHistory(RegUty()).size(), 2u);
  WriteAddition(RegUty(), additions::kBattleSummary, 1);
  // A replay watched or a training run leaves no summary and no line of history.
  const std::vector<std::vector<std::string>> runs = {
      {"1998", "1"}, {"--replay", "a.replay", "1998", "1"}, {"--training", "1998", "1"}};
  for (const auto& args : runs) {
    bool summary = false;
    for (const auto& addition : MakeAidAdditions(args))
      if (auto* aids = dynamic_cast<const TAidsAddition*>(addition.get()))
        summary = aids->Options().BattleSummary;
    EXPECT_EQ(summary, args[0] == "1998") << args[0];
  }
}

}  // namespace
