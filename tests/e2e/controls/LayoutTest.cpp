// The key sampler in a real X server under a French (AZERTY) keyboard layout, with key
// presses through xdotool: the key marked A is "A" and fires tube 10 of a headless
// battle, the key marked Q (where QWERTY has A) is "Q"; the keypad's 7 is Home (full
// ahead) with NumLock off and the keypad's 7 with it on.
#include <SDL.h>

#include <chrono>
#include <thread>

#include "battle/shell/KeySampler.h"
#include "tests/battle/controls/ControlsBattle.h"

namespace {

using namespace controls_test;
using namespace std::chrono_literals;

int Shell(const std::string& command) { return std::system(command.c_str()); }

class LayoutTest : public TControlsBattle {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X server (run under xvfb-run)";
    if (Shell("command -v setxkbmap >/dev/null && command -v xdotool >/dev/null") != 0)
      GTEST_SKIP() << "setxkbmap or xdotool missing";
    ASSERT_EQ(Shell("setxkbmap fr"), 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window = SDL_CreateWindow("nautilex-layout-test", 0, 0, 320, 200, SDL_WINDOW_SHOWN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    Pump(300ms);
    ASSERT_EQ(Shell("xdotool search --sync --name '^nautilex-layout-test$' windowfocus --sync"), 0);
    Pump(300ms);
  }
  void TearDown() override {
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
  void Pump(std::chrono::milliseconds time) {
    const auto until = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < until) {
      SDL_PumpEvents();
      std::this_thread::sleep_for(10ms);
    }
  }
  // Holds an X key (a keysym name) while f runs, the key's events pumped first.
  template <class F>
  void Holding(const std::string& key, F f) {
    Shell("xdotool keydown " + key);
    Pump(200ms);
    f();
    Shell("xdotool keyup " + key);
    Pump(200ms);
  }

  SDL_Window* window = nullptr;
  TKeySampler sampler{TBindings(), false};
  nx::TSdlKeyPoll keys;
};

TEST_F(LayoutTest, ALetterKeyFollowsTheLayoutAndTheKeypadNumLock) {
  Open({"1998", "1"});
  After(3000);
  ASSERT_TRUE(form->OwnBoat->Loaded);
  platform.keysFrom = [this] {
    SDL_PumpEvents();
    return sampler.Sample();
  };
  // xdotool types the key that carries the letter in the X server's layout: under
  // AZERTY "a" is the key at QWERTY's Q.
  Holding("a", [&] {
    EXPECT_TRUE(keys.KeyDown('A'));
    EXPECT_FALSE(keys.KeyDown('Q'));
    EXPECT_TRUE(sampler.Sample().Down('A'));
    Frames(1);
  });
  EXPECT_EQ(form->OwnBoat->FireSystem->Tube(10)->State, TTubeState::Loading);
  Holding("q", [&] { EXPECT_TRUE(keys.KeyDown('Q')); });

  // The keypad: NumLock off (the server's start), its 7 is Home: full ahead.
  Holding("KP_Home", [&] {
    EXPECT_TRUE(keys.KeyDown(nx::VK_HOME));
    Frames(1);
  });
  EXPECT_EQ(form->OwnBoat->Power, 100);
  // The same key with NumLock on (xdotool named by its NumLock-off keysym, so that it
  // leaves NumLock as it is).
  Shell("xdotool key Num_Lock");
  Pump(200ms);
  Holding("KP_Home", [&] {
    EXPECT_TRUE(keys.KeyDown(nx::VK_NUMPAD0 + 7));
    EXPECT_FALSE(keys.KeyDown(nx::VK_HOME));
  });
  // The game's own keypad keys work either way.
  Holding("KP_Divide", [&] { Frames(1); });
  EXPECT_EQ(form->OwnBoat->Power, 0);
  Shell("xdotool key Num_Lock");
  Shell("setxkbmap us");
}

}  // namespace
