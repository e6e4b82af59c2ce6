#pragma once
// TSubmarineConsole: the player's view of the battle, for the submarine it shows.
// Each frame it first senses: it decides which other objects that submarine can
// detect (by distance, noise, the ping, the "DEPTH" layer and recent explosions),
// hides the rest from the 3D scene and feeds sensed opponents into the submarine's
// target motion analysis. After rendering it draws the 2D overlay (attitude, depth,
// speed, hull, tubes, contact and estimate markers, warnings, flares) and, in the
// submarine viewer, the data page.
#include <cstdint>
#include <memory>

class TCameraWork;
class TMoveobj;
class TSeaBottom;
class TSubmarine;

namespace nx {
class TCanvas;
class TCanvasPicture;
class TViewport;
}  // namespace nx

inline constexpr long double kSenseRange = 4000;          // metres: nothing farther is sensed
inline constexpr long double kPingDetectionBase = 10000;  // detection base while a ping runs
inline constexpr long double kHiddenHeight = 100000;      // y of a hidden object's frame

class TSubmarineConsole {
 public:
  // The per-frame sensing pass, run after the world update.
  void Sense();
  // The overlay, drawn after the 3D scene when the submarine is set and loaded.
  void Draw(nx::TCanvas& canvas, int32_t frameCounter);
  // The submarine data page of the viewer, when the submarine is set and loaded.
  void DrawDataPage(nx::TCanvas& canvas);

  // The detection base B for the shown boat's throttle (percent): 4000 - 40 x throttle,
  // at least 1000; 10000 while a ping runs.
  static long double DetectionBase(int32_t throttle, bool pingRunning);
  // An object's noise figure n: a boat's throttle (100 while a ping runs), anything else
  // 100 at full power and 0 otherwise; as a rounded magnitude.
  static int64_t NoiseFigure(const TMoveobj& object, bool pingRunning);

  TCameraWork* camera = nullptr;            // not owned
  TSubmarine* submarine = nullptr;          // the boat shown; not owned
  std::shared_ptr<nx::TViewport> viewport;  // projects markers and picks flares
  TSeaBottom* sea = nullptr;                // not owned
  bool locked = false;                      // a contact targets the shown boat (set while drawing)
  bool contactSeen = false;                 // an opposing boat or decoy marker was drawn
  // An addition: markers of their own shape and colour for each kind of contact
  // (ContactMarkers.h) in place of the red square and circle. Off by default.
  bool distinctMarkers = false;
  // The "Explotion" flare picture, drawn over fresh explosions; none leaves them bare.
  std::shared_ptr<const nx::TCanvasPicture> flarePicture;

 private:
  void Show(TMoveobj& object);
  void Hide(TMoveobj& object);
};

// The battle's console, or null when there is none; the shell registers its console.
TSubmarineConsole* SubmarineConsole();
void SetSubmarineConsole(TSubmarineConsole* console);
