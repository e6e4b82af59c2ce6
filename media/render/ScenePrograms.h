#pragma once
// The shader programs that draw the scene's meshes, in three variants: without a
// texture, with one, and with one whose decal-transparent texels are left out. A
// shader that may discard keeps llvmpipe from testing depth before shading, and a
// branch on a uniform costs it on every pixel, so each draw takes the plainest
// variant that does its job.
//
// A variant is compiled when a frame first draws with it, so the first frame waits
// only for what it draws; BuildAll compiles the rest (after that first frame). What
// every draw of a frame shares (view, projection, lights, fog) is set once per frame
// in each variant used. Every call needs the GL context current.
#include <string>

#include "media/render/ShaderProgram.h"
#include "media/scene/Matrix.h"
#include "media/scene/Vector.h"

namespace nx {

class TScenePrograms {
 public:
  static constexpr int kVariants = 3;
  static constexpr int kMaxLights = 8;
  enum TVariant { Plain = 0, Textured = 1, Decal = 2 };

  // What every draw of one frame shares.
  struct TFrameValues {
    TMatrix View, Projection;
    TVector Ambient;
    int LightCount = 0;
    TVector LightDir[kMaxLights], LightColor[kMaxLights];
    float FogStart = 0, FogEnd = 0;
    bool Fog = false;
    TVector FogColor;
  };

  // A new frame: the values its draws share.
  void BeginFrame(const TFrameValues& values);
  // The variant ready to draw with this frame's values (compiled first if need
  // be); null with a message in error when it cannot be built.
  TShaderProgram* Use(TVariant variant, std::string& error);
  // Compiles every variant not compiled yet; false with a message in error.
  bool BuildAll(std::string& error);
  bool Built(TVariant variant) const { return Built_[variant]; }

 private:
  bool Build(int variant, std::string& error);

  TShaderProgram Programs_[kVariants];
  bool Built_[kVariants] = {};
  bool Failed_[kVariants] = {};
  unsigned Stamp_[kVariants] = {};  // the frame whose values a variant holds
  unsigned Frame_ = 0;
  TFrameValues Values_;
  TShaderProgram* Current_ = nullptr;
};

}  // namespace nx
