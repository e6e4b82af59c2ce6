#pragma once
// TSeaBottom: the sea of one battle. It reads the stage map and builds the static
// scene (flat sea bottom, terrain, sea surface), preloads the shared weapon meshes
// and effect textures, answers the sea-floor height under a point, keeps the battle
// clock (frame counter, frames per second R, explosion and ping countdowns) and
// holds the world list (TWorldList), whose tick it runs in UpdateWorld.
//
// One exists per battle, reached through SeaBottom() (and by the world layer, which
// sees only its clock and floor, through WorldSea()); it registers itself there when
// made and clears the references when destroyed.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/environment/SmokeControl.h"
#include "battle/environment/StageMap.h"
#include "battle/environment/WorldList.h"
#include "battle/world/Moveobj.h"
#include "battle/world/SceneRefs.h"
#include "battle/world/Sea.h"
#include "battle/world/WorldHooks.h"
#include "media/scene/Image.h"

inline constexpr int32_t kNoFlatBottom = -10000;
inline constexpr long double kNoFloor = -10000;  // height answered without a height map
inline constexpr int32_t kHeightMapSide = 512;   // pixels

// Visual tags of the scene's meshes, reported back by a viewport pick.
inline constexpr int32_t kExplosionTag = 10000;
inline constexpr int32_t kWeaponMeshTag = 10002;
inline constexpr int32_t kFlatBottomTag = 10003;
inline constexpr int32_t kTerrainTag = 10004;
inline constexpr int32_t kSeaSurfaceTag = 10005;

// The settings a stage is built with (the shell reads them from the settings store).
struct TStageOptions {
  std::string StageNo;            // "StageNo": the map's name without ".Map"
  bool AlphaBlending = false;     // cb_Flea
  bool ExplosionFlare = false;    // "cb_Bomflea"
  bool Textures = false;          // "cb_Textur"
  bool AlwaysWin = false;         // cb_alwaysWin
  bool SeabottomTexture = false;  // cb_SeabottomTexture
  bool Perspective = false;       // "cb_Perspective"
  bool SeaTop = false;            // "cb_Seatop"

  // Reads every option from the settings store.
  static TStageOptions FromSettings();
};

class TSeaBottom : public ISea {
 public:
  // Makes the empty world list and the smoke control (switched off at once), and
  // becomes the battle's sea object.
  TSeaBottom(SceneRef scene = nullptr, FrameRef cameraFrame = nullptr,
             FrameRef sceneRoot = nullptr);
  ~TSeaBottom() override;
  TSeaBottom(const TSeaBottom&) = delete;
  TSeaBottom& operator=(const TSeaBottom&) = delete;

  // Builds the stage from DataFolder/StageNo.Map. Throws std::runtime_error when the
  // map, the data folder or the height map of a terrain cannot be read.
  void LoadStage(SceneRef scene, FrameRef sceneRoot, const TStageOptions& options);
  void LoadStage(SceneRef scene, FrameRef sceneRoot);  // options from the settings store
  // The stage from an already read map (tests, tools).
  void BuildStage(SceneRef scene, FrameRef sceneRoot, const TStageMap& map,
                  const std::filesystem::path& mapPath, const TStageOptions& options);

  // Sea-floor height (world y, metres) under (x, z).
  long double BottomHeight(long double x, long double z) const;
  long double FloorHeight(long double x, long double z) const override {
    return BottomHeight(x, z);
  }
  int32_t TickRate() const override { return FramesPerSecond; }
  // A new explosion mesh of its own ("Bom.x"), tagged 10000.
  void NewExplosionMesh(MeshRef& mesh) const;
  // Gives the height map directly (tests, tools); geometry from the map's numbers.
  void SetHeightMap(std::shared_ptr<const nx::TImage> image) { HeightMap = std::move(image); }

  // One world step: the countdowns, then the world list's tick (reap and place, move,
  // smoke, collisions, loudest contacts).
  void UpdateWorld();

  // Smoke bubble request of a running weapon.
  void AddSmoke(const TPoint3& position, float size);

  SceneRef Scene;
  std::shared_ptr<const nx::TImage> HeightMap;
  int32_t MapExtent = 0;    // "XFILE" 1st number
  int32_t MapReserved = 0;  // 2nd, kept only
  int32_t MapScale = 0;     // 3rd: extent x scale = side of the mapped square, metres
  int32_t HeightBase = 0;   // 5th: floor height for red 0
  int32_t HeightRange = 0;  // 4th: height added for red 255
  std::vector<nx::TIgnoredLine> MapIgnored;  // what the stage map's reading passed over
  std::string TerrainTextureName;
  long double TerrainTextureScale = 0;
  int32_t FramesPerSecond = 20;  // R
  int32_t FlatBottomDepth = 0;   // the "DEPTH" plane L; -10000 without a flat bottom
  FrameRef FlatBottomFrame, SurfaceFrame, TerrainFrame;
  MeshRef FlatBottomMesh, SurfaceMesh;
  MeshRef TorpedoMesh, JammerMesh, LightningArrowMesh;
  MeshRef TerrainMesh;
  TextureRef ExplosionTexture, SmokeTexture, LightningArrowTexture, TerrainTexture;
  std::unique_ptr<TSmokeControl> SmokeControl;
  std::filesystem::path DataFolder;
  int32_t ExplosionCountdown = 0;  // ticks
  int32_t FrameCounter = 0;        // ticks since start
  int32_t PingCountdown = 0;       // ticks
  bool AlphaBlending = false;      // cb_Flea
  bool TexturesOn = false;         // "cb_Textur"
  bool AlwaysWin = false;          // cb_alwaysWin
  bool ExplosionFlare = false;     // "cb_Bomflea"

  TWorldHooks Hooks;
  TWorldList World{Hooks};  // every moving object of the battle, owned

 private:
  MeshRef LoadSharedMesh(const std::string& textured, const std::string& plain) const;
  std::filesystem::path DataPath(const std::string& name) const;
  // A file the stage map names, in the data folder; empty when the name would leave it.
  std::filesystem::path MapNamedPath(const std::string& name) const;
};

// The battle's sea object, or null when there is none.
TSeaBottom* SeaBottom();
