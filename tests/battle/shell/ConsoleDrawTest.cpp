#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "battle/boats/Bom.h"
#include "battle/boats/Decoy.h"
#include "battle/boats/Jamming.h"
#include "battle/boats/Submarine.h"
#include "battle/boats/Torpedo.h"
#include "battle/environment/SeaBottom.h"
#include "battle/environment/SoundControl.h"
#include "battle/sensing/ContactMarkers.h"
#include "battle/sensing/SubmarineConsole.h"
#include "common/text/Cp932.h"
#include "media/canvas/CanvasPicture.h"
#include "media/canvas/RecordingCanvas.h"
#include "media/scene/Frame.h"
#include "media/scene/MeshBuilder.h"
#include "media/scene/Viewport.h"
#include "media/sound/NullSoundDevice.h"

namespace {

// A headless sea with the shown boat at entry 0 and an opponent at entry 1, and a
// camera at the origin looking along +z through a 640 x 480 viewport.
class ConsoleDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    own = AddBoat("Submarine");
    enemy = AddBoat("Enemy1");
    own->Position = {0, 0, -300};  // x, z, y
    own->SetSpeed(20);
    own->FireSystem->Owner = own;
    own->FireSystem->SetTubeCount(3);
    own->FireSystem->SetCapacity(20);
    own->FireSystem->SelectKind(TWeaponKind::WireGuided);
    enemy->Position = {0, 800, -300};
    root = std::make_shared<nx::TFrame>();
    cameraFrame = std::make_shared<nx::TFrame>();
    root->AddChild(cameraFrame);
    cameraFrame->SetPosition(root.get(), 0, -300, 0);
    console.viewport = std::make_shared<nx::TViewport>(cameraFrame, 640, 480);
    console.viewport->SetBack(6000);
    console.submarine = own;
    console.sea = &sea;
  }
  TSubmarine* AddBoat(const char* name) {
    auto boat = std::make_unique<TSubmarine>();
    boat->Create(nullptr, nullptr);
    boat->Loaded = true;
    return static_cast<TSubmarine*>(sea.World.Add(name, std::move(boat)));
  }
  const nx::TCanvasCall& Find(const std::string& text) {
    const nx::TCanvasCall* call = canvas.FindText(text);
    EXPECT_NE(call, nullptr) << "no text \"" << text << "\"";
    static nx::TCanvasCall none;
    return call ? *call : none;
  }
  bool Has(const std::string& text) { return canvas.FindText(text) != nullptr; }
  void Draw(int frame = 1) {
    canvas.Calls.clear();
    console.Draw(canvas, frame);
  }

  TSeaBottom sea;
  TSubmarine* own = nullptr;
  TSubmarine* enemy = nullptr;
  std::shared_ptr<nx::TFrame> root, cameraFrame;
  TSubmarineConsole console;
  nx::TRecordingCanvas canvas;
};

TEST_F(ConsoleDrawTest, GaugesAndTubeList) {
  own->Power = 35;
  TFirePipe* loading = own->FireSystem->Tube(2);
  loading->State = TTubeState::Loading;
  loading->LoadTime = 80;
  loading->LoadCounter = 40;
  TFirePipe* ready = own->FireSystem->Tube(3);
  ready->State = TTubeState::Ready;
  ready->ShortName = "Wired";
  Draw();
  const nx::TCanvasCall& depth = Find("Depth  -300m");
  EXPECT_EQ(depth.Points[0], (nx::TPoint{5, 42}));
  EXPECT_EQ(depth.Font.Color, nx::kGreen);
  EXPECT_EQ(depth.Font.Height, 16);
  EXPECT_EQ(Find("Speed   20km/h").Points[0], (nx::TPoint{5, 56}));
  EXPECT_EQ(Find("Durability").Font.Color, nx::kWhite);
  EXPECT_EQ(Find("01:Idle").Points[0], (nx::TPoint{5, 98}));
  EXPECT_EQ(Find("02:Torpedo Set:50%").Points[0], (nx::TPoint{5, 112}));
  const nx::TCanvasCall& ok = Find("03:Wired OK ");
  EXPECT_EQ(ok.Brush.Style, nx::TBrushStyle::Solid);
  EXPECT_EQ(ok.Brush.Color, nx::kGreen);
  EXPECT_EQ(ok.Font.Color, nx::kBlack);
  EXPECT_EQ(Find("Selected Weapon : Wire Control").Points[0], (nx::TPoint{5, 420}));
  EXPECT_EQ(Find("Letf Torpedo [020]").Points[0], (nx::TPoint{5, 448}));

  // The throttle bar: |Power| pixels wide; the hull bar: the full 240 at full hull.
  bool throttleBar = false, hullBar = false;
  for (const nx::TCanvasCall& call : canvas.Calls) {
    if (call.Op != nx::TCanvasOp::FillRect) continue;
    if (call.Points[0] == nx::TPoint{6, 74}) throttleBar = call.Points[1] == nx::TPoint{41, 83};
    if (call.Points[0] == nx::TPoint{201, 18})
      hullBar = call.Points[1] == nx::TPoint{441, 27} && call.Brush.Color == nx::kBlue;
  }
  EXPECT_TRUE(throttleBar);
  EXPECT_TRUE(hullBar);
}

TEST_F(ConsoleDrawTest, DeepBoatShowsEveryTubeUnavailable) {
  own->Position.y = -1001;
  own->FireSystem->Tube(1)->State = TTubeState::Ready;
  for (auto& tube : own->FireSystem->Tubes)
    if (tube) tube->ShortName = "Act.H";
  Draw();
  for (const char* line :
       {"01:Act.H Unavailable ", "02:Act.H Unavailable ", "03:Act.H Unavailable "})
    EXPECT_EQ(Find(line).Brush.Color, nx::kRed) << line;
}

TEST_F(ConsoleDrawTest, SelectedWeaponLines) {
  own->SpecialName = nx::Utf8ToCp932("雷撃");
  own->FireSystem->SpecialStock = 4;
  struct Case {
    int kind;
    int deepRun;
    const char* line;
    const char* left;
  } cases[] = {
      {1, 1, "Selected Weapon : Active Homing Prg:1500m[B]", "Letf Torpedo [020]"},
      {2, 0, "Selected Weapon : Passive Homing Prg:1500m[N]", "Letf Torpedo [020]"},
      {4, 0, "Selected Weapon : 雷撃 Prg:1500m", "Letf Torpedo [004]"},
      {5, 0, "Selected Weapon : Decoy", "Letf Torpedo [020]"},
      {6, 0, "Selected Weapon : Counter Jammer", "Letf Torpedo [020]"},
  };
  for (const Case& c : cases) {
    own->FireSystem->SelectKind(TWeaponKind(c.kind));
    own->FireSystem->DeepRun = c.deepRun;
    Draw();
    EXPECT_TRUE(Has(c.line)) << c.line;
    EXPECT_TRUE(Has(c.left)) << c.left;
  }
  own->FireSystem->SelectKind(TWeaponKind(9));  // no such kind: the last tube's state
  Draw();
  EXPECT_EQ(Find("Idle").Points[0], (nx::TPoint{5, 420}));
}

TEST_F(ConsoleDrawTest, WarningsAndTheAlarmOnceASecond) {
  nx::TNullSoundDevice device;
  std::vector<nx::TWaveCollectionItem> items(10);
  device.SetCollection(items);
  TSoundControl sound;
  sound.SetWaveList(&device);
  SetSoundControl(&sound);

  own->LimitDepth = -350;
  own->Position.y = -300;  // 50 above the crush depth: yellow, no alarm
  Draw(20);
  EXPECT_EQ(Find(" DEPTH ").Brush.Color, nx::kYellow);
  EXPECT_EQ(device.Volume(TSoundControl::kAlarm), 0);
  own->Position.y = -360;  // below it: red and the alarm
  Draw(21);
  EXPECT_EQ(Find(" DEPTH ").Brush.Color, nx::kRed);
  EXPECT_EQ(device.Volume(TSoundControl::kAlarm), 0);  // not on a whole second
  Draw(40);
  EXPECT_EQ(device.Volume(TSoundControl::kAlarm), -1000);

  own->Position = {2400, 0, -100};
  Draw();
  EXPECT_EQ(Find(" AREAOUT ").Brush.Color, nx::kYellow);
  own->OutsideArea = true;
  Draw();
  EXPECT_EQ(Find(" AREAOUT ").Brush.Color, nx::kRed);
  EXPECT_EQ(Find(" AREAOUT ").Points[0], (nx::TPoint{570, 84}));
  SetSoundControl(nullptr);
}

TEST_F(ConsoleDrawTest, ContactMarkersLockAndTheEstimate) {
  Draw();
  // The opponent dead ahead is marked with a dotted square at the screen centre.
  bool square = false;
  for (const nx::TCanvasCall& call : canvas.Calls)
    if (call.Op == nx::TCanvasOp::Rectangle && call.Pen.Style == nx::TPenStyle::Dot)
      square = call.Points[0] == nx::TPoint{310, 230} && call.Points[1] == nx::TPoint{330, 250};
  EXPECT_TRUE(square);
  EXPECT_TRUE(console.contactSeen);
  enemy->Distance = 800;
  Draw();
  EXPECT_EQ(Find("800").Points[0], (nx::TPoint{310, 250}));
  EXPECT_EQ(Find("800").Font.Height, 11);

  // A torpedo homing on the shown boat: solid circle, black-on-red label, LOCKED.
  auto torpedo = std::make_unique<TTorpedo>();
  torpedo->Create(nullptr, nullptr);
  torpedo->Position = {100, 400, -300};
  torpedo->Distance = 412;
  torpedo->Target = own;
  sea.World.Add("Torpedo", std::move(torpedo));
  enemy->Visible = false;
  Draw();
  EXPECT_TRUE(console.locked);
  EXPECT_EQ(Find("412").Brush.Color, nx::kRed);
  EXPECT_EQ(Find("412").Font.Color, nx::kBlack);
  EXPECT_EQ(Find(" LOCKED ").Points[0], (nx::TPoint{570, 56}));

  // No opponent marked and the analysis tracking: the yellow estimate.
  own->TMA->SetFix(0, 1000, -300, 0, 0, 0);
  own->TMA->StartFix(true);
  own->TMA->age = 50;
  Draw();
  EXPECT_FALSE(console.contactSeen);
  EXPECT_EQ(Find("1000").Font.Color, nx::kYellow);
  EXPECT_EQ(Find("2Sec").Points[0], (nx::TPoint{310, 261}));  // 50 frames at 20 a second

  // Within an explosion's countdown no marker, but the estimate stays.
  sea.ExplosionCountdown = 150;
  Draw();
  EXPECT_FALSE(Has("412"));
  EXPECT_FALSE(console.locked);
  EXPECT_TRUE(Has("1000"));

  // An opponent marked again hides the estimate.
  sea.ExplosionCountdown = 0;
  enemy->Visible = true;
  Draw();
  EXPECT_FALSE(Has("1000"));
}

TEST_F(ConsoleDrawTest, NothingBehindTheEyeAndNothingWhenNotLoaded) {
  enemy->Position = {0, -500, -300};  // behind the camera
  Draw();
  for (const nx::TCanvasCall& call : canvas.Calls)
    EXPECT_FALSE(call.Op == nx::TCanvasOp::Rectangle && call.Pen.Style == nx::TPenStyle::Dot);
  own->Loaded = false;
  Draw();
  EXPECT_TRUE(canvas.Calls.empty());
  console.DrawDataPage(canvas);
  EXPECT_TRUE(canvas.Calls.empty());
}

TEST_F(ConsoleDrawTest, DataPageRightAlignedLines) {
  own->MaxSpeed = 62.5;
  own->Length = 90;
  console.DrawDataPage(canvas);
  ASSERT_EQ(canvas.Calls.size(), 12u);
  const nx::TCanvasCall& speed = Find("最高速度:62.50km/h");
  EXPECT_EQ(speed.Points[0].Y, 5 * 18 + 18);  // line 3
  EXPECT_EQ(speed.Points[0].X + canvas.TextWidth(speed.Text), 640);
  EXPECT_EQ(speed.Font.Height, 18);
  EXPECT_EQ(speed.Font.Color, nx::kGreen);
  EXPECT_EQ(Find("潜航／浮上速度:1.50m/sec").Points[0].Y, 90);
  EXPECT_EQ(Find("全長:90m").Points[0].Y, 14 * 18);
  EXPECT_EQ(Find("高さ(艦橋部)0m").Points[0].Y, 16 * 18);
}

// A square facing the camera (which looks along +z), tagged, on a frame of its own.
std::shared_ptr<nx::TFrame> TaggedSquare(const std::shared_ptr<nx::TFrame>& root, float z,
                                         uint32_t tag) {
  auto mesh = std::make_shared<nx::TMeshBuilder>();
  int a = mesh->AddVertex(-20, -20, 0), b = mesh->AddVertex(-20, 20, 0);
  int c = mesh->AddVertex(20, 20, 0), d = mesh->AddVertex(20, -20, 0);
  mesh->SetTwoSided(true);
  mesh->CreateFace({{a}, {b}, {c}, {d}});
  mesh->SetAppData(tag);
  auto frame = std::make_shared<nx::TFrame>();
  root->AddChild(frame);
  frame->SetPosition(root.get(), 0, -300, z);
  frame->AddVisual(mesh);
  return frame;
}

TEST_F(ConsoleDrawTest, AFreshExplosionFlaresOnlyWhenItIsFrontMost) {
  sea.TexturesOn = sea.ExplosionFlare = sea.AlphaBlending = true;
  console.flarePicture =
      std::make_shared<nx::TCanvasPicture>(2, 2, std::vector<std::uint32_t>(4, 0xFFFFFFFFu));
  enemy->Visible = false;
  auto bom = std::make_unique<TBom>();
  bom->Position = {0, 600, -300};
  bom->ListenerDistance = 600;
  TBom* explosion = static_cast<TBom*>(sea.World.Add("BOM", std::move(bom)));
  auto fireball = TaggedSquare(root, 600, kExplosionTag);
  auto flares = [&] {
    int n = 0;
    for (const nx::TCanvasCall& call : canvas.Calls)
      if (call.Op == nx::TCanvasOp::Alpha) {
        ++n;
        EXPECT_EQ(call.Alpha, 50);
        EXPECT_EQ(call.Points[0], (nx::TPoint{256, 176}));
        EXPECT_EQ(call.Points[1], (nx::TPoint{384, 304}));
      }
    return n;
  };

  // A boat in front of the fireball hides it: no flare yet.
  auto hull = TaggedSquare(root, 300, kBoatTag);
  Draw();
  EXPECT_EQ(flares(), 0);
  EXPECT_EQ(explosion->FlashStage, 0);
  // In the clear it flares, and keeps flaring once started, even when covered again.
  root->DeleteChild(hull.get());
  Draw();
  EXPECT_EQ(flares(), 1);
  EXPECT_EQ(explosion->FlashStage, 1);
  hull = TaggedSquare(root, 300, kBoatTag);
  Draw();
  EXPECT_EQ(flares(), 1);
  // Done, too far from the listener, or the options off: none.
  explosion->FlashStage = 2;
  Draw();
  EXPECT_EQ(flares(), 0);
  explosion->FlashStage = 1;
  explosion->ListenerDistance = 2001;
  Draw();
  EXPECT_EQ(flares(), 0);
  explosion->ListenerDistance = 600;
  sea.ExplosionFlare = false;
  Draw();
  EXPECT_EQ(flares(), 0);
}

TEST_F(ConsoleDrawTest, DiveCommandFillAndBlowingTubes) {
  struct Case {
    int dive;
    int top;  // first filled row; 0: no fill
  } cases[] = {{-1, 0}, {0, 23}, {1, 3}};
  for (const Case& c : cases) {
    own->DiveCommand = c.dive;
    Draw();
    int top = 0;
    for (const nx::TCanvasCall& call : canvas.Calls)
      if (call.Op == nx::TCanvasOp::FillRect && call.Points[0].X == 81) top = call.Points[0].Y;
    EXPECT_EQ(top, c.top) << c.dive;
  }
  TFirePipe* tube = own->FireSystem->Tube(1);
  tube->State = TTubeState::Blowing;
  tube->BlowTime = 40;
  tube->BlowCounter = 10;
  own->Pitch = -12.5;
  Draw();
  EXPECT_TRUE(Has("01:blow:25%"));
  EXPECT_EQ(Find("-12.5").Font.Height, 11);
  EXPECT_EQ(Find("-12.5").Font.Color, nx::kRed);
}

// The calls of one marker drawn at the screen centre's row, with its label.
struct TMarkerSignature {
  std::vector<nx::TCanvasOp> ops;
  nx::TColor color = 0;
  nx::TColor label = 0;
};

TEST_F(ConsoleDrawTest, DistinctMarkersGiveEachKindItsShapeAndColour) {
  enemy->Visible = false;
  auto weaponOf = [&](TWeaponClass kind, TSubmarine* owner) -> std::unique_ptr<TTorpedo> {
    std::unique_ptr<TTorpedo> weapon;
    if (kind == TWeaponClass::Decoy)
      weapon = std::make_unique<TDecoy>();
    else if (kind == TWeaponClass::Jamming)
      weapon = std::make_unique<TJamming>();
    else
      weapon = std::make_unique<TTorpedo>();
    weapon->Create(nullptr, nullptr);
    weapon->Owner = owner;
    return weapon;
  };
  struct Case {
    const char* what;
    std::function<TMoveobj*()> add;
    TMarkerKind kind;
  } cases[] = {
      {"the other boat",
       [&]() -> TMoveobj* {
         enemy->Visible = true;
         return enemy;
       },
       TMarkerKind::Submarine},
      {"our torpedo", [&] { return sea.World.Add("", weaponOf(TWeaponClass::Torpedo, own)); },
       TMarkerKind::OwnWeapon},
      {"its torpedo", [&] { return sea.World.Add("", weaponOf(TWeaponClass::Torpedo, enemy)); },
       TMarkerKind::EnemyWeapon},
      {"its decoy", [&] { return sea.World.Add("", weaponOf(TWeaponClass::Decoy, enemy)); },
       TMarkerKind::Decoy},
      {"our jammer", [&] { return sea.World.Add("", weaponOf(TWeaponClass::Jamming, own)); },
       TMarkerKind::Jammer},
  };
  std::vector<TMarkerSignature> signatures;
  for (const Case& c : cases) {
    TMoveobj* object = c.add();
    if (object != enemy) object->Position = {0, 800, -300};
    object->Distance = 800;
    for (bool distinct : {false, true}) {
      console.distinctMarkers = distinct;
      Draw();
      TMarkerSignature signature;
      for (const nx::TCanvasCall& call : canvas.Calls) {
        if (call.Op == nx::TCanvasOp::Text && call.Text == "800") signature.label = call.Font.Color;
        // The marker's calls lie within its 20 x 20 box round the centre (320, 240).
        const bool inBox = !call.Points.empty() &&
                           std::all_of(call.Points.begin(), call.Points.end(), [](nx::TPoint p) {
                             return p.X >= 309 && p.X <= 331 && p.Y >= 229 && p.Y <= 251;
                           });
        if (!inBox || call.Op == nx::TCanvasOp::Text) continue;
        signature.ops.push_back(call.Op);
        signature.color = call.Op == nx::TCanvasOp::FillRect ? call.Brush.Color : call.Pen.Color;
      }
      if (!distinct) {
        // The game's own: red, a dotted square for boats and decoys, a disc for the rest.
        EXPECT_EQ(signature.color, nx::kRed) << c.what;
        EXPECT_EQ(signature.label, nx::kRed) << c.what;
        continue;
      }
      EXPECT_EQ(signature.color, MarkerColor(c.kind)) << c.what;
      EXPECT_EQ(signature.label, MarkerColor(c.kind)) << c.what;
      EXPECT_EQ(MarkerKindOf(*object, own), c.kind) << c.what;
      signatures.push_back(signature);
    }
    if (object == enemy)
      enemy->Visible = false;
    else
      object->Visible = false;
  }
  // Each kind its own shape (the calls it is drawn with) and its own colour.
  for (size_t i = 0; i < signatures.size(); ++i)
    for (size_t j = i + 1; j < signatures.size(); ++j) {
      EXPECT_NE(signatures[i].ops, signatures[j].ops) << cases[i].what << " / " << cases[j].what;
      EXPECT_NE(signatures[i].color, signatures[j].color)
          << cases[i].what << " / " << cases[j].what;
    }
  // The legend shows every kind with its name.
  canvas.Calls.clear();
  const int height = DrawMarkerLegend(canvas, 100, 100);
  EXPECT_EQ(height, 6 * 18);
  EXPECT_EQ(canvas.Texts().size(), 6u);
}

}  // namespace
