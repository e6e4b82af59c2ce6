#include "tools/sim/HeadlessBattle.h"

#include <cmath>
#include <map>

#include "battle/boats/Bom.h"
#include "battle/boats/FireSystem.h"
#include "battle/boats/Submarine.h"
#include "battle/boats/Torpedo.h"
#include "battle/environment/SeaBottom.h"
#include "battle/shell/MainForm.h"
#include "battle/shell/ReplayRecorder.h"
#include "common/settings/RegUty.h"
#include "tools/sim/JsonWriter.h"
#include "tools/sim/SimData.h"
#include "tools/sim/SimPlatform.h"

namespace nx {

namespace {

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

void WriteSimMatch(const TSimOptions& options, TSimData& data) {
  const std::filesystem::path p1File = data.Ship(options.p1);
  const std::filesystem::path p2File = data.Ship(options.p2);
  const std::filesystem::path mapPath = data.Stage(options.stage);
  TRegUty& store = RegUty();
  store.WriteString("DataPath", data.DataDir().string());
  store.WriteString("P1", p1File.string());
  store.WriteString("P2", p2File.string());
  store.WriteInteger("P1mode", options.p1Level);
  store.WriteInteger("P2mode", options.p2Level);
  store.WriteString("PLAYER", "P1");
  // The match set-up reads the levels only after the debug flag, as the launcher writes it.
  store.WriteBool("cb_Debugmode", false);
  // The sea reads "StageNo" + ".Map" in the data folder; the whole path (the map is
  // mostly one unpacked from the package) names it wherever it is.
  std::filesystem::path stage = std::filesystem::absolute(mapPath);
  stage.replace_extension();
  store.WriteString("StageNo", stage.string());
}

struct THeadlessBattle::TState {
  TSimOptions options;
  TKeyScript keys;
  std::unique_ptr<TSimPlatform> platform;
  std::unique_ptr<TMainForm> form;
  TReplayRecorder* recorder = nullptr;  // owned by the form
  TSubmarine* boats[2] = {nullptr, nullptr};
  TBattleResult result;

  TBattleObserver observer{result};
};

THeadlessBattle::THeadlessBattle(const TSimOptions& options, TSimData& data)
    : state_(std::make_unique<TState>()) {
  TState& s = *state_;
  s.options = options;
  if (!options.keysFile.empty()) s.keys = TKeyScript::Load(options.keysFile);
  WriteSimMatch(options, data);

  s.platform = std::make_unique<TSimPlatform>(options.rate, options.seed, &s.keys);
  s.form = std::make_unique<TMainForm>(*s.platform);
  TMainForm& form = *s.form;
  form.ProgramName = "nautilex-sim";
  form.ProgramAdditions = false;
  form.EndOfMatchRules = false;
  form.FormCreate({"1998", "1"});
  if (!options.recordFile.empty()) {
    TReplayRecorder::TTarget target;
    target.File = options.recordFile;
    target.Program = "nautilex-sim";
    auto recorder = std::make_unique<TReplayRecorder>(form, target);
    s.recorder = recorder.get();
    form.AddAddition(std::move(recorder));
  }
  // Scene set-up, then the match set-up at once, at the tool's tick rate.
  form.DX3DInitialize();
  TSeaBottom* sea = form.Sea();
  if (!sea || (sea->TerrainFrame && !sea->HeightMap))
    throw ESimData("cannot set up the stage " + options.stage);
  sea->FramesPerSecond = options.rate;
  form.TimerGameInitTimer();
  s.boats[0] = form.OwnBoat;
  s.boats[1] = form.EnemyBoat;
  for (TSubmarine* boat : s.boats)
    if (!boat || !boat->Loaded)
      throw ESimData("cannot load ship " + (boat ? boat->DataFile.string() : std::string()));
  if (s.recorder && !s.recorder->Error().empty()) throw std::runtime_error(s.recorder->Error());

  const std::string ships[2] = {options.p1, options.p2};
  const int levels[2] = {options.p1Level, options.p2Level};
  for (int i = 0; i < 2; ++i) {
    s.result.boats[i].id = s.boats[i]->NetId;
    s.result.boats[i].ship = ships[i];
    s.result.boats[i].level = levels[i];
  }
  s.observer.Watch(*s.boats[0], *s.boats[1]);
}

THeadlessBattle::~THeadlessBattle() = default;

TSubmarine& THeadlessBattle::Boat(int player) { return *state_->boats[player == 2 ? 1 : 0]; }
TMainForm& THeadlessBattle::Window() { return *state_->form; }

TBattleResult THeadlessBattle::Run(const std::function<void(const std::string&)>& line) {
  TState& s = *state_;
  TSeaBottom& sea = *s.form->Sea();
  const int64_t rate = s.options.rate;
  const int64_t limit = s.options.maxSeconds * rate;
  int64_t firstSunkAt = -1;
  int firstSunk = -1;

  int64_t tick = 0;
  while (tick < limit) {
    // The battle window's own tick, without its picture; the platform gives the
    // script's keys of this tick as the keyboard's.
    s.platform->Tick = ++tick;
    s.form->RunTick(nullptr, false);
    s.observer.Observe(sea.World);

    if (s.options.trace && (tick % rate == 0)) {
      TJsonWriter w;
      w.BeginObject().Field("tick", tick).Key("boats").BeginArray();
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
          firstSunkAt = tick;
          break;
        }
      }
    }
    if (firstSunk >= 0) {
      const int other = 1 - firstSunk;
      const bool pending = s.observer.WeaponsRunning(s.boats[firstSunk]->NetId);
      if (s.observer.Sunk(other) || !pending || tick - firstSunkAt >= 15 * rate) break;
    }
  }

  TBattleResult& r = s.result;
  r.ticks = tick;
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
  // The replay ends with the outcome of the own boat, P1.
  if (s.recorder) {
    s.recorder->Finish(r.winner == 1   ? TReplayOutcome::Won
                       : r.winner == 2 ? TReplayOutcome::Lost
                                       : TReplayOutcome::Unfinished);
    if (!s.recorder->Error().empty()) throw std::runtime_error(s.recorder->Error());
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
