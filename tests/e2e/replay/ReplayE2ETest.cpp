// The battle program records a battle played with real key presses, shows it again
// with "--replay FILE", and the headless tool verifies it. The replay's trace has the
// live run's own-boat positions at the same frames, and its pictures of two moments
// are the live run's pictures but for the replay's own lines. The pictures are kept in
// build/tests/replay-e2e-pictures for people to look at.
#include <cairo.h>

#include <cmath>
#include <cstdio>

#include "battle/replay/ReplayReader.h"
#include "tests/e2e/battle/BattleProgramTest.h"

namespace {

using namespace battle_e2e;

// The own boat's per-second lines of a trace, by frame, each field as written.
std::map<int, std::map<std::string, std::string>> OwnLines(const fs::path& trace) {
  std::map<int, std::map<std::string, std::string>> lines;
  std::ifstream file(trace);
  for (std::string line; std::getline(file, line);) {
    const size_t at = line.find(" own frame=");
    if (at == std::string::npos) continue;
    std::map<std::string, std::string> fields;
    std::istringstream in(line.substr(at + 5));
    for (std::string item; in >> item;) {
      const size_t eq = item.find('=');
      if (eq != std::string::npos) fields[item.substr(0, eq)] = item.substr(eq + 1);
    }
    lines[std::atoi(fields["frame"].c_str())] = fields;
  }
  return lines;
}

int LastFrame(const fs::path& trace) {
  const auto lines = OwnLines(trace);
  return lines.empty() ? 0 : lines.rbegin()->first;
}

// The share of pixels (0 to 1) that differ clearly between two pictures of one size,
// left of the column at `right` (a share of the width); 1 when they cannot be read or
// differ in size.
double Difference(const fs::path& a, const fs::path& b, double right) {
  cairo_surface_t* first = cairo_image_surface_create_from_png(a.c_str());
  cairo_surface_t* second = cairo_image_surface_create_from_png(b.c_str());
  double share = 1;
  const int width = cairo_image_surface_get_width(first);
  const int height = cairo_image_surface_get_height(first);
  if (cairo_surface_status(first) == CAIRO_STATUS_SUCCESS &&
      cairo_surface_status(second) == CAIRO_STATUS_SUCCESS && width > 0 &&
      width == cairo_image_surface_get_width(second) &&
      height == cairo_image_surface_get_height(second)) {
    const unsigned char* p = cairo_image_surface_get_data(first);
    const unsigned char* q = cairo_image_surface_get_data(second);
    const int stride = cairo_image_surface_get_stride(first);
    long differing = 0, counted = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < static_cast<int>(right * width); ++x, ++counted) {
        const unsigned char* u = p + y * stride + 4 * x;
        const unsigned char* v = q + y * stride + 4 * x;
        for (int c = 0; c < 3; ++c)
          if (std::abs(u[c] - v[c]) > 24) {
            ++differing;
            break;
          }
      }
    share = counted ? static_cast<double>(differing) / counted : 1;
  }
  cairo_surface_destroy(first);
  cairo_surface_destroy(second);
  return share;
}

class ReplayE2E : public TBattleProgramTest {
 protected:
  bool WaitForFrame(const fs::path& of, int frame, std::chrono::milliseconds timeout) {
    for (auto until = std::chrono::steady_clock::now() + timeout;
         std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(200ms))
      if (LastFrame(of) >= frame) return true;
    return false;
  }
  void Tap(const std::string& key) { Hold(key, 150ms); }
};

TEST_F(ReplayE2E, ABattlePlayedWithKeysIsRecordedShownAgainAndVerified) {
  SinglePlaySettings(false);
  const fs::path pictures = kBuild / "tests" / "replay-e2e-pictures";
  fs::remove_all(pictures);
  fs::create_directories(pictures);
  constexpr int kMoments[2] = {200, 300};  // frames of the live run (10 s and 15 s in)

  // --- the live battle, with real key presses
  extraEnv = {"NAUTILEX_SCREENSHOT=" + (pictures / "live").string(),
              "NAUTILEX_SCREENSHOT_FRAMES=" + std::to_string(kMoments[0]) + "," +
                  std::to_string(kMoments[1])};
  Start({"1998", "1"});
  ASSERT_TRUE(WaitForTrace("phase match-setup")) << Trace();
  Hold("KP_Add", 1500ms);  // throttle up
  Hold("Left", 800ms);     // turn
  Tap("1");                // load tube 1
  Hold("Next", 300ms);     // dive
  std::this_thread::sleep_for(4500ms);
  Tap("1");  // fire it
  ASSERT_TRUE(WaitForFrame(trace, kMoments[1] + 120, 30s)) << Trace();
  Key("shift+Escape");
  ASSERT_TRUE(WaitExit(10s).has_value());
  ASSERT_TRUE(WaitMessage().has_value()) << "the launcher was told nothing of the battle";
  const fs::path live = trace;

  std::vector<fs::path> replays;
  for (const auto& entry : fs::directory_iterator(dir / "home" / "nautilex" / "replays"))
    replays.push_back(entry.path());
  ASSERT_EQ(replays.size(), 1u);
  const fs::path replay = replays[0];
  const nx::TReplayReader reader = nx::TReplayReader::Open(replay);
  const int start = reader.Header().StartFrame;
  ASSERT_LT(start, kMoments[0]);
  EXPECT_NE(Trace().find("replay finished " + replay.string()), std::string::npos) << Trace();

  // --- the replay: frame n of the replay shows frame start + n of the live run
  trace = dir / "watch-trace.txt";
  extraEnv = {"NAUTILEX_SCREENSHOT=" + (pictures / "replay").string(),
              "NAUTILEX_SCREENSHOT_FRAMES=" + std::to_string(kMoments[0] - start) + "," +
                  std::to_string(kMoments[1] - start) + "," +
                  std::to_string(kMoments[1] - start + 60)};
  Start({"--replay", replay.string()});
  ASSERT_TRUE(WaitForFrame(trace, kMoments[1], 40s)) << Trace();
  Key("c");    // the other boat's console
  Key("Tab");  // the camera on the next object
  ASSERT_TRUE(WaitForFrame(trace, kMoments[1] + 80, 20s)) << Trace();
  // 30 s back: the battle made again from its start, and shown on from there.
  const size_t before = Trace().size();
  Key("Left");
  bool again = false;
  for (auto until = std::chrono::steady_clock::now() + 20s;
       !again && std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(200ms)) {
    const std::string after = Trace().substr(before);
    const size_t at = after.find(" own frame=");
    again = at != std::string::npos && std::atoi(after.c_str() + at + 11) < kMoments[0];
  }
  EXPECT_TRUE(again) << Trace();
  Key("shift+Escape");
  ASSERT_TRUE(WaitExit(10s).has_value());
  EXPECT_FALSE(WaitMessage(1s).has_value()) << "watching a replay told the launcher something";

  // The same own-boat positions at the same frames.
  const auto liveLines = OwnLines(live);
  const auto watchLines = OwnLines(trace);
  int compared = 0;
  for (const auto& [frame, fields] : watchLines) {
    const auto it = liveLines.find(frame);
    if (it == liveLines.end() || frame > kMoments[1] + 40) continue;
    for (const char* field : {"x", "z", "depth", "speed", "power", "heading", "hull"})
      EXPECT_EQ(fields.at(field), it->second.at(field)) << field << " at frame " << frame;
    ++compared;
  }
  EXPECT_GE(compared, 8);
  const auto moving = liveLines.rbegin()->second;
  EXPECT_NE(moving.at("speed"), "0.0") << "the keys did not reach the battle";

  // The pictures of the two moments: the scene and the console as live, all but the
  // replay's own lines on the right of the screen.
  for (int moment : kMoments) {
    const fs::path a = pictures / ("live-" + std::to_string(moment) + ".png");
    const fs::path b = pictures / ("replay-" + std::to_string(moment - start) + ".png");
    ASSERT_TRUE(fs::exists(a) && fs::exists(b)) << a << " " << b;
    const double share = Difference(a, b, 0.66);
    std::printf("frame %d: %.2f %% of the pixels differ (%s, %s)\n", moment, 100 * share, a.c_str(),
                b.c_str());
    EXPECT_LT(share, 0.01) << a << " " << b;
  }

  // The headless tool agrees with every checksum.
  const std::string verdict = (dir / "verify.txt").string();
  const int status =
      Shell("'" + (kBuild / "nautilex-sim").string() + "' --data '" + data.string() +
            "' --replay '" + replay.string() + "' --verify > '" + verdict + "' 2>&1");
  std::ifstream text(verdict);
  std::stringstream said;
  said << text.rdbuf();
  EXPECT_EQ(status, 0) << said.str();
  EXPECT_NE(said.str().find("checksums of " + std::to_string(reader.TickCount()) + " ticks match"),
            std::string::npos)
      << said.str();
}

}  // namespace
