// A virtual gamepad made through SDL (its virtual joystick, taken as a game controller
// with the usual layout) plugged into a running key sampler, driving a headless battle:
// hot-plugged in and out, its triggers, sticks and buttons read as the game's keys, its
// Start button reaching the window as the pause menu's key, its d-pad as the menu's.
#include <SDL.h>

#include "battle/shell/KeySampler.h"
#include "battle/shell/PauseMenu.h"
#include "common/settings/Additions.h"
#include "tests/battle/controls/ControlsBattle.h"
#include "tests/battle/controls/VirtualPad.h"

namespace {

using namespace controls_test;

class GamepadTest : public TControlsBattle {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
  }
  void TearDown() override {
    Unplug();
    sampler.reset();
    SDL_Quit();
  }
  void Plug() { ASSERT_TRUE(pad.Plug()) << SDL_GetError(); }
  void Unplug() { pad.Unplug(); }
  void Axis(int axis, int value) { pad.Axis(axis, value); }
  void Button(int button, bool down) { pad.Button(button, down); }
  // The window keys SDL queued since the last call, named by the sampler.
  std::vector<int> WindowKeys() {
    std::vector<int> keys;
    SDL_Event event;
    while (SDL_PollEvent(&event))
      if (event.type == SDL_KEYDOWN) keys.push_back(sampler->VirtualKeyOf(event.key.keysym));
    return keys;
  }
  TKeyState Sample() {
    SDL_PumpEvents();
    return sampler->Sample();
  }

  TVirtualPad pad;
  std::unique_ptr<TKeySampler> sampler = std::make_unique<TKeySampler>(TBindings(), true);
};

TEST_F(GamepadTest, AVirtualGamepadPlaysTheBattle) {
  EXPECT_TRUE(Sample().None());
  EXPECT_EQ(sampler->Gamepads(), 0u);
  Plug();  // while the battle runs
  EXPECT_TRUE(Sample().None());
  EXPECT_EQ(sampler->Gamepads(), 1u);

  Open({"1998", "1"});
  After(3000);
  platform.keysFrom = [this] { return Sample(); };
  Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  Frames(10);
  EXPECT_EQ(form->OwnBoat->Power, 10);
  Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
  // A stick a little off the middle is no key; past half way it is.
  form->OwnBoat->SetSpeed(20);
  const long double heading = form->OwnBoat->Heading;
  Axis(SDL_CONTROLLER_AXIS_LEFTX, -12000);
  Frames(3);
  EXPECT_EQ(form->OwnBoat->Heading, heading);
  Axis(SDL_CONTROLLER_AXIS_LEFTX, -30000);
  Frames(3);
  EXPECT_GT(form->OwnBoat->Heading, heading);
  Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  // The right stick turns the camera, not the boat.
  const long double yaw = form->CameraWork()->Yaw, turned = form->OwnBoat->Heading;
  Axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
  Frames(2);
  EXPECT_NE(form->CameraWork()->Yaw, yaw);
  EXPECT_EQ(form->OwnBoat->Heading, turned);
  Axis(SDL_CONTROLLER_AXIS_RIGHTX, 0);
  // A loads the first empty tube, once a press.
  Button(SDL_CONTROLLER_BUTTON_A, true);
  Frames(3);
  Button(SDL_CONTROLLER_BUTTON_A, false);
  Frames(1);
  EXPECT_EQ(form->OwnBoat->FireSystem->Tube(1)->State, TTubeState::Loading);
  EXPECT_EQ(form->OwnBoat->FireSystem->Tube(2)->State, TTubeState::Empty);
  WindowKeys();  // the buttons so far, as the menu's keys: no menu is shown

  // Start reaches the window as the pause menu's key; the d-pad moves in the menu.
  Button(SDL_CONTROLLER_BUTTON_START, true);
  SDL_PumpEvents();
  const std::vector<int> start = WindowKeys();
  ASSERT_EQ(start, std::vector<int>{kMenuKey});
  for (int key : start) EXPECT_FALSE(Key(key));
  Button(SDL_CONTROLLER_BUTTON_START, false);
  const int32_t frame = form->Sea()->FrameCounter;
  Frames(5);
  EXPECT_EQ(form->Sea()->FrameCounter, frame);  // paused
  Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
  SDL_PumpEvents();
  EXPECT_EQ(WindowKeys(), std::vector<int>{kPadMenuDown});
  Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
  Button(SDL_CONTROLLER_BUTTON_B, true);
  SDL_PumpEvents();
  for (int key : WindowKeys()) Key(key);  // B: back to the battle
  Frames(5);
  EXPECT_EQ(form->Sea()->FrameCounter, frame + 5);

  // Pulled out, the pad is let go and holds nothing.
  Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  Unplug();
  EXPECT_TRUE(Sample().None());
  EXPECT_EQ(sampler->Gamepads(), 0u);
}

TEST_F(GamepadTest, WithTheGamepadSettingOffNoPadIsRead) {
  WriteAddition(RegUty(), additions::kGamepad, 0);
  sampler = std::make_unique<TKeySampler>();  // from the store
  Plug();
  Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  EXPECT_TRUE(Sample().None());
  EXPECT_EQ(sampler->Gamepads(), 0u);
  WriteAddition(RegUty(), additions::kGamepad, 1);
}

}  // namespace
