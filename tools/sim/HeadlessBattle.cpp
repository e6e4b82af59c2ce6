#include "tools/sim/HeadlessBattle.h"

#include <cmath>
#include <map>

#include "battle/boats/Bom.h"
#include "battle/boats/FireSystem.h"
#include "battle/boats/Submarine.h"
#include "battle/boats/Torpedo.h"
#include "battle/controls/KeyDispatcher.h"
#include "battle/environment/SeaBottom.h"
#include "battle/environment/StageMap.h"
#include "battle/sensing/SubmarineConsole.h"
#include "common/files/FileLookup.h"
#include "media/model/ModelLoader.h"
#include "media/scene/Scene.h"
#include "tools/sim/JsonWriter.h"
#include "tools/sim/SimData.h"

namespace nx {

namespace {

// The wall clock of a headless battle: battle time from a start second taken from
// the seed, so the opponent's choice of kind is the same on every run.
class TBattleClock : public IClock {
 public:
  int32_t CurrentSecond() override {
    return static_cast<int32_t>((start + tick / (rate > 0 ? rate : 20)) % 60);
  }
  int64_t start = 0;
  int64_t tick = 0;
  int64_t rate = 20;
};

void WriteBoat(TJsonWriter& w, const TSubmarine& boat) {
  w.BeginObject()
      .Field("id", boat.NetId)
      .Field("x", boat.Position.x)
      .Field("y", boat.Position.y)
      .Field("z", boat.Position.z)
      .Field("heading", boat.Heading)
      .Field("pitch", boat.Pitch)
      .Field("speed", boat.SpeedKmh)
      .Field("power", boat.Power)
      .Field("dive", boat.DiveCommand)
      .Field("hull", boat.Hull)
      .Field("shock", boat.ShockTimer)
      // Torpedoes left (countermeasures draw on it too) and special weapons left: a
      // battle whose boats have both run dry can only end by the time limit.
      .Field("stock", boat.FireSystem ? boat.FireSystem->Stock : 0)
      .Field("special", boat.FireSystem ? boat.FireSystem->SpecialStock : 0)
      .EndObject();
}

}  // namespace

struct THeadlessBattle::TState {
  TSimOptions options;
  TKeyScript keys;
  int64_t tick = 0;
  TBattleClock clock;
  std::shared_ptr<TScene> scene;
  std::shared_ptr<TFrame> root;
  std::unique_ptr<TSeaBottom> sea;
  std::unique_ptr<TKeyDispatcher> dispatcher;
  TSubmarineConsole console;
  TSubmarine* boats[2] = {nullptr, nullptr};
  TBattleResult result;

  TBattleObserver observer{result};
};

THeadlessBattle::THeadlessBattle(const TSimOptions& options, TSimData& data)
    : state_(std::make_unique<TState>()) {
  TState& s = *state_;
  s.options = options;
  if (!options.keysFile.empty()) s.keys = TKeyScript::Load(options.keysFile);

  const std::filesystem::path p1File = data.Ship(options.p1);
  const std::filesystem::path p2File = data.Ship(options.p2);
  const std::filesystem::path mapPath = data.Stage(options.stage);

  s.scene = std::make_shared<TScene>(std::make_shared<TModelLoader>());
  s.root = s.scene->CreateFrame(nullptr);
  s.sea = std::make_unique<TSeaBottom>(s.scene, nullptr, s.root);
  TSeaBottom& sea = *s.sea;
  sea.DataFolder = data.DataDir();
  std::string mapText;
  if (!ReadWholeFile(mapPath, mapText, 1u << 20)) {
    throw ESimData("cannot read stage map " + mapPath.string());
  }
  TStageOptions stage;
  stage.StageNo = mapPath.stem().string();
  sea.BuildStage(s.scene, s.root, TStageMap::Parse(mapText), mapPath, stage);
  sea.FramesPerSecond = options.rate;

  sea.Hooks.Random.Seed(options.seed);
  s.clock.rate = options.rate;
  s.clock.start = options.seed % 60;
  sea.Hooks.Clock = &s.clock;
  s.dispatcher = std::make_unique<TKeyDispatcher>();
  sea.Hooks.Player = s.dispatcher.get();

  // Scene set-up: both boats made and placed at random, the P1 boat first.
  TBattleRandom& random = sea.Hooks.Random;
  for (int i = 0; i < 2; ++i) {
    auto boat = std::make_unique<TSubmarine>();
    boat->Create(s.scene, s.root);
    if (i == 0) {
      boat->Position = {static_cast<long double>(random.Below(4000) - 2000),
                        static_cast<long double>(-random.Below(3000) - 1500),
                        static_cast<long double>(-100 - random.Below(600))};
    } else {
      boat->Position = {static_cast<long double>(random.Below(4000) - 200),
                        static_cast<long double>(random.Below(3000) + 1500),
                        static_cast<long double>(-100 - random.Below(600))};
      boat->Heading = 180;
    }
    s.boats[i] =
        static_cast<TSubmarine*>(sea.World.Add(i == 0 ? "Submarine" : "Enemy1", std::move(boat)));
  }

  // Match set-up: computer levels, identifiers, data files, the starting line.
  const int levels[2] = {options.p1Level, options.p2Level};
  const std::filesystem::path files[2] = {p1File, p2File};
  for (int i = 0; i < 2; ++i) {
    TSubmarine& boat = *s.boats[i];
    boat.SetComputerLevel(static_cast<uint8_t>(levels[i]));
    boat.NetId = 1000 * (i + 1);
    boat.LoadFromFile(files[i], false);
    if (!boat.Loaded) throw ESimData("cannot load ship " + files[i].string());
    boat.LocalOwned = i == 0;
  }
  s.boats[0]->Position = {static_cast<long double>(random.Below(4000) - 2000), -2000, -300};
  s.boats[0]->Heading = 0;
  s.boats[1]->Position = {static_cast<long double>(random.Below(4000) - 2000), 2000, -300};
  s.boats[1]->Heading = 180;
  for (TSubmarine* boat : s.boats) boat->TMA->StartFix(false);
  s.dispatcher->SetCommandedBoat(s.boats[0]);

  s.console.submarine = s.boats[0];
  s.console.sea = &sea;

  const std::string ships[2] = {options.p1, options.p2};
  for (int i = 0; i < 2; ++i) {
    s.result.boats[i].id = s.boats[i]->NetId;
    s.result.boats[i].ship = ships[i];
    s.result.boats[i].level = levels[i];
  }
  s.observer.Watch(*s.boats[0], *s.boats[1]);
}

THeadlessBattle::~THeadlessBattle() = default;

TSubmarine& THeadlessBattle::Boat(int player) { return *state_->boats[player == 2 ? 1 : 0]; }

TBattleResult THeadlessBattle::Run(const std::function<void(const std::string&)>& line) {
  TState& s = *state_;
  TSeaBottom& sea = *s.sea;
  const int64_t rate = s.options.rate;
  const int64_t limit = s.options.maxSeconds * rate;
  int64_t firstSunkAt = -1;
  int firstSunk = -1;

  while (s.tick < limit) {
    ++s.tick;
    s.clock.tick = s.tick;
    ++sea.FrameCounter;
    sea.FramesPerSecond = s.options.rate;
    // The script's keys of this tick, as the battle window's sample of the keyboard.
    s.dispatcher->SetKeys(s.keys.KeysAt(s.tick));
    sea.UpdateWorld();
    s.console.Sense();
    s.observer.Observe(sea.World);

    if (s.options.trace && (s.tick % rate == 0)) {
      TJsonWriter w;
      w.BeginObject().Field("tick", s.tick).Key("boats").BeginArray();
      for (TSubmarine* boat : s.boats) WriteBoat(w, *boat);
      w.EndArray();
      int alive = 0;
      for (size_t i = 0; i < sea.World.Count(); ++i)
        alive += sea.World.Object(i)->IsTorpedo() ? 1 : 0;
      w.Field("weapons", alive).Key("events").BeginArray().EndArray().EndObject();
      std::string text = w.Text();
      // The events are ready-made objects: splice them into the empty list.
      std::string list;
      const std::vector<std::string> events = s.observer.TakeEvents();
      for (size_t i = 0; i < events.size(); ++i) list += (i ? "," : "") + events[i];
      text.insert(text.size() - 2, list);
      line(text);
    }

    // The end: once a boat is sunk, its weapons still running may sink the other
    // for up to 15 s (as the battle program waits before it declares the win).
    if (firstSunk < 0) {
      for (int i = 0; i < 2; ++i) {
        if (s.observer.Sunk(i)) {
          firstSunk = i;
          firstSunkAt = s.tick;
          break;
        }
      }
    }
    if (firstSunk >= 0) {
      const int other = 1 - firstSunk;
      const bool pending = s.observer.WeaponsRunning(s.boats[firstSunk]->NetId);
      if (s.observer.Sunk(other) || !pending || s.tick - firstSunkAt >= 15 * rate) break;
    }
  }

  TBattleResult& r = s.result;
  r.ticks = s.tick;
  const bool sunk[2] = {s.observer.Sunk(0), s.observer.Sunk(1)};
  if (sunk[0] && sunk[1]) {
    r.winner = 0;
    r.reason = "both sunk";
  } else if (sunk[0] || sunk[1]) {
    r.winner = sunk[0] ? 2 : 1;
    r.reason = "sunk";
  } else {
    r.winner = 0;
    r.reason = "time";
  }
  for (int i = 0; i < 2; ++i) {
    r.boats[i].hull = s.boats[i]->Hull;
    if (const TFireSystem* fire = s.boats[i]->FireSystem.get()) {
      r.boats[i].stock = fire->Stock;
      r.boats[i].special = fire->SpecialStock;
    }
  }
  return r;
}

std::string THeadlessBattle::ResultLine(const TBattleResult& r) {
  TJsonWriter w;
  w.BeginObject()
      .Field("winner", r.winner)
      .Field("reason", r.reason)
      .Field("ticks", r.ticks)
      .Key("hulls")
      .BeginArray()
      .Value(r.boats[0].hull)
      .Value(r.boats[1].hull)
      .EndArray()
      .Key("shots")
      .BeginArray()
      .Value(r.boats[0].shots)
      .Value(r.boats[1].shots)
      .EndArray()
      .Key("hits")
      .BeginArray()
      .Value(r.boats[0].hits)
      .Value(r.boats[1].hits)
      .EndArray()
      .Key("boats")
      .BeginArray();
  for (const TBoatTally& b : r.boats) {
    w.BeginObject()
        .Field("id", b.id)
        .Field("ship", b.ship)
        .Field("level", b.level)
        .Field("hull", b.hull)
        .Field("shots", b.shots)
        .Field("torpedoes", b.torpedoes)
        .Field("hits", b.hits)
        .Field("stock", b.stock)
        .Field("special", b.special)
        .EndObject();
  }
  w.EndArray().EndObject();
  return w.Text();
}

}  // namespace nx
