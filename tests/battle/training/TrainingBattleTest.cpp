// The practice stage in the battle window on a headless machine (a fake platform with
// a hand-driven clock and a recording overlay), on the game's own data as the data
// maker makes it (the steps file, the target boat, Stage1), over a real settings
// store. A scripted player presses keys tick by tick; each step moves on only when the
// player has done what it asks, never by waiting nor on other keys.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "battle/boats/Submarine.h"
#include "battle/boats/Torpedo.h"
#include "battle/environment/SeaBottom.h"
#include "battle/shell/MainForm.h"
#include "battle/texts/BattleText.h"
#include "battle/training/TrainingAddition.h"
#include "battle/training/TrainingTarget.h"
#include "common/settings/RegUty.h"
#include "media/canvas/RecordingCanvas.h"
#include "media/model/ModelLoader.h"
#include "media/sound/NullSoundDevice.h"
#include "tools/makedata/MakeData.h"

namespace fs = std::filesystem;

namespace {

using TPhase = TTrainingCourse::TPhase;

class TFakePlatform : public IBattlePlatform {
 public:
  TFakePlatform() { sound.SetCollection(std::vector<nx::TWaveCollectionItem>(10)); }
  bool CanDraw() override { return true; }
  void RenderScene(nx::TFrame&, nx::TViewport&, const nx::TDevice&) override {}
  nx::TCanvas& BeginOverlay() override {
    canvas.Calls.clear();
    return canvas;
  }
  void FlipOverlay() override {}
  int MeasuredRate() override { return 20; }
  TKeyState SampleKeys() override {
    TKeyState keys;
    for (int vk : held) keys.Set(vk);
    return keys;
  }
  nx::TSoundDevice& Sound() override { return sound; }
  int64_t NowMilliseconds() override { return now; }
  uint64_t WallClockSeed() override { return 1998; }
  std::shared_ptr<nx::TSceneLoader> SceneLoader() override { return loader; }

  int64_t now = 0;
  std::shared_ptr<nx::TSceneLoader> loader = std::make_shared<nx::TModelLoader>();
  std::set<int> held;
  nx::TRecordingCanvas canvas;
  nx::TNullSoundDevice sound;
};

fs::path gRoot;

class TrainingBattle : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    gRoot = fs::temp_directory_path() / ("nx-training-battle-" + std::to_string(::getpid()));
    fs::remove_all(gRoot);
    nx::MakeGameData(gRoot / "ssx", "7B3D90A4C2E15F68", gRoot / "data");
    fs::create_directories(gRoot / "run");
    fs::permissions(gRoot / "run", fs::perms::owner_all);
    setenv("NAUTILEX_SETTINGS", (gRoot / "settings.sqlite").c_str(), 1);
    setenv("NAUTILEX_RUNTIME_DIR", (gRoot / "run").c_str(), 1);
    unsetenv("NAUTILEX_TRACE");
  }
  static void TearDownTestSuite() { fs::remove_all(gRoot); }

  // The match as the launcher's Training entry writes it.
  void SetUp() override {
    TRegUty& store = RegUty();
    store.WriteString("DataPath", Data().string());
    store.WriteString("P1", (Data() / "SSN_01.ssx").string());
    store.WriteString("P2", (Data() / "Target.ssx").string());
    store.WriteString("PLAYER", "P1");
    store.WriteString("StageNo", "Stage1");
    store.WriteInteger("P1mode", 0);
    store.WriteInteger("P2mode", 0);
    store.WriteInteger("cb_alwaysWin", 0);
    store.WriteInteger("cb_Debugmode", 0);
    store.WriteString("Language", "English");
  }
  void TearDown() override { SetBattleLanguage(TBattleLanguage::Original); }
  static fs::path Data() { return gRoot / "data"; }

  void Open(std::vector<std::string> args) {
    form = std::make_unique<TMainForm>(platform);
    form->FormCreate(args);
    form->DXSoundInitialize();
    form->DX3DInitialize();
    platform.now += 3000;
    form->Idle();  // the match set-up
    training = nullptr;
    for (const auto& addition : form->Additions())
      if (auto* t = dynamic_cast<TTrainingAddition*>(addition.get())) training = &t->Course();
  }

  // --- the player
  void Frames(int n, std::set<int> held = {}) {
    platform.held = std::move(held);
    for (int i = 0; i < n; ++i) form->DXTimerTimer();
  }
  void Tap(int key) {
    Frames(1, {key});
    Frames(1);
  }
  // Ticks without keys until `done` holds (false when it did not within `limit`).
  template <typename TDone>
  bool Until(TDone done, int limit, std::set<int> held = {}) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frames(1, held);
    }
    return done();
  }
  long double OffTarget() {
    const TSubmarine& own = *form->OwnBoat;
    const TSubmarine& target = *form->EnemyBoat;
    long double off =
        std::fmod(TTrainingTarget::HeadingTowards(own.Position.x, own.Position.z, target.Position.x,
                                                  target.Position.z) -
                      own.Heading + 720,
                  360.0L);
    return off > 180 ? off - 360 : off;
  }
  // Turns the boat's bow onto the target, as a player reading the contact would.
  void Aim() {
    for (int i = 0; i < 2000 && std::fabs(OffTarget()) > 2; ++i)
      Frames(1, {OffTarget() > 0 ? nx::VK_LEFT : nx::VK_RIGHT});
  }
  size_t Step() const { return training->StepIndex(); }
  std::string StepName() const { return training->Steps().Steps[Step()].Name; }
  bool Drawn(const std::string& text) { return platform.canvas.FindText(text) != nullptr; }
  bool DrawnStarting(const std::string& start) {
    for (const std::string& text : platform.canvas.Texts())
      if (text.rfind(start, 0) == 0) return true;
    return false;
  }
  bool DrawnHolding(const std::string& part) {
    for (const std::string& text : platform.canvas.Texts())
      if (text.find(part) != std::string::npos) return true;
    return false;
  }
  // Where the boats and the weapons are, for a failure's message.
  std::string Where() {
    std::string text;
    for (size_t i = 0; i < form->Sea()->World.Count(); ++i) {
      TMoveobj* o = form->Sea()->World.Object(i);
      text += "\n" + std::to_string(i) + ": x=" + std::to_string(double(o->Position.x)) +
              " z=" + std::to_string(double(o->Position.z)) +
              " y=" + std::to_string(double(o->Position.y)) +
              " h=" + std::to_string(double(o->Heading));
      if (o->IsTorpedo()) {
        auto* t = static_cast<TTorpedo*>(o);
        text += " class=" + std::to_string(int(t->WeaponClass())) +
                " run=" + std::to_string(double(t->RunDistance)) +
                " seeker=" + std::to_string(int(t->SeekerState)) +
                " fuel=" + std::to_string(double(t->Fuel)) + (t->Target ? " target" : "") +
                (t->Owner == form->OwnBoat ? " own" : " target's");
      }
    }
    return text + "\ntarget hull " + std::to_string(double(form->EnemyBoat->Hull));
  }
  int TargetShots() const { return form->EnemyBoat->FireSystem->ShotCount; }
  TTorpedo* IncomingOnOwnBoat() {
    for (size_t i = 0; i < form->Sea()->World.Count(); ++i) {
      TMoveobj* object = form->Sea()->World.Object(i);
      if (object->IsTorpedo() && static_cast<TTorpedo*>(object)->Owner == form->EnemyBoat &&
          static_cast<TTorpedo*>(object)->Target == form->OwnBoat)
        return static_cast<TTorpedo*>(object);
    }
    return nullptr;
  }

  TFakePlatform platform;
  std::unique_ptr<TMainForm> form;
  const TTrainingCourse* training = nullptr;
};

// The whole stage, step by step, and at each step what does not move it on.
TEST_F(TrainingBattle, PlayedThroughStepByStepByThePlayersKeys) {
  Open({"--training", "1998", "1"});
  ASSERT_NE(training, nullptr);
  ASSERT_TRUE(form->OwnBoat->Loaded);
  ASSERT_TRUE(form->EnemyBoat->Loaded) << "the target comes from the game's data";
  ASSERT_EQ(training->Phase(), TPhase::Step);
  EXPECT_TRUE(training->Steps().Skipped.empty());
  ASSERT_EQ(training->Steps().Steps.size(), 12u);
  TSubmarine& own = *form->OwnBoat;
  TSubmarine& target = *form->EnemyBoat;
  EXPECT_EQ(target.Position.z, own.Position.z + 2500);
  EXPECT_EQ(target.ComputerLevel, 0);

  // welcome: waiting, and keys that are not Space, leave it.
  Frames(1);
  EXPECT_TRUE(Drawn("Training 1/12"));
  EXPECT_TRUE(DrawnStarting("Welcome aboard."));
  Frames(400);
  Frames(5, {nx::VK_RETURN, 'T', nx::VK_F5});
  Frames(5, {nx::VK_SHIFT});
  EXPECT_EQ(StepName(), "welcome");
  Frames(3, {nx::VK_SPACE});
  EXPECT_EQ(StepName(), "move") << "one press, one step";
  Frames(1);
  EXPECT_TRUE(Drawn("Training 2/12"));
  EXPECT_EQ(target.FireSystem->ShotCount, 0);

  // move: throttle alone is half the step; turning makes it whole.
  Frames(45, {nx::VK_INSERT});
  Frames(200);
  EXPECT_EQ(StepName(), "move");
  EXPECT_TRUE(Drawn("1 of 2 done"));
  ASSERT_TRUE(Until([&] { return StepName() != "move"; }, 400, {nx::VK_LEFT}));
  EXPECT_EQ(StepName(), "dive");
  EXPECT_GT(target.SpeedKmh, 4) << "the target is under way, slowly";
  EXPECT_LT(target.SpeedKmh, 7);

  // dive, then rise.
  Frames(300);
  EXPECT_EQ(StepName(), "dive") << "holding depth goes nowhere";
  Tap(nx::VK_NEXT);
  ASSERT_TRUE(Until([&] { return StepName() != "dive"; }, 1200));
  EXPECT_LT(own.Position.y, -400);
  EXPECT_EQ(StepName(), "rise");
  Tap(nx::VK_PRIOR);
  Tap(nx::VK_PRIOR);
  ASSERT_TRUE(Until([&] { return StepName() != "rise"; }, 2000));
  EXPECT_GT(own.Position.y, -250);
  Tap(nx::VK_NEXT);  // hold this depth

  // ping: nothing without P.
  EXPECT_EQ(StepName(), "ping");
  Frames(300);
  EXPECT_EQ(StepName(), "ping");
  Tap('P');
  Until([&] { return StepName() != "ping"; }, 5);
  EXPECT_EQ(StepName(), "analysis");

  // analysis: the estimate shows once the ping fades; T clears it.
  ASSERT_TRUE(Until([&] { return training->Watch().MetCount() == 1; }, 200))
      << "the estimate shows";
  Frames(300);
  EXPECT_EQ(StepName(), "analysis");
  Tap('T');
  EXPECT_EQ(StepName(), "load");

  // load: a tube loads for four seconds; only a ready one counts.
  Tap('1');
  Frames(60);
  EXPECT_EQ(StepName(), "load");
  ASSERT_TRUE(Until([&] { return StepName() != "load"; }, 40));
  EXPECT_EQ(StepName(), "wire");

  // wire: fired and then steered.
  Aim();
  Tap('1');
  Frames(20);
  EXPECT_EQ(StepName(), "wire");
  EXPECT_TRUE(Drawn("1 of 2 done"));
  ASSERT_TRUE(Until([&] { return StepName() != "wire"; }, 200, {nx::VK_CONTROL, nx::VK_LEFT}));
  EXPECT_EQ(StepName(), "decoy");

  // decoy: the target has fired nothing so far; it fires once the player's decoy is ready.
  EXPECT_EQ(TargetShots(), 0);
  Frames(300);
  EXPECT_EQ(TargetShots(), 0) << "no countermeasure ready, no attack";
  Tap(nx::VK_F7);
  Tap('2');
  ASSERT_TRUE(Until([&] { return TargetShots() == 1; }, 2000)) << "the target fires";
  ASSERT_TRUE(Until([&] { return IncomingOnOwnBoat() != nullptr; }, 3000))
      << "its torpedo homes on the player";
  Frames(1);
  EXPECT_TRUE(Drawn(" LOCKED "));
  EXPECT_EQ(StepName(), "decoy");
  Tap('2');  // the decoy
  EXPECT_EQ(StepName(), "active");
  EXPECT_EQ(TargetShots(), 1) << "the lesson's one torpedo";

  // active: fired, it is harmless until it has run its preset distance.
  Tap(nx::VK_F1);
  Tap(nx::VK_F9);
  Tap('3');
  Frames(85);
  Aim();
  Tap('3');
  Frames(100);
  EXPECT_EQ(StepName(), "active");
  EXPECT_TRUE(DrawnStarting("Act.H 14"));
  EXPECT_TRUE(DrawnHolding(" of 1000 m: cannot explode"));
  ASSERT_TRUE(Until([&] { return StepName() != "active"; }, 800));
  Frames(1);
  EXPECT_TRUE(DrawnStarting("Act.H 10")) << "armed just past 1000 m";
  EXPECT_TRUE(DrawnHolding(" m: armed"));

  // passive, then the hit that ends the training.
  EXPECT_EQ(StepName(), "passive");
  Tap(nx::VK_F2);
  Tap('4');
  Frames(85);
  Tap('4');
  EXPECT_EQ(StepName(), "hit");
  const long double hull = target.Hull;
  // The torpedoes on their way may have hit already, or may miss: then fire again.
  const auto finished = [&] { return training->Phase() == TPhase::Finished; };
  for (int shot = 0; shot < 4 && !Until(finished, 1500); ++shot) {
    Tap(nx::VK_F1);
    Tap('5');
    Frames(85);
    Aim();
    Tap('5');
  }
  ASSERT_TRUE(finished()) << "a torpedo hits the target " << Where();
  EXPECT_LT(target.Hull, hull);
  EXPECT_GT(target.Hull, 0) << "durable enough for a few hits";
  Frames(1);
  EXPECT_TRUE(Drawn("Training complete"));
  EXPECT_TRUE(DrawnStarting("Well done: that is the whole training."));
  EXPECT_EQ(TargetShots(), 1) << "the target fired only in the decoy lesson";
  // Shift+Esc is still the way out.
  EXPECT_TRUE(form->FormKeyDown(nx::VK_ESCAPE, {true, false, false}));
}

// Without --training nothing of it runs: no panel, and the second boat is the rules'.
TEST_F(TrainingBattle, WithoutTheOptionTheBattleIsTheRules) {
  Open({"1998", "1"});
  EXPECT_EQ(training, nullptr);
  for (const auto& addition : form->Additions())
    EXPECT_EQ(dynamic_cast<TTrainingAddition*>(addition.get()), nullptr);
  EXPECT_EQ(form->EnemyBoat->Position.z, 2000) << "placed by the rules";
  EXPECT_EQ(form->EnemyBoat->Power, 0);
  Frames(5, {nx::VK_SPACE});
  EXPECT_FALSE(DrawnStarting("Training"));
  // Nor outside single play.
  Open({"--training", "VIEW", "1"});
  EXPECT_EQ(training, nullptr);
}

TEST_F(TrainingBattle, WithoutItsStepsFileItSaysSoAndShiftEscLeaves) {
  fs::rename(Data() / "Training.txt", Data() / "Training.off");
  Open({"--training", "1998", "1"});
  fs::rename(Data() / "Training.off", Data() / "Training.txt");
  ASSERT_NE(training, nullptr);
  EXPECT_EQ(training->Phase(), TPhase::NoSteps);
  Frames(1, {nx::VK_SPACE});
  EXPECT_TRUE(Drawn("Training"));
  EXPECT_TRUE(DrawnStarting("No training steps"));
  EXPECT_TRUE(form->FormKeyDown(nx::VK_ESCAPE, {true, false, false}));
}

// A target sunk before the last step ends the training; the rules' outcome follows.
TEST_F(TrainingBattle, ASunkTargetEndsTheTraining) {
  Open({"--training", "1998", "1"});
  Tap(nx::VK_SPACE);
  form->EnemyBoat->Hull = 0;
  Frames(2);
  EXPECT_EQ(training->Phase(), TPhase::TargetSunk);
  EXPECT_TRUE(Drawn("The target is sunk: the training is over."));
}

// A step that needs the target cannot be done without it: Space goes on.
TEST_F(TrainingBattle, AStepThatCannotBeDoneGoesOnWithSpace) {
  RegUty().WriteString("P2", (Data() / "NoSuchBoat.ssx").string());
  Open({"--training", "1998", "1"});
  ASSERT_FALSE(form->EnemyBoat->Loaded);
  Tap(nx::VK_SPACE);            // welcome
  Frames(45, {nx::VK_INSERT});  // move, which needs no target
  Until([&] { return StepName() != "move"; }, 400, {nx::VK_LEFT});
  EXPECT_EQ(StepName(), "dive");
  Tap(nx::VK_SPACE);
  EXPECT_EQ(StepName(), "dive") << "a step that can be done needs doing";
  Tap(nx::VK_NEXT);
  Until([&] { return StepName() != "dive"; }, 1200);
  Tap(nx::VK_PRIOR);
  Tap(nx::VK_PRIOR);
  Until([&] { return StepName() != "rise"; }, 2000);
  EXPECT_EQ(StepName(), "ping");
  Tap('P');
  EXPECT_EQ(StepName(), "ping");
  Frames(1);
  EXPECT_TRUE(Drawn("The target boat is missing (Target.ssx)."));
  Tap(nx::VK_SPACE);
  EXPECT_EQ(StepName(), "analysis");
}

// In the game's own language the panel speaks Japanese, from the same file.
TEST_F(TrainingBattle, TheOriginalLanguageShowsTheJapaneseSteps) {
  RegUty().WriteString("Language", "Original");
  Open({"--training", "1998", "1"});
  Frames(1);
  EXPECT_TRUE(Drawn("訓練 1/12"));
  EXPECT_TRUE(DrawnStarting("ようこそ。"));
  EXPECT_TRUE(DrawnStarting("Space:開始"));
}

}  // namespace
