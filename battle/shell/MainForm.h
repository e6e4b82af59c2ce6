#pragma once
// TMainForm: the battle window. It reads what kind of run it is from the command
// line and the match from the settings store, sets up the 3D scene with its lights
// and fog and the battle's single instances (sea, both boats, camera, console, sound
// control), loads both boats three seconds later, and then runs one frame per timer
// tick: flash, world update, console, camera, render, overlays, flip. It shows the
// outcome banner, closes itself at the end of a match and tells the launcher the
// outcome; a won final stage rolls the credits. The machine underneath (window,
// OpenGL, overlay, sound device, keys, clock) is the IBattlePlatform it is given.
//
// A battle is its seed, its settings and the inputs of its ticks. The window runs the
// same tick whether they come from this machine or from a replay ("--replay FILE",
// the headless tool's re-simulation), and with or without its picture: the rules of a
// tick never depend on what was drawn.
#include <cstdint>
#include <filesystem>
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
#include "battle/shell/ReplayTap.h"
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
class TReplayedBattle;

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

  // The network half (runs 2 and 3); none leaves those runs without a session. A
  // replay of a network battle brings its own, and refuses any other.
  void SetNetworkSide(INetworkSide* side);
  INetworkSide& NetworkSide() { return *network_; }

  // Additions beyond the rules (replays, aids, pause, training), called in this order
  // at their points of the frame. FormCreate adds the program's own; tests add theirs.
  void AddAddition(std::unique_ptr<IFrameAddition> addition);
  const std::vector<std::unique_ptr<IFrameAddition>>& Additions() const { return additions_; }
  // The seed the battle's random source started from.
  uint64_t Seed() const { return seed_; }
  IBattlePlatform& Platform() { return platform_; }

  // --- ticks and replays
  // One tick of the battle: this machine's inputs (replayed null), or a replay's
  // recorded ones (its between-frame events already applied). Without the picture
  // (a replay's jump, the headless tool) only the rules run, silently.
  void RunTick(const nx::TTickInput* replayed, bool picture);
  // The battle's picture as it stands, and no rules (a paused or slowed replay).
  void DrawPicture();
  // What a recording of the battle listens to (null: nothing listens).
  void SetReplayTap(IReplayTap* tap) { tap_ = tap; }
  IReplayTap* ReplayTap() const { return tap_; }
  // The recorded battle this window plays, or null in a battle of its own. FormCreate
  // opens the one "--replay FILE" names; a tool gives its own before FormCreate.
  TReplayedBattle* Replay() const { return replay_.get(); }
  void PlayReplay(std::unique_ptr<TReplayedBattle> replay);
  // Where a replay's data files are installed; empty: the data folder of the settings
  // store, else "ssx" beside the program.
  std::filesystem::path ReplayDataFolder;
  // The battle window's end of a match (banner, the shake of a sunk boat, the close,
  // the credits) takes part; the headless tool's battles run without it.
  bool EndOfMatchRules = true;
  // FormCreate adds the program's own additions (off for the headless tool).
  bool ProgramAdditions = true;
  // A recorded window key, as the window's own handling takes it (boat switch only:
  // a replayed battle does not close).
  void ReplayWindowKey(int virtualKey, TKeyModifiers modifiers);
  // A recorded session event, as the session's handler takes it.
  void ReplaySessionEvent(nx::TSessionEvent event);
  // A replay's jump back: the battle as it stood before its first tick (the scene set
  // up again, the match not yet).
  void ResetBattle();
  // The end of the match came (a replay keeps showing it instead of closing).
  bool MatchEnded() const { return matchEnded_; }

  // --- what a replay's viewer changes, none of it the battle's course
  // The console (and the camera) show this boat; the keys still steer the commanded one.
  void ShowBoat(TSubmarine* boat);
  // The camera leaves the commanded boat's camera keys and weapon views to the viewer.
  void FreeCamera();
  bool CameraFree() const { return cameraFree_; }

  // --- fields
  std::string P1File, P2File;
  std::string DataFolder;
  TRunMode RunMode = TRunMode::NoLauncher;
  TNetState NetState = TNetState::None;
  int32_t StageNumber = 0;
  TMatchOutcome Outcome;               // Won, EndStarted and the end-of-match counters
  TBanner LastBanner = TBanner::None;  // the banner of the last tick
  TSubmarine* OwnBoat = nullptr;       // owned by the sea's world list
  TSubmarine* EnemyBoat = nullptr;     // owned by the sea's world list
  bool DebugMode = false;
  std::string HostAddress;
  std::string PlayerName;
  long double AmbientColor[3] = {0.2L, 0.2L, 0.2L};
  bool Windowed = false;
  bool Closed = false;
  std::string ProgramName = "Abyssrun";  // names the program in its error lines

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
  // A line of the trace ($NAUTILEX_TRACE), when there is one.
  void Trace(const std::string& text);

 private:
  void FlashScene();
  // The tick's rules after the flash: state broadcast, the key record, the world, sensing.
  void StepWorld(const nx::TTickInput* replayed);
  // Everything drawn over the scene, in order: credits, or the debug line, the console,
  // the outcome (whose end rules run here) and the status or launch error line; last the
  // error lines. Without a canvas only the rules run; with rules false only the drawing.
  // A drawing that fails never skips a rule.
  void DrawOverlays(nx::TCanvas* canvas, int32_t frame, bool rules);
  // A frame while an addition holds the world (a pause): the picture, no rules.
  void DrawHeldFrame();
  void DrawDebugInfo(nx::TCanvas& canvas);
  // The outcome's rules of this tick (the win check or the loss display).
  TBanner OutcomeRules();
  void DrawBanner(nx::TCanvas& canvas, TBanner banner);
  void SinglePlayEnd();
  void NetworkStatus(nx::TCanvas& canvas);
  void NetworkEnd();
  void LaunchError(nx::TCanvas& canvas);
  void DrawErrors(nx::TCanvas& canvas);
  void TraceSecond();
  int32_t ReadSecond();
  void OpenReplay(const std::string& file);
  void AfterSceneSetUp();
  // Frees the sea with the boats, the camera and the console.
  void FreeBattle();
  void ReportError(const std::string& text);
  bool SettingBool(const char* name);
  std::string SettingString(const char* name);
  void PlaceNewBoat(TSubmarine& boat, bool enemy);
  std::unique_ptr<TSubmarine> MakeBoat();
  int32_t Rate() const;

  IBattlePlatform& platform_;
  INetworkSide nullNetwork_;
  INetworkSide* network_ = &nullNetwork_;
  uint64_t seed_ = 0;
  int32_t tickRate_ = 20;  // R of the tick running
  IReplayTap* tap_ = nullptr;
  std::unique_ptr<TReplayedBattle> replay_;
  bool replayAsked_ = false;  // "--replay" was given (whether or not it could be read)
  bool matchEnded_ = false;
  bool cameraFree_ = false;
  bool sounding_ = false;  // the tick running is shown (and heard)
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
    TMainForm* form = nullptr;
    int32_t CurrentSecond() override { return form->ReadSecond(); }
  } clock_;

  std::unique_ptr<nx::TTraceWriter> trace_;
  std::vector<std::pair<std::string, int64_t>> errors_;  // text, shown until (ms)
  bool matchTraced_ = false;
  bool outcomeTraced_ = false;
  bool launchErrorTraced_ = false;
  bool firstFrameTraced_ = false;
};
