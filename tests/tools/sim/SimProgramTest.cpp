// nautilex-sim as its users run it: the dumps of a ship file and a stage map, and
// headless battles on the built game data (deterministic, scripted keys, an end).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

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

}  // namespace
