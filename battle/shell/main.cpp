// Abyssrun, the battle program: started by the launcher with "1998 STAGE" (single
// play), "1999 N" / "1997 N" (network host / client), "VIEW 1" (submarine view) or
// "ROLL x" (credits). Anything else shows the launch error until Shift+Esc.
// "--windowed", NAUTILEX_WINDOWED=1 or the setting "Windowed" open it in a window
// (NAUTILEX_WINDOW_SIZE=WxH sets its size, 640 x 480 by default); F11 or Alt+Enter
// switch between the window and full screen. The picture follows the settings
// "Widescreen", "RenderScale" and "SmoothMotion".
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/environment/SeaBottom.h"
#include "battle/environment/StageMap.h"
#include "battle/shell/BattleSession.h"
#include "battle/shell/MainForm.h"
#include "battle/shell/SdlPlatform.h"
#include "common/files/FileLookup.h"
#include "common/settings/Additions.h"
#include "common/settings/RegUty.h"
#include "media/display/Display.h"
#include "media/display/MessageBox.h"
#include "media/display/VirtualKeys.h"
#include "media/scene/Device.h"

namespace {

namespace fs = std::filesystem;

std::string Setting(const char* name) {
  try {
    std::string value = RegUty().ReadString(name);
    for (char& c : value)
      if (c == '\\') c = '/';  // the launcher may write Windows-style paths
    return value;
  } catch (const std::exception&) {
    return "";
  }
}

// The models the start loads, to be read ahead while the window opens: the stage's
// as the scene set-up loads them (floor, flat bottom, surface, the weapons' meshes),
// then the two boats' of the match set-up. A file that is not there is simply not
// read; the battle's own loading stays the judge of every file.
std::vector<fs::path> ModelsOfTheMatch() {
  std::vector<fs::path> models;
  const fs::path data = Setting("DataPath");
  const bool textures = RegUty().ReadBoolOr("cb_Textur", false);
  auto shared = [&](const std::string& name) {
    models.push_back(data / ((textures ? "T" : "") + name));
  };
  std::string text;
  if (nx::ReadWholeFile(nx::FindFileNoCase(data / (Setting("StageNo") + ".Map")), text, 1u << 20)) {
    const TStageMap map = TStageMap::Parse(text);
    const fs::path terrain(map.TerrainFile);
    bool inside = !terrain.empty() && !terrain.has_root_path();
    for (const auto& part : terrain) inside = inside && part != "..";
    if (inside) models.push_back(data / terrain);
    if (map.Depth != kNoFlatBottom) shared("SeaBottom.x");
  }
  if (RegUty().ReadBoolOr("cb_Seatop", false)) shared("SeaTop.x");
  for (const char* weapon : {"Gyorai.x", "Jammer.x", "LightningArrow.x"}) shared(weapon);
  const bool boatTextures = RegUty().ReadBoolOr("cb_textur", false);
  for (const char* boat : {"P1", "P2"}) {
    fs::path model = Setting(boat);
    if (model.empty()) continue;
    model.replace_extension(".x");
    if (boatTextures) model = model.parent_path() / ("T" + model.filename().string());
    models.push_back(model);
  }
  return models;
}

// The picture's settings in force ("ClassicScreen" gives the rules' picture).
nx::TDisplaySettings DisplaySettings() {
  TRegUty& store = RegUty();
  return nx::TDisplaySettings::FromValues(AdditionOn(store, additions::kWidescreen),
                                          ReadAddition(store, additions::kRenderScale),
                                          AdditionOn(store, additions::kSmoothMotion));
}

// NAUTILEX_WINDOW_SIZE=WxH, for tests and screenshots; 0 x 0 (the default) otherwise.
void WindowSize(int& width, int& height) {
  width = height = 0;
  const char* size = std::getenv("NAUTILEX_WINDOW_SIZE");
  int w = 0, h = 0;
  if (size && std::sscanf(size, "%dx%d", &w, &h) == 2 && w >= 64 && h >= 48 && w <= 8192 &&
      h <= 8192)
    width = w, height = h;
}

// The device as the scene set-up makes it, for the frame shown before the first tick.
nx::TDevice SceneSetUpDevice() {
  nx::TDevice device;
  if (RegUty().ReadBoolOr("cb_flea", false))
    device.SetRenderMode(nx::kRenderModeBlendedTransparency | nx::kRenderModeSortedTransparency);
  device.SetTextureQuality(nx::TTextureQuality::Linear);
  return device;
}

// SDL's video with its X input method opened in the C locale: the battle reads keys,
// never composed text, and the C locale's compose table is a tenth of a UTF-8
// locale's, whose reading was 10 ms of the start. The environment is as it was after.
bool StartVideo() {
  const char* was = std::getenv("LC_ALL");
  const std::string before = was ? was : "";
  setenv("LC_ALL", "C", 1);
  const bool started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0;
  if (was)
    setenv("LC_ALL", before.c_str(), 1);
  else
    unsetenv("LC_ALL");
  return started;
}

// F11, or Alt+Enter: the display's own keys, not the battle window's.
bool IsFullscreenToggle(const SDL_Keysym& key) {
  const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
  return key.sym == SDLK_F11 || (enter && (key.mod & KMOD_ALT) != 0);
}

}  // namespace

int main(int argc, char** argv) {
  // Closing the window is a request the battle window answers itself (FormCloseQuery),
  // not a quit of its own.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // The video first: its locale is set while no other thread runs.
  if (!StartVideo()) {
    std::fprintf(stderr, "Abyssrun: %s\n", SDL_GetError());
    return 1;
  }
  TSdlPlatform platform;
  platform.Prefetch(ModelsOfTheMatch());
  std::vector<std::string> args(argv + 1, argv + argc);

  TMainForm form(platform);
  form.FormCreate(args);
  // Network runs get the session half; it lives as long as the window. A network
  // battle watched again plays its peer's recorded keys and needs none.
  std::unique_ptr<TBattleSession> session;
  if (IsNetworkRun(form.RunMode) && !form.Replay()) {
    session = MakeBattleSession(form);
    form.SetNetworkSide(session.get());
  }
  form.DXDrawInitializing();
  TSdlPlatform::TShow show;
  show.Windowed = form.Windowed || nx::TDisplayOptions::WindowedRequested(argc, argv) ||
                  RegUty().ReadBoolOr("Windowed", false);
  WindowSize(show.WindowWidth, show.WindowHeight);
  show.Picture = DisplaySettings();
  std::string error;
  if (!platform.Open(show, error)) {
    nx::ShowMessageBox(error, "Nautilex", nx::TMessageIcon::Error, nx::TMessageButtons::Ok);
    SDL_Quit();
    return 1;
  }
  form.DX3DInitialize();
  // The first frame at once; the sound (which may take a while to find its device),
  // the remaining shaders and the overlay's set-up come after it, before the first tick.
  // The camera placed as the first tick will place it (placing it changes nothing else).
  const nx::TDevice firstDevice = SceneSetUpDevice();
  if (form.CameraWork()) form.CameraWork()->UpdateView();
  platform.PresentSceneSetUp(*form.SceneRoot(), *form.Viewport(), firstDevice);
  platform.StartSound();
  form.DXSoundInitialize();
  platform.PrepareIdle();
  platform.RestartFrameTimer();
  platform.Timer().OnTimer = [&form](nx::TDXTimer&, int) { form.DXTimerTimer(); };

  bool closing = false;
  auto requestClose = [&](TCloseSource source) {
    if (form.FormCloseQuery(source)) closing = true;
  };
  while (!closing) {
    SDL_Event event;
    while (!closing && SDL_PollEvent(&event)) {
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) {
        // The window manager's close (its close box, its own Alt+F4).
        requestClose(TCloseSource::Outside);
      } else if (event.type == SDL_QUIT) {
        // A signal to the program (the window's close no longer quits, see above).
        requestClose(TCloseSource::Window);
      } else if (event.type == SDL_KEYDOWN && IsFullscreenToggle(event.key.keysym)) {
        if (!event.key.repeat) platform.ToggleFullscreen();
      } else if (event.type == SDL_KEYDOWN) {
        const int vk = platform.Keys().VirtualKeyOf(event.key.keysym);
        const Uint16 mods = event.key.keysym.mod;  // as it was when this key went down
        TKeyModifiers modifiers{(mods & KMOD_SHIFT) != 0, (mods & KMOD_CTRL) != 0,
                                (mods & KMOD_ALT) != 0};
        if (vk != 0 && form.FormKeyDown(vk, modifiers)) requestClose(TCloseSource::Window);
      }
    }
    for (int key : platform.TakePostedKeys())
      if (!closing && form.FormKeyDown(key, {})) requestClose(TCloseSource::Window);
    if (closing) break;
    form.Idle();
    if (platform.SmoothMotion())
      platform.RunSmoothOnce();  // ticks on time, frames between them
    else if (platform.Timer().GetEnabled())
      platform.Timer().RunOnce(platform.Display().IsActive());
    else
      SDL_WaitEventTimeout(nullptr, 20);
  }
  form.FormClose();
  form.DX3DFinalize();
  form.FormDestroy();
  form.SetNetworkSide(nullptr);
  session.reset();
  platform.Display().Close();
  SDL_Quit();
  return 0;
}
