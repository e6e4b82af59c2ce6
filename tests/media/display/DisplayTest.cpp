#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "media/display/Display.h"
#include "media/display/DisplayDriver.h"
#include "media/display/DisplaySettings.h"
#include "media/display/MessageBox.h"

TEST(Display, WindowedFromTheCommandLineOrTheEnvironment) {
  unsetenv("NAUTILEX_WINDOWED");
  const char* plain[] = {"Abyssrun", "1998", "1"};
  const char* windowed[] = {"Abyssrun", "--windowed", "1998"};
  EXPECT_FALSE(nx::TDisplayOptions::WindowedRequested(3, plain));
  EXPECT_TRUE(nx::TDisplayOptions::WindowedRequested(3, windowed));
  setenv("NAUTILEX_WINDOWED", "1", 1);
  EXPECT_TRUE(nx::TDisplayOptions::WindowedRequested(3, plain));
  setenv("NAUTILEX_WINDOWED", "0", 1);
  EXPECT_FALSE(nx::TDisplayOptions::WindowedRequested(3, plain));
  unsetenv("NAUTILEX_WINDOWED");
}

TEST(Display, DriverListNamesDisplaysInOrderWithANullPrimary) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const auto drivers = nx::EnumerateDisplayDrivers();
  ASSERT_FALSE(drivers.empty());
  EXPECT_EQ(drivers[0].Id, nx::TDriverId{});
  for (size_t i = 0; i < drivers.size(); ++i) {
    EXPECT_EQ(drivers[i].Name, "DISPLAY" + std::to_string(i + 1));
    EXPECT_FALSE(drivers[i].Description.empty());
  }
  EXPECT_NE(nx::DriverIdForDisplay(1), nx::TDriverId{});
  EXPECT_NE(nx::DriverIdForDisplay(1), nx::DriverIdForDisplay(2));
  EXPECT_EQ(nx::DisplayIndexForDriver(nx::TDriverId{}), 0);
  EXPECT_EQ(nx::DisplayIndexForDriver(nx::DriverIdForDisplay(99)), 0);  // unknown: primary
}

TEST(Display, OpensOffscreenWithTheCaptionAndLeavesLpThreadsToTheUser) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("LP_NUM_THREADS", "3", 1);
  nx::TDisplay display;
  nx::TDisplayOptions options;
  options.Windowed = true;
  std::string error;
  ASSERT_TRUE(display.Open(options, error)) << error;
  EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "3");
  EXPECT_STREQ(SDL_GetWindowTitle(display.Window()), "Nautilex");
  EXPECT_TRUE(display.CanDraw());
  EXPECT_EQ(display.SurfaceWidth(), 640);
  EXPECT_EQ(display.SurfaceHeight(), 480);
  display.Flip();
  display.Close();
  EXPECT_FALSE(display.CanDraw());
  display.Flip();  // closed: does nothing
  // Without a display a message box answers its default button.
  EXPECT_EQ(
      nx::ShowMessageBox("text", "Nautilex", nx::TMessageIcon::Error, nx::TMessageButtons::YesNo),
      nx::TMessageResult::No);
}

TEST(DisplaySettings, DefaultsAndValuesInForce) {
  const nx::TDisplaySettings defaults;
  EXPECT_FALSE(defaults.Widescreen);
  EXPECT_EQ(defaults.RenderScalePercent, 100);
  EXPECT_TRUE(defaults.SmoothMotion);
  EXPECT_EQ(defaults.Picture(), nx::TPictureOptions{});
  const nx::TDisplaySettings set = nx::TDisplaySettings::FromValues(true, 75, false);
  EXPECT_EQ(set.Picture(), (nx::TPictureOptions{true, 75}));
  EXPECT_FALSE(set.SmoothMotion);
  // Render scales not offered go to the nearest that is; absurd ones too.
  const std::pair<int64_t, int> scales[] = {{60, 50}, {80, 75},         {95, 100},
                                            {-5, 50}, {1LL << 40, 100}, {0, 50}};
  for (const auto& [stored, used] : scales)
    EXPECT_EQ(nx::TDisplaySettings::FromValues(false, stored, true).RenderScalePercent, used)
        << stored;
}
