// nautilex-sim as its users run it: the dumps of a ship file and a stage map, and
// headless battles on the built game data (deterministic, scripted keys, an end).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "battle/replay/ReplayFormat.h"
#include "battle/replay/ReplayHeader.h"
#include "battle/replay/ReplayReader.h"

namespace {

const std::string kSim = std::string(NAUTILEX_BUILD_DIR) + "/nautilex-sim";
const std::string kFixtures = std::string(NAUTILEX_SOURCE_DIR) + "/tests/tools/sim/fixtures/";
const std::string kData = std::string(NAUTILEX_BUILD_DIR) + "/ssx";

struct TRun {
  int status = -1;
  std::vector<std::string> lines;
};

TRun Sim(const std::string& args) {
  TRun run;
  FILE* pipe = popen((kSim + " " + args + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  std::string text;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) text.append(buffer.data(), n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) run.lines.push_back(line);
  return run;
}

std::string Text(const TRun& run) {
  std::string text;
  for (const std::string& line : run.lines) text += line + "\n";
  return text;
}

// A private folder, gone with the test.
struct TFolder {
  TFolder() {
    char pattern[] = "/tmp/nautilex-sim-test-XXXXXX";
    path = mkdtemp(pattern);
  }
  ~TFolder() { std::filesystem::remove_all(path); }
  std::string operator/(const std::string& name) const { return (path / name).string(); }
  std::filesystem::path path;
};

std::vector<uint8_t> Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// Where, in a replay's bytes, the first key record at or after a tick is, and its tick:
// a walk over the body's records as the file format lays them out.
struct TKeyRecordAt {
  size_t offset = 0;  // of the record's first key code
  int64_t tick = 0;
};
std::optional<TKeyRecordAt> FindKeyRecord(const std::vector<uint8_t>& bytes, int64_t from) {
  using namespace nx::replay;
  size_t at = 0;
  DecodeHeader(bytes.data(), bytes.size(), at);
  int64_t tick = 0;
  const auto varint = [&] {
    uint64_t value = 0;
    for (int shift = 0; at < bytes.size(); shift += 7) {
      const uint8_t b = bytes[at++];
      value |= uint64_t(b & 0x7F) << shift;
      if (!(b & 0x80)) break;
    }
    return value;
  };
  while (at < bytes.size()) {
    const uint8_t tag = bytes[at++];
    if (tag >= kTagNextShort) {
      tick += tag - kTagNextShort + 1;
      continue;
    }
    switch (tag) {
      case kTagKeys: {
        ++at;  // slot
        const uint64_t count = varint();
        if (tick >= from) return TKeyRecordAt{at, tick};
        at += count;
        break;
      }
      case kTagRate:
        varint();
        break;
      case kTagSkipped:
      case kTagSceneReset:
      case kTagMatchSetUp:
        break;
      case kTagSecond:
      case kTagSession:
        at += 1;
        break;
      case kTagMessageAgain:
      case kTagWindowKey:
        at += 2;
        break;
      case kTagMessage: {
        ++at;
        at += varint();
        break;
      }
      case kTagChecksum:
        at += 8;
        break;
      case kTagNextLong:
        tick += static_cast<int64_t>(varint());
        break;
      default:
        return std::nullopt;  // the end
    }
  }
  return std::nullopt;
}

nlohmann::json LastJson(const TRun& run) {
  if (run.lines.empty()) return {};
  return nlohmann::json::parse(run.lines.back());
}

TEST(SimProgram, DumpsEveryFigureOfAShipFile) {
  const TRun run = Sim("--dump-ssx " + kFixtures + "Test.ssx");
  ASSERT_EQ(run.status, 0) << (run.lines.empty() ? "" : run.lines[0]);
  const auto j = LastJson(run);
  EXPECT_EQ(j["UpDownSpeed"], 2.5);
  EXPECT_EQ(j["MaxSpeed"], 40);
  EXPECT_EQ(j["TurnStep"], 12);  // the key may stand inside other text
  EXPECT_EQ(j["LimitDepth"], -800);
  EXPECT_EQ(j["Durability"], 150);
  EXPECT_EQ(j["Hull"], 150);
  EXPECT_EQ(j["ResistSpeed"], 0);  // not a number reads as 0
  EXPECT_EQ(j["BySpeed"], 4.25);
  EXPECT_EQ(j["SpecialKind"], 2);
  EXPECT_EQ(j["SpecialCount"], 3);
  EXPECT_EQ(j["SpecialStock"], 3);
  EXPECT_EQ(j["SpecialName"], "第一");  // Shift-JIS decoded
  EXPECT_EQ(j["CockPit"][1], 10.5);
  EXPECT_EQ(j["TubeCount"], 3);
  EXPECT_EQ(j["Capacity"], 20);
  EXPECT_EQ(j["Stock"], 20);
  ASSERT_EQ(j["Tubes"].size(), 3u);
  // The file gives lateral, fore-and-aft, vertical; the dump lists x, y, z.
  EXPECT_EQ(j["Tubes"][1]["Offset"], nlohmann::json::parse("[1.5,30,-0.5]"));
  EXPECT_EQ(j["Tubes"][0]["Offset"], nlohmann::json::parse("[0,0,0]"));
  EXPECT_EQ(j["SphereCount"], 2);  // sphere 60 is out of range and ignored
  EXPECT_EQ(j["Spheres"][0], nlohmann::json::parse("[0,0,0,0]"));
  EXPECT_EQ(j["Spheres"][1], nlohmann::json::parse("[0,0,10,4]"));
}

TEST(SimProgram, DumpsAStageMapWithItsFloorHeights) {
  const TRun flat = Sim("--dump-map " + kFixtures + "Flat.Map --at 0,0");
  ASSERT_EQ(flat.status, 0);
  const auto f = LastJson(flat);
  EXPECT_EQ(f["XFile"], "");
  EXPECT_EQ(f["Depth"], -450);
  EXPECT_EQ(f["Texture"], "Sand.bmp");
  EXPECT_EQ(f["TextureScale"], 0.5);
  EXPECT_EQ(f["Heights"][0]["y"], -10000);  // no terrain, no height map

  // A built stage: every point on its floor, and one past the bitmap's edge.
  const TRun stage = Sim("--data " + kData + " --dump-map Stage1");
  ASSERT_EQ(stage.status, 0) << (stage.lines.empty() ? "" : stage.lines[0]);
  const auto s = LastJson(stage);
  ASSERT_FALSE(s["XFile"].get<std::string>().empty());
  const double base = s["HeightBase"], range = s["HeightRange"];
  const double low = std::min(base, base + range), high = std::max(base, base + range);
  ASSERT_EQ(s["Heights"].size(), 25u);
  for (const auto& h : s["Heights"]) {
    EXPECT_GE(h["y"].get<double>(), low);
    EXPECT_LE(h["y"].get<double>(), high);
  }
  const double side = s["Extent"].get<double>() * s["Scale"].get<double>();
  std::ostringstream at;
  at << "--at " << side / 2 << "," << -side / 2;
  const auto edge = LastJson(Sim("--data " + kData + " --dump-map Stage1 " + at.str()));
  EXPECT_EQ(edge["Heights"][0]["y"].get<double>(), base + range);
}

// The dumps list every line the game passed over, so a ship or stage maker sees a typo;
// the game's own files have none.
TEST(SimProgram, DumpsListTheLinesTheGamePassesOver) {
  const auto ship = LastJson(Sim("--dump-ssx " + kFixtures + "Test.ssx"));
  const auto expected = nlohmann::json::parse(R"J([
    {"line": 9, "text": "_PipeOffset:9 1;1;1", "reason": "no tube 9 (3 tubes so far)"},
    {"line": 13, "text": "_ResistSpeed:abc", "reason": "not a number: \"abc\""},
    {"line": 18, "text": "_MetaBall:60 0;0;0;9", "reason": "sphere 60 outside 0 to 49"}])J");
  EXPECT_EQ(ship["Ignored"], expected);
  const auto map = LastJson(Sim("--dump-map " + kFixtures + "Typos.Map"));
  ASSERT_EQ(map["Ignored"].size(), 2u) << map.dump();
  EXPECT_EQ(map["Ignored"][0]["reason"], "unknown key");
  EXPECT_EQ(map["Ignored"][1]["text"], "DEPTH=-45O");
  EXPECT_EQ(map["Depth"], 0);

  // Every ship and stage the package holds, as its listing names them.
  FILE* pipe =
      popen((std::string(NAUTILEX_BUILD_DIR) + "/nautilex-pack list " + kData + "/Submarines.pck")
                .c_str(),
            "r");
  ASSERT_NE(pipe, nullptr);
  std::vector<std::string> files;
  char line[512];
  while (fgets(line, sizeof line, pipe)) {
    std::istringstream fields(line);
    std::string size, name;
    if (fields >> size >> name) files.push_back(name);
  }
  pclose(pipe);
  int ships = 0, stages = 0;
  for (const std::string& file : files) {
    const size_t dot = file.rfind('.');
    const std::string stem = file.substr(0, dot), extension = file.substr(dot + 1);
    if (extension != "ssx" && extension != "Map") continue;
    const bool ship = extension == "ssx";
    (ship ? ships : stages) += 1;
    const auto j =
        LastJson(Sim("--data " + kData + (ship ? " --dump-ssx " : " --dump-map ") + stem));
    EXPECT_EQ(j["Ignored"], nlohmann::json::array()) << file;
  }
  EXPECT_GE(ships, 10);
  EXPECT_GE(stages, 7);
}

TEST(SimProgram, BadUseIsAClearError) {
  struct Case {
    std::string args;
    int status;
    std::string message;
  } cases[] = {
      {"--seed x", 2, "--seed needs a whole number"},
      {"--dump-ssx /nonexistent/A.ssx", 1, "no ship file /nonexistent/A.ssx"},
      {"--data " + kData + " --p1 NoSuchShip --max-seconds 1", 1, "no NoSuchShip.ssx in"},
      {"--data " + kData + " --p1-level 0 --keys /nonexistent.keys", 1,
       "cannot open the key script"},
      {"--replay x.nxreplay", 2, "--replay FILE goes with --verify"},
      {"--verify", 2, "--replay FILE goes with --verify"},
      {"--replay x.nxreplay --verify", 3, "x.nxreplay: cannot open it"},
      {"--data " + kData + " --max-seconds 1 --record /", 1, "cannot create the replay /"},
  };
  for (const auto& c : cases) {
    const TRun run = Sim(c.args);
    EXPECT_EQ(run.status, c.status) << c.args;
    ASSERT_FALSE(run.lines.empty());
    EXPECT_NE(run.lines[0].find(c.message), std::string::npos) << run.lines[0];
  }
}

TEST(SimProgram, ABattleIsTheSameForTheSameSeed) {
  const std::string args = "--data " + kData + " --p1 SSN_01 --p2 SSN_02 --max-seconds 240 --trace";
  const TRun a = Sim(args + " --seed 7");
  const TRun b = Sim(args + " --seed 7");
  const TRun c = Sim(args + " --seed 8");
  ASSERT_EQ(a.status, 0) << (a.lines.empty() ? "" : a.lines[0]);
  EXPECT_EQ(a.lines, b.lines);
  EXPECT_NE(a.lines, c.lines);
  // One line a second, then the result.
  const auto first = nlohmann::json::parse(a.lines[0]);
  EXPECT_EQ(first["tick"], 20);
  ASSERT_EQ(first["boats"].size(), 2u);
  EXPECT_EQ(first["boats"][0]["id"], 1000);
  EXPECT_EQ(first["boats"][1]["id"], 2000);
  for (const char* key : {"x", "y", "z", "heading", "pitch", "speed", "power", "dive", "hull",
                          "shock", "stock", "special"}) {
    EXPECT_TRUE(first["boats"][0].contains(key)) << key;
  }
  // The stocks start at the ships' figures (SSN_01: 24 and 1, SSN_02: 28 and 2) and
  // only ever fall: nothing restocks a boat.
  const int capacity[2] = {24, 28}, specials[2] = {1, 2};
  for (int b = 0; b < 2; ++b) {
    int stock = capacity[b], special = specials[b];
    for (size_t i = 0; i + 1 < a.lines.size(); ++i) {
      const auto boat = nlohmann::json::parse(a.lines[i])["boats"][b];
      EXPECT_LE(boat["stock"].get<int>(), stock) << "boat " << b << " line " << i;
      EXPECT_LE(boat["special"].get<int>(), special) << "boat " << b << " line " << i;
      stock = boat["stock"];
      special = boat["special"];
    }
    EXPECT_LT(stock + special, capacity[b] + specials[b]) << "boat " << b << " fired nothing";
  }
  const auto result = LastJson(a);
  EXPECT_TRUE(result.contains("winner"));
  EXPECT_EQ(result["ticks"].get<int>() % 20 == 0 || result["reason"] != "time", true);
}

TEST(SimProgram, ScriptedKeysDriveTheP1Boat) {
  // From tick 100 to 199 the numeric "+" is held: the throttle rises by one a tick.
  const TRun run =
      Sim("--data " + kData + " --p1-level 0 --p2-level 1 --max-seconds 15 --trace --keys " +
          kFixtures + "throttle.keys");
  ASSERT_EQ(run.status, 0) << (run.lines.empty() ? "" : run.lines[0]);
  std::vector<int> power;
  for (size_t i = 0; i + 1 < run.lines.size(); ++i) {
    power.push_back(nlohmann::json::parse(run.lines[i])["boats"][0]["power"]);
  }
  ASSERT_GE(power.size(), 12u);
  EXPECT_EQ(power[3], 0);    // tick 80
  EXPECT_EQ(power[4], 1);    // tick 100: held from this tick
  EXPECT_EQ(power[5], 21);   // tick 120
  EXPECT_EQ(power[9], 100);  // tick 200: released, at full throttle
  EXPECT_EQ(power[11], 100);
}

TEST(SimProgram, LevelThreeSinksAnIdleBoat) {
  const TRun run = Sim("--data " + kData + " --p1 SSN_01 --p2 SSN_01 --p2-level 0 --seed 3");
  ASSERT_EQ(run.status, 0);
  const auto result = LastJson(run);
  EXPECT_EQ(result["winner"], 1);
  EXPECT_EQ(result["reason"], "sunk");
  EXPECT_GT(result["hits"][0].get<int>(), 0);
  EXPECT_LE(result["hulls"][1].get<double>(), 0);
  // What is left in the magazines: the idle boat all of SSN_01's 24 and 1; the winner
  // no more than it did not launch (a loaded tube holds one more).
  const auto& winner = result["boats"][0];
  const auto& idle = result["boats"][1];
  EXPECT_EQ(idle["stock"], 24);
  EXPECT_EQ(idle["special"], 1);
  EXPECT_LE(winner["stock"].get<int>() + winner["special"].get<int>() + winner["shots"].get<int>(),
            25);
  EXPECT_GE(winner["stock"].get<int>(), 0);
}

// A battle recorded by the tool verifies, and the recording does not change the battle.
TEST(SimProgram, ARecordedBattleVerifiesAndRecordingChangesNothing) {
  TFolder folder;
  const std::string args = "--data " + kData +
                           " --p1-level 0 --p2-level 2 --seed 9 --max-seconds 60 --trace --keys " +
                           kFixtures + "throttle.keys";
  const TRun plain = Sim(args);
  const TRun recorded = Sim(args + " --record " + folder / "battle.nxreplay");
  ASSERT_EQ(recorded.status, 0) << Text(recorded);
  EXPECT_EQ(recorded.lines, plain.lines);
  const nx::TReplayReader reader = nx::TReplayReader::Open(folder / "battle.nxreplay");
  EXPECT_EQ(reader.Header().Program, "nautilex-sim");
  EXPECT_EQ(reader.TickCount(), LastJson(plain)["ticks"].get<int64_t>());
  const TRun verified =
      Sim("--data " + kData + " --replay " + folder / "battle.nxreplay" + " --verify");
  EXPECT_EQ(verified.status, 0) << Text(verified);
  EXPECT_NE(
      Text(verified).find("all " + std::to_string(reader.Checksums().size()) + " checksums of " +
                          std::to_string(reader.TickCount()) + " ticks match"),
      std::string::npos)
      << Text(verified);
  // A replay is never written over.
  const TRun again = Sim(args + " --record " + folder / "battle.nxreplay");
  EXPECT_EQ(again.status, 1);
  EXPECT_NE(Text(again).find("cannot create the replay"), std::string::npos) << Text(again);
}

// One byte of the recorded keys changed: the re-simulation leaves the recording at the
// first checksum after that tick, and says so.
TEST(SimProgram, AChangedByteOfTheInputsFailsAtTheTickItChanges) {
  TFolder folder;
  const std::string replay = folder / "battle.nxreplay";
  ASSERT_EQ(Sim("--data " + kData + " --p1-level 0 --p2-level 1 --seed 4 --max-seconds 30 --keys " +
                kFixtures + "throttle.keys --record " + replay)
                .status,
            0);
  std::vector<uint8_t> bytes = Bytes(replay);
  // The key record of tick 99 presses numeric "+" (tick 100 of the script: the first
  // tick is tick 0 of the replay); now it presses numeric "-".
  const auto record = FindKeyRecord(bytes, 0);
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->tick, 99);
  ASSERT_EQ(bytes[record->offset], 0x6B);
  bytes[record->offset] = 0x6D;
  Write(replay, bytes);
  const TRun run = Sim("--data " + kData + " --replay " + replay + " --verify");
  EXPECT_EQ(run.status, 1) << Text(run);
  const size_t at = Text(run).find(": tick ");
  ASSERT_NE(at, std::string::npos) << Text(run);
  const int64_t tick = std::atoll(Text(run).c_str() + at + 7);
  EXPECT_GE(tick, record->tick) << Text(run);
  EXPECT_LT(tick, record->tick + 20) << Text(run);  // the next checksum
  EXPECT_NE(Text(run).find("the world differs from the recording"), std::string::npos);
}

// Data files that are not the recorded ones: the replay is refused, naming the file.
TEST(SimProgram, AReplayWhoseShipFileChangedIsRefused) {
  TFolder folder;
  const std::string replay = folder / "battle.nxreplay";
  ASSERT_EQ(
      Sim("--data " + kData + " --p1 SSN_01 --seed 4 --max-seconds 5 --record " + replay).status,
      0);
  // The installed data, with a loose SSN_01.ssx that is not the package's.
  const std::filesystem::path data = folder.path / "ssx";
  std::filesystem::create_directories(data);
  for (const auto& entry : std::filesystem::directory_iterator(kData))
    std::filesystem::create_symlink(entry.path(), data / entry.path().filename());
  std::ofstream(data / "SSN_01.ssx") << "_MaxSpeed:99\n";
  const TRun run = Sim("--data " + data.string() + " --replay " + replay + " --verify");
  EXPECT_EQ(run.status, 3) << Text(run);
  EXPECT_NE(Text(run).find("data file \"SSN_01.ssx\""), std::string::npos) << Text(run);
  EXPECT_NE(Text(run).find("differs from the one the battle was recorded with"), std::string::npos);
  // Without the package, a ship that is nowhere to be found.
  std::filesystem::remove(data / "SSN_01.ssx");
  std::filesystem::remove(data / "Submarines.pck");
  const TRun missing = Sim("--data " + data.string() + " --replay " + replay + " --verify");
  EXPECT_EQ(missing.status, 3);
  EXPECT_NE(Text(missing).find("is missing from"), std::string::npos) << Text(missing);
}

}  // namespace
