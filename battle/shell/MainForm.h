#pragma once
// TMainForm: the battle window. It reads what kind of run it is from the command
// line and the match from the settings store, sets up the 3D scene with its lights
// and fog and the battle's single instances (sea, both boats, camera, console, sound
// control), loads both boats three seconds later, and then runs one frame per timer
// tick: flash, world update, console, camera, render, overlays, flip. It shows the
// outcome banner, closes itself at the end of a match and tells the launcher the
// outcome; a won final stage rolls the credits. The machine underneath (window,
// OpenGL, overlay, sound device, keys, clock) is the IBattlePlatform it is given.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/controls/KeyDispatcher.h"
#include "battle/environment/SoundControl.h"
#include "battle/sensing/SubmarineConsole.h"
#include "battle/shell/BattlePlatform.h"
#include "battle/shell/CommandLine.h"
#include "battle/shell/CreditsRoll.h"
#include "battle/shell/FrameAddition.h"
#include "battle/shell/MatchOutcome.h"
#include "battle/shell/NetState.h"
#include "battle/shell/NetworkSide.h"
#include "battle/shell/OneShotTimer.h"
#include "battle/shell/RunMode.h"
#include "battle/shell/WindowKeys.h"
#include "battle/world/CameraWork.h"
#include "battle/world/WorldHooks.h"

namespace nx {
class TScene;
class TFrame;
class TLight;
class TViewport;
class TDevice;
class TTraceWriter;
}  // namespace nx

class TSeaBottom;
class TSubmarine;

class TMainForm : public IWorldObserver {
 public:
  explicit TMainForm(IBattlePlatform& platform);
  ~TMainForm() override;
  TMainForm(const TMainForm&) = delete;
  TMainForm& operator=(const TMainForm&) = delete;

  // --- event handlers, in the order they first run
  void FormCreate(const std::vector<std::string>& args);
  void DXDrawInitializing();  // chooses the display driver
  void DXSoundInitialize();   // primary format and the sound collection
  void DX3DInitialize();      // scene set-up; safe to run again on a new display
  void TimerGameInitTimer();  // match set-up
  void TimerSessionTimer();   // session set-up (network runs)
  void DXTimerTimer();        // one frame
  // Window keys; true when the window should close.
  bool FormKeyDown(int virtualKey, TKeyModifiers modifiers);
  // False refuses the close: while Alt and F4 are down, and every close request from
  // outside (a window manager's close, its Alt+F4, the close box), since the battle ends
  // only by its own ways (Shift+Esc, the end of a match).
  bool FormCloseQuery(TCloseSource source = TCloseSource::Window);
  void FormClose();  // tells the launcher the outcome
  void FormDestroy();
  void DX3DFinalize();

  // Runs the window timers that are due (call often from the message loop).
  void Idle();
  // Scene set-up, then the match timers. Events raised by the display itself.
  void SwitchBoat();
  void EndMatch();

  // The network half (runs 2 and 3); none leaves those runs without a session.
  void SetNetworkSide(INetworkSide* side);

  // Additions beyond the rules (replays, aids, pause, training), called in this order
  // at their points of the frame. FormCreate adds the program's own; tests add theirs.
  void AddAddition(std::unique_ptr<IFrameAddition> addition);
  const std::vector<std::unique_ptr<IFrameAddition>>& Additions() const { return additions_; }
  // The battle's random source and the seed it started from.
  uint64_t Seed() const { return seed_; }
  IBattlePlatform& Platform() { return platform_; }

  // --- fields
  std::string P1File, P2File;
  std::string DataFolder;
  TRunMode RunMode = TRunMode::NoLauncher;
  TNetState NetState = TNetState::None;
  int32_t StageNumber = 0;
  TMatchOutcome Outcome;            // Won, EndStarted and the end-of-match counters
  TSubmarine* OwnBoat = nullptr;    // owned by the sea's world list
  TSubmarine* EnemyBoat = nullptr;  // owned by the sea's world list
  bool DebugMode = false;
  std::string HostAddress;
  std::string PlayerName;
  long double AmbientColor[3] = {0.2L, 0.2L, 0.2L};
  bool Windowed = false;
  bool Closed = false;

  TOneShotTimer TimerGameInit{3000};
  TOneShotTimer TimerSession{1000};

  // Single instances and the scene (exposed for tests and tools).
  TSeaBottom* Sea() const { return sea_.get(); }
  TCameraWork* CameraWork() const { return camera_.get(); }
  TSubmarineConsole* Console() const { return console_.get(); }
  TSoundControl* Sound() const { return sound_.get(); }
  TKeyDispatcher& Keys() { return keys_; }
  const std::shared_ptr<nx::TFrame>& SceneRoot() const { return root_; }
  const std::shared_ptr<nx::TViewport>& Viewport() const { return viewport_; }
  const TCreditsRoll& Credits() const { return credits_; }
  std::string ReadDataFolder();
  // The lines the credits roll shows: the data folder's "Credits.txt", else built-in.
  std::vector<std::string> LoadCreditsText();

  void ObjectFreed(const TMoveobj& object) override;

 private:
  void FlashScene();
  // The tick's rules after the flash: state broadcast, the key record, the world, sensing.
  void StepWorld();
  // Everything drawn over the scene, in order: credits, or the debug line, the console,
  // the outcome (whose end rules run here) and the status or launch error line; last the
  // error lines.
  void DrawOverlays(nx::TCanvas& canvas, int32_t frame);
  // A frame while an addition holds the world (a pause): the picture, no rules.
  void DrawHeldFrame();
  void DrawDebugInfo(nx::TCanvas& canvas);
  void DrawOutcome(nx::TCanvas& canvas);
  void DrawBanner(nx::TCanvas& canvas, TBanner banner);
  void SinglePlayEnd();
  void NetworkEnd(nx::TCanvas& canvas);
  void LaunchError(nx::TCanvas& canvas);
  void DrawErrors(nx::TCanvas& canvas);
  void TraceSecond();
  void Trace(const std::string& text);
  void ReportError(const std::string& text);
  bool SettingBool(const char* name);
  std::string SettingString(const char* name);
  void PlaceNewBoat(TSubmarine& boat, bool enemy);
  std::unique_ptr<TSubmarine> MakeBoat();
  int32_t Rate() const;

  IBattlePlatform& platform_;
  INetworkSide nullNetwork_;
  INetworkSide* network_ = &nullNetwork_;
  TBattleRandom random_;
  uint64_t seed_ = 0;
  std::vector<std::unique_ptr<IFrameAddition>> additions_;
  bool HeldByAddition() const;

  // The scene of the current display.
  std::shared_ptr<nx::TScene> scene_;
  std::shared_ptr<nx::TFrame> root_;
  std::shared_ptr<nx::TFrame> cameraFrame_;
  std::shared_ptr<nx::TViewport> viewport_;
  std::shared_ptr<nx::TDevice> device_;
  std::shared_ptr<nx::TFrame> lightFrame_;
  std::shared_ptr<nx::TLight> sunLight_;
  std::shared_ptr<nx::TLight> ambientLight_;

  std::unique_ptr<TSeaBottom> sea_;
  std::unique_ptr<TCameraWork> camera_;
  std::unique_ptr<TSubmarineConsole> console_;
  std::unique_ptr<TSoundControl> sound_;
  TKeyDispatcher keys_;
  TCreditsRoll credits_;
  bool creditsLoaded_ = false;
  std::shared_ptr<const nx::TCanvasPicture> flare_;

  struct TClockHook : IClock {
    IBattlePlatform* platform = nullptr;
    int32_t CurrentSecond() override { return platform->CurrentSecond(); }
  } clock_;

  std::unique_ptr<nx::TTraceWriter> trace_;
  std::vector<std::pair<std::string, int64_t>> errors_;  // text, shown until (ms)
  bool matchTraced_ = false;
  bool outcomeTraced_ = false;
  bool launchErrorTraced_ = false;
  bool firstFrameTraced_ = false;
};
