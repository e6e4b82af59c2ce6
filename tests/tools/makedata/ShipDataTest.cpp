// Every ship's data file read back by the game's rules, and its model loaded through
// the scene's loader.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <map>
#include <sstream>
#include <vector>

#include "battle/boats/FireSystem.h"
#include "battle/boats/Submarine.h"
#include "common/text/FieldReader.h"
#include "common/text/LenientNumber.h"
#include "media/model/ModelLoader.h"
#include "media/scene/MeshBuilder.h"
#include "tests/tools/makedata/GameDataFixture.h"

namespace {

double Real(const std::string& text) { return static_cast<double>(nx::ReadReal(text)); }

struct Tube {
  double x, z, y;
};
struct Ball {
  double x, y, z, r;
};
// What the submarine takes from its data file.
struct ShipData {
  double up_down = 0, max_speed = 0, resist = 0, by = 0;
  int turn = 0, limit = 0, torpedoes = 0, tubes = 1, length = 0, width = 0, durability = 0;
  double cockpit[3] = {0, 0, 0};
  int special_kind = 0, special_count = 0;
  std::string special_name;
  std::map<int, Tube> pipes;
  std::vector<Ball> balls;
  int comment_lines = 0;
};

ShipData ReadShip(const std::string& text) {
  ShipData s;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const nx::KeyAndRest kr = nx::SplitKey(line, ':');
    auto has = [&](const char* key) { return kr.key.find(key) != std::string::npos; };
    const std::string& v = kr.rest;
    bool any = false;
    auto set = [&](const char* key, auto&& apply) {
      if (has(key)) apply(), any = true;
    };
    set("_UpDownSpeed", [&] { s.up_down = nx::ReadReal(v); });
    set("_MaxSpeed", [&] { s.max_speed = nx::ReadReal(v); });
    set("_Turnstep", [&] { s.turn = nx::ReadInteger(v); });
    set("_LimitDepth", [&] { s.limit = nx::ReadInteger(v); });
    set("_MaxBitCount", [&] { s.torpedoes = nx::ReadInteger(v); });
    set("_ShotCount", [&] { s.tubes = nx::ReadInteger(v); });
    set("_length", [&] { s.length = nx::ReadInteger(v); });
    set("_width", [&] { s.width = nx::ReadInteger(v); });
    set("_durability", [&] { s.durability = nx::ReadInteger(v); });
    set("_ResistSpeed", [&] { s.resist = nx::ReadReal(v); });
    set("_BySpeed", [&] { s.by = nx::ReadReal(v); });
    set("_CockPit", [&] {
      nx::TFieldReader f(v, ',');
      for (double& c : s.cockpit) c = nx::ReadReal(f.Next());
    });
    set("_SpecialWeapon", [&] {
      nx::TFieldReader f(v, ';');
      s.special_kind = nx::ReadInteger(f.Next());
      s.special_count = nx::ReadInteger(f.Next());
      s.special_name = f.Rest();
    });
    set("_PipeOffset", [&] {
      nx::TFieldReader head(v, ' ');
      const int tube = nx::ReadInteger(head.Next());
      nx::TFieldReader f(head.Rest(), ';');
      Tube t{Real(f.Next()), Real(f.Next()), Real(f.Next())};
      if (tube >= 1 && tube <= s.tubes) s.pipes[tube] = t;
    });
    set("_MetaBall", [&] {
      nx::TFieldReader head(v, ' ');
      const int n = nx::ReadInteger(head.Next());
      nx::TFieldReader f(head.Rest(), ';');
      Ball b{Real(f.Next()), Real(f.Next()), Real(f.Next()), Real(f.Next())};
      if (n >= 0 && n < 50) {
        s.balls.resize(n + 1);
        s.balls[n] = b;
      }
    });
    if (!any && !line.empty()) ++s.comment_lines;
  }
  return s;
}

struct Expected {
  const char* name;
  double max_speed, by, resist, up_down;
  int turn, limit, durability, torpedoes, tubes, special_kind, special_count;
  const char* special_name;
  int length;
};
// The designed figures, written out again here so that a change to a ship is a
// deliberate change in two places.
const Expected kShips[] = {
    {"Practice", 42, 3.0, 2.0, 3.0, 40, -800, 320, 30, 4, 2, 2, "Trainer Homing", 56},
    {"SSN_01", 48, 3.4, 2.4, 3.5, 36, -900, 160, 24, 4, 2, 1, "Lamprey", 72},
    {"SSN_02", 53, 3.8, 2.6, 4.0, 33, -1000, 190, 28, 5, 2, 2, "Moray", 84},
    {"SSN_03", 58, 4.2, 2.8, 4.5, 30, -1100, 220, 34, 6, 2, 2, "Barracuda HT", 96},
    {"SSN_04", 64, 4.6, 3.0, 5.0, 27, -1200, 250, 42, 6, 3, 3, "Kraken Spear", 108},
    {"XSN_01", 74, 6.0, 3.4, 5.0, 24, -1000, 150, 26, 4, 2, 4, "Needle Homer", 64},
    {"XSN_02", 80, 6.6, 3.6, 5.5, 22, -1100, 160, 28, 5, 3, 4, "Silver Eel", 70},
    {"XSN_03", 85, 7.2, 3.8, 6.0, 19, -1200, 170, 30, 6, 4, 5, "Manta Sting", 76},
    {"XSN_04", 90, 7.8, 4.0, 6.5, 18, -1300, 180, 34, 6, 5, 6, "Thunder Eel", 82},
    {"BossShip", 44, 2.6, 2.0, 3.5, 44, -1500, 640, 72, 12, 1, 8, "Lightning Arrow", 172},
};
// The practice stage's target, which no ship list offers.
const Expected kTarget = {"Target", 20, 2.0, 1.5, 2.0, 30, -900, 400, 6, 2, 0, 0, "", 60};

// Every ship the data maker writes: the player's ten and the target.
std::vector<Expected> AllShips() {
  std::vector<Expected> all(std::begin(kShips), std::end(kShips));
  all.push_back(kTarget);
  return all;
}

ShipData Load(const char* name) {
  return ReadShip(nxtest::ReadFile(nxtest::Unpacked() / (std::string(name) + ".ssx")));
}

TEST(ShipData, EveryShipReadsBackToItsDesign) {
  for (const auto& e : AllShips()) {
    SCOPED_TRACE(e.name);
    const ShipData s = Load(e.name);
    EXPECT_DOUBLE_EQ(s.max_speed, e.max_speed);
    EXPECT_DOUBLE_EQ(s.by, e.by);
    EXPECT_DOUBLE_EQ(s.resist, e.resist);
    EXPECT_DOUBLE_EQ(s.up_down, e.up_down);
    EXPECT_EQ(s.turn, e.turn);
    EXPECT_EQ(s.limit, e.limit);
    EXPECT_EQ(s.durability, e.durability);
    EXPECT_EQ(s.torpedoes, e.torpedoes);
    EXPECT_EQ(s.tubes, e.tubes);
    EXPECT_EQ(s.special_kind, e.special_kind);
    EXPECT_EQ(s.special_count, e.special_count);
    EXPECT_EQ(s.special_name, e.special_name);
    EXPECT_EQ(s.length, e.length);
    EXPECT_EQ(static_cast<int>(s.pipes.size()), e.tubes)
        << "every tube has its offset, after _ShotCount";
    EXPECT_GE(s.balls.size(), 5u);
    EXPECT_LE(s.balls.size(), 50u);
    EXPECT_GE(s.comment_lines, 1) << "a comment that sets nothing";
  }
}

// The battle's own reader takes from every file what the design says, and every tube
// and sphere line lands (none ignored for its order or its number).
TEST(ShipData, TheGameReadsEveryShipAsDesigned) {
  for (const auto& e : AllShips()) {
    SCOPED_TRACE(e.name);
    const std::string text = nxtest::ReadFile(nxtest::Unpacked() / (std::string(e.name) + ".ssx"));
    const ShipData s = ReadShip(text);
    TSubmarine boat;
    boat.Create(nullptr, nullptr);
    boat.ReadDataText(text);
    const TFireSystem& fire = *boat.FireSystem;
    EXPECT_DOUBLE_EQ(static_cast<double>(boat.MaxSpeed), e.max_speed);
    EXPECT_DOUBLE_EQ(static_cast<double>(boat.BySpeed), e.by);
    EXPECT_DOUBLE_EQ(static_cast<double>(boat.ResistSpeed), e.resist);
    EXPECT_DOUBLE_EQ(static_cast<double>(boat.UpDownSpeed), e.up_down);
    EXPECT_EQ(boat.TurnStep, e.turn);
    EXPECT_EQ(boat.LimitDepth, e.limit);
    EXPECT_EQ(boat.Durability, e.durability);
    EXPECT_EQ(static_cast<double>(boat.Hull), e.durability);
    EXPECT_EQ(fire.TubeCount, e.tubes);
    EXPECT_EQ(fire.Capacity, e.torpedoes);
    EXPECT_EQ(fire.Stock, e.torpedoes);
    EXPECT_EQ(boat.SpecialKind, e.special_kind);
    EXPECT_EQ(boat.SpecialCount, e.special_count);
    EXPECT_EQ(fire.SpecialStock, e.special_count);
    EXPECT_EQ(boat.SpecialName, e.special_name);
    EXPECT_EQ(boat.Length, e.length);
    EXPECT_EQ(boat.Width, s.width);
    EXPECT_FLOAT_EQ(boat.CockPit.y, static_cast<float>(s.cockpit[1]));
    EXPECT_FLOAT_EQ(boat.CockPit.z, static_cast<float>(s.cockpit[2]));
    for (int tube = 1; tube <= e.tubes; ++tube) {
      const TFirePipe* pipe = fire.Tube(tube);
      ASSERT_NE(pipe, nullptr) << tube;
      ASSERT_TRUE(s.pipes.count(tube)) << tube;
      EXPECT_DOUBLE_EQ(static_cast<double>(pipe->Offset.x), s.pipes.at(tube).x) << tube;
      EXPECT_DOUBLE_EQ(static_cast<double>(pipe->Offset.z), s.pipes.at(tube).z) << tube;
      EXPECT_DOUBLE_EQ(static_cast<double>(pipe->Offset.y), s.pipes.at(tube).y) << tube;
      EXPECT_GT(static_cast<double>(pipe->Offset.z), e.length / 2.0)
          << "tube " << tube << " opens ahead of the bow";
    }
    ASSERT_EQ(boat.SphereCount, static_cast<int32_t>(s.balls.size()));
    for (int32_t i = 0; i < boat.SphereCount; ++i) {
      EXPECT_DOUBLE_EQ(static_cast<double>(boat.Spheres[i].z), s.balls[i].z) << i;
      EXPECT_GT(static_cast<double>(boat.Spheres[i].r), 0.5)
          << "sphere " << i << " is a listed one, not a gap";
    }
  }
}

// The computer opponent's fixed habits, which the campaign's boats are built for.
TEST(ShipData, ShipsSuitTheGamesRules) {
  for (const auto& e : kShips) {
    SCOPED_TRACE(e.name);
    const ShipData s = Load(e.name);
    EXPECT_LT(s.max_speed, 102) << "no boat outruns a torpedo";
    EXPECT_LE(s.limit, -800) << "the opponent roams down to 600 m: its crush depth lies well below";
    EXPECT_GE(s.tubes, 3) << "countermeasures leave from tubes 2 and 3";
    EXPECT_GE(s.special_count, 1) << "the opponent's first shot is its special weapon";
    EXPECT_GT(s.turn, 0);
    EXPECT_GT(s.by, s.resist * 0.5);
  }
  const ShipData boss = Load("BossShip");
  EXPECT_GT(boss.tubes, 10);
  EXPECT_GT(boss.torpedoes, 40) << "broadsides need more than 10 tubes and 40 torpedoes";
  EXPECT_EQ(boss.special_kind, 1);
  for (const char* x : {"XSN_01", "XSN_02", "XSN_03", "XSN_04"})
    EXPECT_GE(Load(x).special_kind, 2) << x;
  // The campaign grows harder: each opponent tougher and faster than the one before.
  const char* campaign[] = {"SSN_01", "SSN_02", "SSN_03", "SSN_04"};
  for (int i = 1; i < 4; ++i) {
    EXPECT_GT(Load(campaign[i]).max_speed, Load(campaign[i - 1]).max_speed);
    EXPECT_GT(Load(campaign[i]).durability, Load(campaign[i - 1]).durability);
  }
  EXPECT_GT(Load("Practice").durability, Load("SSN_04").durability) << "the trainer forgives";
  EXPECT_LT(Load("Practice").max_speed, Load("SSN_01").max_speed);
}

// The target of the practice stage: slower than every boat, tougher than all but the
// boss, two tubes and a few torpedoes for the training's decoy lesson, nothing special.
TEST(ShipData, TheTrainingTargetIsSlowToughAndBarelyArmed) {
  const ShipData target = Load("Target");
  for (const auto& e : kShips) {
    EXPECT_LT(target.max_speed, e.max_speed / 2) << e.name;
    if (std::string(e.name) != "BossShip") {
      EXPECT_GT(target.durability, e.durability) << e.name;
    }
  }
  EXPECT_GE(target.durability, 5 * 70) << "five hits of a blast and its shock";
  EXPECT_EQ(target.special_kind, 0);
  EXPECT_EQ(target.special_count, 0);
  EXPECT_GT(target.torpedoes, 0);
  EXPECT_LE(target.torpedoes, 10);
  EXPECT_GE(target.tubes, 1);
  EXPECT_LE(target.limit, -600) << "it cruises at 300 m, far above its crush depth";
}

// Both models of every ship load with a box that matches the figures, and the
// tubes, spheres and cockpit sit where the hull is.
TEST(ShipData, ModelsFitTheirFigures) {
  nx::TModelLoader loader;
  for (const auto& e : AllShips()) {
    SCOPED_TRACE(e.name);
    const ShipData s = Load(e.name);
    for (const std::string prefix : {"", "T"}) {
      nx::TMeshBuilder mesh;
      ASSERT_TRUE(loader.LoadMesh(nxtest::Unpacked() / (prefix + e.name + ".x"), mesh)) << prefix;
      const nx::TBox box = mesh.GetBox();
      const double length = box.Max.z - box.Min.z, width = box.Max.x - box.Min.x,
                   height = box.Max.y - box.Min.y;
      EXPECT_NEAR(length, e.length, 0.05 * e.length + 3) << "propeller and hub add a little";
      EXPECT_NEAR(width, s.width, 0.6 * s.width + 4) << "planes stand out of the hull";
      EXPECT_GT(height, 1.5 * width * 0.5);
      EXPECT_GT(mesh.GetFaceCount(), 500);
      EXPECT_LT(mesh.GetFaceCount(), 6000) << "a few thousand triangles at most";
      bool textured = false;
      for (const auto& m : mesh.Materials()) textured = textured || m.Texture != nullptr;
      EXPECT_EQ(textured, prefix == "T") << "only the T model names its texture";
      for (const auto& [tube, t] : s.pipes) {
        EXPECT_GT(t.z, box.Max.z - 5) << "tube " << tube << " opens at the bow";
        EXPECT_LT(std::abs(t.x), width / 2);
      }
      for (const auto& b : s.balls) {
        EXPECT_GE(b.z, box.Min.z - 1);
        EXPECT_LE(b.z, box.Max.z + 1);
        EXPECT_LE(std::abs(b.x) + b.r * 0.5, width / 2 + 1);
        EXPECT_LE(b.y, box.Max.y);
      }
      EXPECT_LE(s.cockpit[1], box.Max.y + 2);
      EXPECT_GE(s.cockpit[1], box.Max.y - 3) << "the cockpit view looks from the sail";
    }
  }
}

}  // namespace
