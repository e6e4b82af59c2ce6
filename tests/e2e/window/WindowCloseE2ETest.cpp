// The battle window under a real window manager (openbox, started here in the X server
// xvfb-run gives this program): the window manager's Alt+F4 and the window's close box
// reach the battle program as close requests, and neither may end a battle or tell the
// launcher anything; Shift+Esc still does, windowed and full screen.
#include <cstdio>

#include "tests/e2e/battle/BattleProgramTest.h"

namespace {

using namespace battle_e2e;

class WindowCloseE2E : public TBattleProgramTest {
 protected:
  void SetUp() override {
    TBattleProgramTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (Shell("command -v openbox >/dev/null") != 0) GTEST_SKIP() << "openbox is not installed";
    char* argv[] = {const_cast<char*>("openbox"), nullptr};
    ASSERT_EQ(posix_spawnp(&wm_, "openbox", nullptr, nullptr, argv, environ), 0);
    // The window manager is up once it has claimed the screen.
    ASSERT_EQ(Shell("timeout 10 sh -c 'until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null "
                    "| grep -q window; do sleep 0.1; done'"),
              0)
        << "openbox did not start";
  }
  void TearDown() override {
    TBattleProgramTest::TearDown();
    if (wm_ > 0) {
      kill(wm_, SIGTERM);
      waitpid(wm_, nullptr, 0);
    }
  }

  // A battle of single play, its boats loaded.
  void StartBattle(bool windowed) {
    SinglePlaySettings(false);
    Start({"1998", "1"}, windowed);
    ASSERT_TRUE(WaitForTrace("phase match-setup")) << Trace();
  }
  int Refusals() {
    const std::string text = Trace();
    int n = 0;
    for (size_t at = text.find("close refused"); at != std::string::npos;
         at = text.find("close refused", at + 1))
      ++n;
    return n;
  }
  // Waits for the refusal of one more close request; the battle must go on.
  void ExpectRefused(int before, const char* what) {
    bool refused = false;
    for (int i = 0; i < 50 && !refused; ++i) {
      refused = Refusals() > before;
      std::this_thread::sleep_for(100ms);
    }
    EXPECT_TRUE(refused) << what << ": no close request arrived\n" << Trace();
    EXPECT_FALSE(WaitExit(1500ms).has_value()) << what << " ended the battle";
    EXPECT_FALSE(WaitMessage(200ms).has_value()) << what << " told the launcher an outcome";
  }
  // What a shell command prints.
  static std::string Output(const std::string& command) {
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[512];
      while (fgets(buffer, sizeof buffer, pipe)) text += buffer;
      pclose(pipe);
    }
    return text;
  }
  // A figure xwininfo gives of a window ("Width:", "Absolute upper-left X:").
  static int Figure(const std::string& info, const std::string& label) {
    const size_t at = info.find(label);
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + label.size());
  }
  // The window's close box in openbox's title bar: at its right end.
  void ClickCloseBox() {
    const std::string client = Output("xdotool search --name '^Nautilex$' | head -1");
    const std::string tree = Output("xwininfo -tree -id " + client);
    const size_t at = tree.find("Parent window id: ");
    ASSERT_NE(at, std::string::npos) << tree;
    const std::string frame = tree.substr(at + 18, tree.find_first_of(" \n", at + 18) - at - 18);
    const std::string info = Output("xwininfo -id " + frame);
    const int x = Figure(info, "Absolute upper-left X:"),
              y = Figure(info, "Absolute upper-left Y:");
    const int width = Figure(info, "Width:");
    ASSERT_GT(width, 0) << info;
    ASSERT_EQ(Shell("xdotool mousemove " + std::to_string(x + width - 12) + " " +
                    std::to_string(y + 10) + " click 1"),
              0);
  }
  void ShiftEscEndsItAndTellsTheLauncher() {
    Shell("xdotool search --name '^Nautilex$' windowfocus --sync");
    Key("shift+Escape");
    ASSERT_TRUE(WaitExit(10s).has_value()) << "Shift+Esc did not end the battle";
    auto message = WaitMessage();
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->message, 0x801u);
    EXPECT_EQ(message->wParam, 0);
    EXPECT_FALSE(WaitMessage(300ms).has_value()) << "a second outcome";
  }

  pid_t wm_ = -1;
};

TEST_F(WindowCloseE2E, WindowedNeitherAltF4NorTheCloseBoxEndsTheBattle) {
  StartBattle(true);
  Key("alt+F4");  // openbox takes it and asks the window to close
  ExpectRefused(0, "Alt+F4");
  ClickCloseBox();
  ExpectRefused(1, "the close box");
  ShiftEscEndsItAndTellsTheLauncher();
}

TEST_F(WindowCloseE2E, FullScreenAltF4DoesNotEndTheBattle) {
  StartBattle(false);
  Key("alt+F4");
  ExpectRefused(0, "Alt+F4");
  Key("alt+F4");
  ExpectRefused(1, "Alt+F4 again");
  ShiftEscEndsItAndTellsTheLauncher();
}

}  // namespace
