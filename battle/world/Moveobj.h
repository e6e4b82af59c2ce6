#pragma once
// TMoveobj: the base of everything that moves in the battle (boats, weapons,
// explosions). It keeps the kinematic state in extended reals, the straight-line
// motion step, the per-tick update that places and orients the object's frame, the
// area limit, the collision spheres and the sea-floor clearance test.
//
// The simulation keeps its own copy of where it put each frame (FramePose), so
// sphere tests and "position in my frame" questions are answered the same way with
// or without a scene (headless runs, tests, the network peer). When a scene exists
// the object's scene frame mirrors that pose for drawing.
#include <cstdint>
#include <memory>
#include <string>

#include "battle/world/FramePose.h"
#include "battle/world/SceneRefs.h"

// A world position or direction in the order moving objects keep it: x, z, y
// (y vertical, 0 at the surface, negative below).
struct TPoint3 {
  long double x = 0;
  long double z = 0;
  long double y = 0;
};

// A collision sphere: centre in the object's own frame (y vertical) and radius, metres.
struct TSphere {
  long double x = 0;
  long double y = 0;
  long double z = 0;
  long double r = 0;
};

inline constexpr int kMaxSpheres = 50;
inline constexpr long double kAreaLimit = 2500;  // metres from the middle, on x and z

// Sines and cosines of a pitch p and of a heading h + 90 (radians as DegToRad gives
// them): what the motion step and the direction both need.
struct TCourseTrig {
  long double pitch = 0;    // degrees the values belong to
  long double heading = 0;  // degrees (before the 90 is added)
  bool valid = false;
  long double sinP = 0, cosP = 1, sinH = 1, cosH = 0;
};

// What a world-list entry is, for the passes that treat kinds differently.
enum class TObjectClass { Submarine, Torpedo, Bom };

class TMoveobj {
 public:
  TMoveobj();
  virtual ~TMoveobj();
  TMoveobj(const TMoveobj&) = delete;
  TMoveobj& operator=(const TMoveobj&) = delete;

  // Slot 0: one tick of straight-line motion along heading and pitch.
  virtual void Move();
  // Slot 1: called by Update with the new Direction once the frame is oriented.
  virtual void AfterOrient(const TPoint3& direction);
  // Slot 2: keeps the scene references and, with a scene, makes Frame and ProbeFrame.
  virtual void Create(SceneRef renderer, FrameRef parentFrame);
  // Slot 3: the per-tick update (surface clamp, Move, frame, area test, CheckBottom).
  virtual void Update();
  // Slot 4: a blocked move (two boats in contact).
  virtual void Restore() = 0;
  // Slot 5: called by Update on each tick beyond the area limit.
  virtual void OutOfArea() = 0;
  // Slot 6: finds TouchSphere / TouchClearance against the sea floor.
  virtual void CheckBottom();

  virtual TObjectClass ObjectClass() const = 0;
  // Another object of the world is being freed: drop every reference to it. Compare
  // its address only; call nothing on it. The world list asks every object it keeps.
  virtual void ForgetObject(const TMoveobj& /*freed*/) {}
  // Where the cockpit view's eye sits in this object's own frame (x, y, z, metres):
  // the frame's origin for anything but a boat.
  virtual nx::TVector CameraPoint() const { return {}; }

  // Makes new frames for a scene built anew; VisualAdded is left as it is.
  void AttachScene(SceneRef renderer, FrameRef parentFrame);
  // Loads the mesh and measures Width, Length, Height (rounded) and Radius.
  void LoadMesh(const std::string& fileName);
  void SetSpeed(long double kmh);
  // Puts the probe on sphere i (0 to SphereCount - 1); other indexes do nothing.
  void PlaceProbe(int i);

  // Places the frame (scene and pose) at the given world position, scene order.
  void PlaceFrame(const nx::TVector& position);
  void PlaceFrameAtPosition();  // at Position, narrowed to floats
  // Orients the frame relative to the scene root (pose and scene).
  void OrientFrame(const nx::TVector& direction, const nx::TVector& up);
  // A world point (x, z, y order) in this object's frame, as the scene would give it.
  nx::TVector WorldToFrame(const TPoint3& world) const;
  // The probe's world position (scene order) after PlaceProbe.
  nx::TVector ProbeWorldPosition() const { return Pose.ToWorld(ProbeLocal); }

  // Sines and cosines of the current Pitch and Heading + 90. They are computed again
  // only when an angle has changed, so a weapon running straight costs no trigonometry
  // and Move and Update share one evaluation; the values are the same as computing them
  // each time.
  const TCourseTrig& CourseTrig();

  // The sea's frames per second (R), 20 when there is no sea or no measured rate.
  static long double Rate();
  bool IsSubmarine() const { return ObjectClass() == TObjectClass::Submarine; }
  bool IsTorpedo() const { return ObjectClass() == TObjectClass::Torpedo; }
  bool IsBom() const { return ObjectClass() == TObjectClass::Bom; }

  long double Speed = 0;     // m/s along Direction
  long double Heading = 0;   // degrees, growing to the left; 0 along +z
  long double Pitch = 0;     // degrees, positive nose up
  long double SpeedKmh = 0;  // km/h as last set by SetSpeed
  bool Visible = true;
  std::string MeshFile;
  bool VisualAdded = false;
  int32_t Length = 0;      // metres along z, from the mesh box
  int32_t Width = 0;       // metres along x
  int32_t Height = 0;      // metres along y
  long double Radius = 0;  // half the box diagonal, metres
  bool Alive = true;
  TPoint3 Position;
  TPoint3 Direction;  // unit vector of the nose, recomputed by every Update
  TPoint3 PrevPosition;
  long double PrevHeading = 0;
  long double PrevPitch = 0;
  SceneRef Renderer;
  FrameRef Frame;
  FrameRef ParentFrame;
  FrameRef ProbeFrame;
  MeshRef Mesh;
  long double Distance = 0;  // metres from world-list entry 0, written by the world update
  int32_t Power = 0;         // percent: a boat's throttle (-50 to 100), a weapon's drive; its noise
  TSphere Spheres[kMaxSpheres];
  int32_t SphereCount = 0;  // 0 to kMaxSpheres
  int32_t NetId = 0;
  bool OutsideArea = false;
  int32_t TouchSphere = 0;         // sphere within 10 m of the floor, -1 for none
  long double TouchClearance = 0;  // its clearance in metres, -999 when its centre is below
  bool LocalOwned = false;

  // Where the simulation last put Frame (relative to the scene root) and the probe.
  TFramePose Pose;
  nx::TVector ProbeLocal;

 protected:
  // Sets the mesh's application value when there is a mesh.
  void TagMesh(int32_t tag);
  // Measures Width, Length, Height and Radius from the mesh's box.
  void MeasureMesh();

 private:
  TCourseTrig Trig;
};

inline constexpr long double kPi = 3.141592653589793238462643383279502884L;

// Degrees to radians as the game computes them: 1/180 first, then pi.
inline long double DegToRad(long double degrees) { return degrees * (1.0L / 180) * kPi; }

// The straight-line distance between two world positions, metres.
long double DistanceBetween(const TPoint3& a, const TPoint3& b);
