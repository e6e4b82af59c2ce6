// The sea's stage half: map, static scene, shared meshes, floor height.
#include "battle/environment/SeaBottom.h"

#include <stdexcept>

#include "common/files/FileLookup.h"
#include "common/numeric/Narrowing.h"
#include "common/numeric/Rounding.h"
#include "common/settings/RegUty.h"

namespace {
TSeaBottom* gSea = nullptr;
}  // namespace

TSeaBottom* SeaBottom() { return gSea; }

TStageOptions TStageOptions::FromSettings() {
  // A missing or unreadable flag is off.
  TRegUty& settings = RegUty();
  TStageOptions options;
  options.StageNo = settings.ReadString("StageNo");
  options.AlphaBlending = settings.ReadBoolOr("cb_Flea", false);
  options.ExplosionFlare = settings.ReadBoolOr("cb_Bomflea", false);
  options.Textures = settings.ReadBoolOr("cb_Textur", false);
  options.AlwaysWin = settings.ReadBoolOr("cb_alwaysWin", false);
  options.SeabottomTexture = settings.ReadBoolOr("cb_SeabottomTexture", false);
  options.Perspective = settings.ReadBoolOr("cb_Perspective", false);
  options.SeaTop = settings.ReadBoolOr("cb_Seatop", false);
  return options;
}

TSeaBottom::TSeaBottom(SceneRef scene, FrameRef cameraFrame, FrameRef sceneRoot) : Scene(scene) {
  SmokeControl = std::make_unique<TSmokeControl>(std::move(scene), std::move(cameraFrame),
                                                 std::move(sceneRoot));
  SmokeControl->On = false;
  gSea = this;
  SetWorldSea(this);
}

TSeaBottom::~TSeaBottom() {
  // The objects go while the sea still answers for their last questions.
  World.Clear();
  SmokeControl.reset();
  HeightMap.reset();
  if (gSea == this) gSea = nullptr;
  if (WorldSea() == this) SetWorldSea(nullptr);
}

void TSeaBottom::UpdateWorld() {
  if (ExplosionCountdown > 0) --ExplosionCountdown;
  if (PingCountdown > 0) --PingCountdown;
  World.ReapAndPlace();
  World.MoveAll();
  if (SmokeControl) SmokeControl->Advance(SmokeTexture);
  World.Collide();
  World.ChooseLoudest(*Hooks.Sound);
}

std::filesystem::path TSeaBottom::DataPath(const std::string& name) const {
  return nx::FindFileNoCase(DataFolder / name);
}

std::filesystem::path TSeaBottom::MapNamedPath(const std::string& name) const {
  // A stage map names files inside the data folder: a rooted name or one that climbs
  // out with ".." is read as a file that is not there.
  const std::filesystem::path relative(name);
  bool inside = !relative.has_root_path() && !name.empty();
  for (const auto& part : relative) {
    if (part == "..") inside = false;
  }
  return inside ? DataPath(name) : std::filesystem::path();
}

void TSeaBottom::LoadStage(SceneRef scene, FrameRef sceneRoot) {
  LoadStage(std::move(scene), std::move(sceneRoot), TStageOptions::FromSettings());
}

void TSeaBottom::LoadStage(SceneRef scene, FrameRef sceneRoot, const TStageOptions& options) {
  Scene = scene;
  // The option flags are taken before the map is read, so they hold even when the map
  // turns out to be missing.
  AlphaBlending = options.AlphaBlending;
  ExplosionFlare = options.ExplosionFlare;
  TexturesOn = options.Textures;
  AlwaysWin = options.AlwaysWin;
  const std::filesystem::path mapPath = nx::FindFileNoCase(DataFolder / (options.StageNo + ".Map"));
  std::string text;
  if (!nx::ReadWholeFile(mapPath, text, 1u << 20)) {
    throw std::runtime_error("cannot open stage map " + mapPath.string());
  }
  std::error_code error;
  if (!std::filesystem::is_directory(DataFolder.empty() ? "." : DataFolder, error)) {
    throw std::runtime_error("cannot enter data folder " + DataFolder.string());
  }
  BuildStage(std::move(scene), std::move(sceneRoot), TStageMap::Parse(text), mapPath, options);
}

MeshRef TSeaBottom::LoadSharedMesh(const std::string& textured, const std::string& plain) const {
  MeshRef mesh = scenecall::NewMesh(Scene);
  scenecall::LoadMeshFile(mesh, DataPath(TexturesOn ? textured : plain));
  mesh->Scale(1, 1, 1);
  mesh->SetAppData(kWeaponMeshTag);
  return mesh;
}

void TSeaBottom::BuildStage(SceneRef scene, FrameRef sceneRoot, const TStageMap& map,
                            const std::filesystem::path& mapPath, const TStageOptions& options) {
  Scene = std::move(scene);
  AlphaBlending = options.AlphaBlending;
  ExplosionFlare = options.ExplosionFlare;
  TexturesOn = options.Textures;
  AlwaysWin = options.AlwaysWin;
  MapExtent = map.Extent;
  MapReserved = map.Reserved;
  MapScale = map.Scale;
  HeightRange = map.HeightRange;
  HeightBase = map.HeightBase;
  FlatBottomDepth = map.Depth;
  TerrainTextureName = map.TextureFile;
  MapIgnored = map.Ignored;
  TerrainTextureScale = map.TextureScale;

  // Every item a frame of its own under the root, facing +z with y up.
  const auto place = [&](const MeshRef& mesh, float y, int32_t tag) {
    FrameRef frame = scenecall::NewFrame(Scene, sceneRoot);
    scenecall::SetPosition(frame, sceneRoot, {0, y, 0});
    scenecall::SetOrientation(frame, sceneRoot, {0, 0, 1}, {0, 1, 0});
    mesh->SetAppData(static_cast<uint32_t>(tag));
    scenecall::AddVisual(frame, mesh);
    return frame;
  };

  if (FlatBottomDepth != kNoFlatBottom) {
    FlatBottomMesh = scenecall::NewMesh(Scene);
    scenecall::LoadMeshFile(FlatBottomMesh, DataPath(TexturesOn ? "TSeaBottom.x" : "SeaBottom.x"));
    FlatBottomMesh->Scale(1, 1, 1);
    FlatBottomMesh->SetPerspective(options.Perspective);
    FlatBottomFrame = place(FlatBottomMesh, static_cast<float>(FlatBottomDepth), kFlatBottomTag);
  }

  std::string heightMapError;
  if (!map.TerrainFile.empty()) {
    TerrainMesh = scenecall::NewMesh(Scene);
    scenecall::LoadMeshFile(TerrainMesh, MapNamedPath(map.TerrainFile));
    TerrainMesh->Scale(1, 1, 1);
    TerrainMesh->SetPerspective(options.Perspective);
    if (options.SeabottomTexture && Scene) {
      TerrainTexture = scenecall::LoadTexture(Scene, MapNamedPath(map.TextureFile));
      if (TerrainTexture) {
        TerrainMesh->SetTexture(TerrainTexture);
        // The scale is the map's own number: one beyond a float's range stops at its edge.
        const float s = nx::ToSceneFloat(map.TextureScale);
        Scene
            ->CreateWrap(nx::TWrapType::Flat, nullptr, {0, 0, 0}, {0, 1, 0}, {0, -1, 0}, 0, 0, s, s)
            ->Apply(*TerrainMesh);
      }
    }
    TerrainFrame = place(TerrainMesh, 0, kTerrainTag);
    // The height map: the bitmap named like the map, beside it.
    std::filesystem::path bitmap = mapPath;
    bitmap.replace_extension(".bmp");
    bitmap = nx::FindFileNoCase(bitmap);
    std::shared_ptr<const nx::TImage> image;
    if (Scene && Scene->GetLoader()) image = Scene->GetLoader()->LoadImage(bitmap);
    // A missing height map is reported once the rest of the stage stands, so the
    // battle that goes on still has its surface and its weapons' meshes.
    if (image)
      HeightMap = std::move(image);
    else
      heightMapError = "cannot open height map " + bitmap.string();
  }

  if (options.SeaTop) {
    SurfaceMesh = scenecall::NewMesh(Scene);
    scenecall::LoadMeshFile(SurfaceMesh, DataPath(TexturesOn ? "TSeaTop.x" : "SeaTop.x"));
    SurfaceFrame = place(SurfaceMesh, 0, kSeaSurfaceTag);
  }

  TorpedoMesh = LoadSharedMesh("TGyorai.x", "Gyorai.x");
  JammerMesh = LoadSharedMesh("TJammer.x", "Jammer.x");
  LightningArrowMesh = LoadSharedMesh("TLightningArrow.x", "LightningArrow.x");
  if (TexturesOn && Scene) {
    LightningArrowTexture = scenecall::LoadTexture(Scene, DataPath("Lightningarrow.BMP"));
    if (LightningArrowTexture) {
      LightningArrowTexture->SetDecalTransparency(true);
      LightningArrowTexture->SetDecalTransparentColor({0, 0, 0, 255});
    }
    LightningArrowMesh->SetColorRGBA(1, 1, 1, 0.8f);
    LightningArrowMesh->SetTexture(LightningArrowTexture);
    Scene
        ->CreateWrap(nx::TWrapType::Flat, nullptr, {0, 0, 0}, {0, 1, 0}, {0, -1, 0}, 0, 0, 0.001f,
                     1)
        ->Apply(*LightningArrowMesh);
    ExplosionTexture = scenecall::LoadTexture(Scene, DataPath("Bom.BMP"));
    SmokeTexture = scenecall::LoadTexture(Scene, DataPath("Smoke.BMP"));
    if (SmokeTexture) {
      SmokeTexture->SetDecalTransparency(true);
      SmokeTexture->SetDecalTransparentColor({0, 0, 0, 255});
    }
  }
  if (!heightMapError.empty()) throw std::runtime_error(heightMapError);
}

void TSeaBottom::NewExplosionMesh(MeshRef& mesh) const {
  mesh = scenecall::NewMesh(Scene);
  scenecall::LoadMeshFile(mesh, DataPath("Bom.x"));
  if (TexturesOn && Scene && ExplosionTexture) {
    mesh->SetTexture(ExplosionTexture);
    Scene->CreateWrap(nx::TWrapType::Sphere, nullptr, {0, 0, 0}, {0, 1, 0}, {0, -1, 0}, 0, 0, 1, 1)
        ->Apply(*mesh);
  }
  mesh->SetAppData(kExplosionTag);
}

long double TSeaBottom::BottomHeight(long double x, long double z) const {
  const nx::TImage* image = HeightMap.get();
  if (image == nullptr) return kNoFloor;
  const long double side = static_cast<long double>(static_cast<int64_t>(MapExtent) * MapScale);
  int64_t column = 0, row = 0;
  int red = 255;
  if (side != 0) {
    column = nx::RoundHalfEven((x + side / 2) / side * kHeightMapSide);
    row = nx::RoundHalfEven((1 - (z + side / 2) / side) * kHeightMapSide);
    // Outside the picture (or a picture whose pixels are missing) reads as red 255.
    const bool inside = column >= 0 && row >= 0 && column < image->Width && row < image->Height &&
                        image->Rgba.size() >= static_cast<size_t>(image->Width) * image->Height * 4;
    if (inside) red = image->Pixel(static_cast<int>(column), static_cast<int>(row)).r;
  }
  return red / 255.0L * HeightRange + HeightBase;
}

void TSeaBottom::AddSmoke(const TPoint3& position, float size) {
  if (!SmokeControl) return;
  SmokeControl->Add(nx::ToSceneFloat(position.x), nx::ToSceneFloat(position.y),
                    nx::ToSceneFloat(position.z), size, SmokeTexture);
}
