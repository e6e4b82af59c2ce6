#pragma once
// Target motion analysis: a dead-reckoning estimate of where the opponent is.
// The console writes a fix (the seen object's position, pitch, heading and speed);
// between fixes the estimate runs on along the last course at the last speed.
#include <cstdint>

class TTMA {
 public:
  // Switched on: a fix has just been written, the age restarts at 0.
  // Switched off: only tracking stops; the age keeps its value.
  void StartFix(bool on);

  // One frame of dead reckoning at `framesPerSecond` frames a second.
  void Advance(long double framesPerSecond);

  // Copies a fix (x, z, y order as moving objects keep it) without starting it.
  void SetFix(long double fixX, long double fixZ, long double fixY, long double fixPitch,
              long double fixHeading, long double fixSpeedKmh);

  bool tracking = false;
  int32_t age = 0;    // frames since the last fix
  long double x = 0;  // metres, east-west
  long double z = 0;  // metres, north-south
  long double y = 0;  // metres, 0 at the surface, negative below; never above 0 after an advance
  long double pitch = 0;    // degrees
  long double heading = 0;  // degrees
  long double speed = 0;    // km/h
};
