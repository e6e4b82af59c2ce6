// The pause menu in a headless battle window (a fake platform with a hand-driven clock
// and a recording overlay, over a real settings store and real fixture ships): in single
// play it holds every clock of the battle and lets them run on again; in a network
// battle the world goes on while the menu has the keys; leaving asks first; Shift+Esc
// leaves at once; with "ClassicScreen" there is no menu and Esc does nothing.
#include "battle/shell/PauseMenu.h"
#include "common/settings/Additions.h"
#include "tests/battle/controls/ControlsBattle.h"

namespace {

using namespace controls_test;

class TJoiningNetwork : public INetworkSide {
 public:
  void Poll(TNetState& netState, bool& startMatch) override {
    if (!joined) return;
    netState = TNetState::Connected;
    startMatch = true;
    joined = false;
  }
  bool joined = true;
};

class PauseMenuTest : public TControlsBattle {
 protected:
  void SetUp() override { WriteAddition(RegUty(), additions::kClassicScreen, 0); }

  TPauseMenu* Menu() {
    for (const auto& addition : form->Additions())
      if (auto* menu = dynamic_cast<TPauseMenu*>(addition.get())) return menu;
    return nullptr;
  }
  // Every clock of the battle's rules that a pause must hold.
  struct TClocks {
    int32_t frame, ping, explosion, pingTimer, shock, winWait, winFrames;
    long double z;
    bool operator==(const TClocks&) const = default;
  };
  TClocks Clocks() {
    const TSeaBottom& sea = *form->Sea();
    return {sea.FrameCounter,         sea.PingCountdown,         sea.ExplosionCountdown,
            form->OwnBoat->PingTimer, form->OwnBoat->ShockTimer, form->Outcome.WinWait,
            form->Outcome.WinFrames,  form->OwnBoat->Position.z};
  }
};

TEST_F(PauseMenuTest, ThePauseHoldsEveryClockOfTheBattleAndResumesThem) {
  Open({"1998", "1"});
  ASSERT_NE(Menu(), nullptr);
  // Before the match is set up there is nothing to pause: the set-up keeps its time.
  Frames(3);
  EXPECT_FALSE(Key(kMenuKey));
  EXPECT_FALSE(Menu()->Open());
  After(3000);
  ASSERT_TRUE(form->OwnBoat->Loaded);

  // Everything running: the throttle, a ping, an explosion, a shock, the won match's
  // wait for the enemy's torpedoes and its banner frames.
  form->OwnBoat->Power = 100;
  form->OwnBoat->SetSpeed(40);
  platform.held = {'P'};
  Frames(1);
  platform.held = {};
  form->Sea()->ExplosionCountdown = 200;
  form->OwnBoat->ShockTimer = 150;
  form->EnemyBoat->Hull = 0;
  Frames(5);
  const TClocks before = Clocks();
  EXPECT_GT(before.ping, 0);
  EXPECT_GT(before.winFrames, 0);

  EXPECT_FALSE(Key(kMenuKey));  // taken: the window does not close
  ASSERT_TRUE(Menu()->Open());
  const int renders = platform.renders;
  platform.held = {nx::VK_ADD, 'P', nx::VK_LEFT};
  platform.now += 60000;  // a minute of pause
  Frames(200);
  EXPECT_EQ(Clocks(), before);
  EXPECT_EQ(form->OwnBoat->Power, 100);
  EXPECT_EQ(platform.renders, renders + 200);  // the picture goes on
  EXPECT_TRUE(Drawn("Paused"));
  EXPECT_TRUE(Drawn("> Resume"));
  EXPECT_TRUE(Drawn("Throttle up"));
  EXPECT_TRUE(Drawn("Num + / Insert"));
  EXPECT_TRUE(Drawn("Right trigger"));

  // Resumed, every clock runs on from where it stood, one tick a frame.
  platform.held = {};
  EXPECT_FALSE(Key(kMenuKey));
  EXPECT_FALSE(Menu()->Open());
  Frames(10);
  const TClocks after = Clocks();
  EXPECT_EQ(after.frame, before.frame + 10);
  EXPECT_EQ(after.ping, before.ping - 10);
  EXPECT_EQ(after.pingTimer, before.pingTimer - 10);
  EXPECT_EQ(after.explosion, before.explosion - 10);
  EXPECT_EQ(after.shock, before.shock - 10);
  EXPECT_EQ(after.winWait, before.winWait + 10);
  EXPECT_EQ(after.winFrames, before.winFrames + 10);
  EXPECT_NE(after.z, before.z);
  EXPECT_FALSE(Drawn("Paused"));
}

TEST_F(PauseMenuTest, TheMenusKeysTurnThePagesAndLeavingAsksFirst) {
  Open({"1998", "1"});
  After(3000);
  Frames(2);
  TPauseMenu& menu = *Menu();
  Key(kMenuKey);
  EXPECT_EQ(menu.Page(), 0u);
  Key(nx::VK_RIGHT);
  Key(kPadMenuRight);
  EXPECT_EQ(menu.Page(), 2u);
  Key(nx::VK_LEFT);
  Key(kPadMenuLeft);
  Key(kPadMenuLeft);
  EXPECT_EQ(menu.Page(), menu.PageCount() - 1);  // round to the last
  Frames(1);
  EXPECT_TRUE(Drawn("Enemy torpedo"));  // the markers' legend, after the keys' pages
  Key(nx::VK_LEFT);
  Frames(1);
  EXPECT_TRUE(Drawn("Camera: zoom in"));

  // Leave: asked first, "no" keeps the battle.
  Key(nx::VK_DOWN);
  Key(nx::VK_RETURN);
  ASSERT_TRUE(menu.Asking());
  Frames(1);
  EXPECT_TRUE(Drawn("Leaving counts as a lost stage."));
  Key(nx::VK_ESCAPE);
  EXPECT_FALSE(menu.Asking());
  EXPECT_TRUE(menu.Open());
  EXPECT_TRUE(platform.posted.empty());
  // A battle already won stays won: nothing is said of losing then.
  form->Outcome.Won = 1;
  Key(kPadMenuChoose);
  Frames(1);
  EXPECT_TRUE(Drawn("Leave the battle?"));
  EXPECT_FALSE(Drawn("Leaving counts as a lost stage."));
  // "Yes" closes the window as the end of a match does, still held.
  Key(kPadMenuChoose);
  EXPECT_EQ(platform.posted, std::vector<int>{kCloseKey});
  EXPECT_TRUE(menu.Open());
  EXPECT_TRUE(Key(kCloseKey));  // the posted key passes the menu and closes
  // Shift+Esc leaves at once, whatever the menu shows.
  EXPECT_TRUE(Key(nx::VK_ESCAPE, {true, false, false}));
  // Any other key is the menu's.
  EXPECT_FALSE(Key(nx::VK_F4, {true, false, false}));
}

TEST_F(PauseMenuTest, KeysHeldWhenTheMenuClosesActOnlyOnceLetGo) {
  Open({"1998", "1"});
  After(3000);
  Key(kMenuKey);
  platform.held = {nx::VK_ADD};
  Key(nx::VK_RETURN);  // Resume, with the throttle key held
  ASSERT_FALSE(Menu()->Open());
  Frames(5);
  EXPECT_EQ(form->OwnBoat->Power, 0);
  platform.held = {};
  Frames(1);
  platform.held = {nx::VK_ADD};
  Frames(5);
  EXPECT_EQ(form->OwnBoat->Power, 5);
}

TEST_F(PauseMenuTest, InANetworkBattleTheWorldGoesOnAndTheMenuHasTheKeys) {
  TJoiningNetwork network;
  Open({"1999", "1"}, &network);
  After(1000);  // the session set-up
  After(0);     // the second player joined
  After(1000);  // the match set-up
  ASSERT_TRUE(form->OwnBoat->Loaded);
  platform.held = {nx::VK_ADD};
  Frames(3);
  ASSERT_EQ(form->OwnBoat->Power, 3);
  Key(kMenuKey);
  ASSERT_TRUE(Menu()->Open());
  const int32_t frame = form->Sea()->FrameCounter;
  Frames(10);
  EXPECT_EQ(form->Sea()->FrameCounter, frame + 10);
  EXPECT_EQ(form->OwnBoat->Power, 3);  // the keys are the menu's
  EXPECT_TRUE(Drawn("Menu - the battle goes on"));
  EXPECT_TRUE(Drawn("> Back to the battle"));
  Key(nx::VK_DOWN);
  Key(nx::VK_RETURN);
  Frames(1);
  EXPECT_TRUE(Drawn("Leaving counts as a lost battle."));
  Key(kPadMenuBack);
  Key(kPadMenuBack);
  EXPECT_FALSE(Menu()->Open());
}

TEST_F(PauseMenuTest, UnderTheClassicScreenThereIsNoMenuAndEscDoesNothing) {
  WriteAddition(RegUty(), additions::kClassicScreen, 1);
  Open({"1998", "1"});
  After(3000);
  EXPECT_EQ(Menu(), nullptr);
  const int32_t frame = form->Sea()->FrameCounter;
  EXPECT_FALSE(Key(kMenuKey));
  EXPECT_FALSE(Key(nx::VK_ESCAPE));
  Frames(3);
  EXPECT_EQ(form->Sea()->FrameCounter, frame + 3);
  EXPECT_TRUE(Key(nx::VK_ESCAPE, {true, false, false}));
}

}  // namespace
