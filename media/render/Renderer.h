#pragma once
// Draws a scene graph with OpenGL 3.3 core into the renderer's own 640 x 480 frame
// (an offscreen framebuffer), composites the 2D overlay over it, reads it back for
// screenshots and presents it scaled into the window with its aspect kept.
//
// Lighting is per vertex from the scene's ambient and directional lights; linear
// fog (start, end, colour) from the scene root; the viewport's back plane clips;
// textures filter linearly when the device asks for it, and decal-transparent
// texels are left out; mesh alpha blends (transparent faces after the opaque ones,
// back to front when sorted) when the device's render mode asks for blending.
// Every call needs the GL context current.
#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "media/render/GpuMeshCache.h"
#include "media/render/OverlayImage.h"
#include "media/render/OverlayTiles.h"
#include "media/render/ShaderProgram.h"
#include "media/scene/Device.h"
#include "media/scene/Frame.h"
#include "media/scene/Image.h"
#include "media/scene/Viewport.h"

namespace nx {

class TRenderer {
 public:
  // Counts of the last Render, for tests and benchmarks.
  struct TStats {
    int Draws = 0;          // draw calls issued
    int ChunksSkipped = 0;  // outside the view or wholly beyond the fog
    int Triangles = 0;
  };

  TRenderer() = default;
  ~TRenderer();
  TRenderer(const TRenderer&) = delete;
  TRenderer& operator=(const TRenderer&) = delete;

  // Builds the shaders and the frame buffer; false with a message in error.
  bool Init(int width, int height, std::string& error);
  int Width() const { return Width_; }
  int Height() const { return Height_; }

  // Clears the frame to the scene's background and draws the scene as the viewport's
  // camera sees it.
  void Render(const TFrame& scene, const TViewport& viewport, const TDevice& device);
  // Blends the overlay (premultiplied) over the frame, uploading only what changed.
  void CompositeOverlay(const TOverlayImage& overlay);
  // The frame as a picture, top row first.
  TImage ReadPixels() const;
  // Draws the frame into the window's framebuffer, scaled to fit with the aspect
  // kept and black bars around it.
  void Present(int windowWidth, int windowHeight);
  // The frame's rectangle inside a window of that size (x, y from the top left).
  static TOverlayRect Letterbox(int frameWidth, int frameHeight, int windowWidth, int windowHeight);

  const TStats& Stats() const { return Stats_; }

 private:
  struct TDrawItem;
  void DrawItem(const TDrawItem& item, bool blended);

  int Width_ = 0, Height_ = 0;
  GLuint Fbo_ = 0, ColorTexture_ = 0, DepthBuffer_ = 0;
  GLuint OverlayTexture_ = 0, OverlayVao_ = 0, OverlayVbo_ = 0;
  int OverlayWidth_ = 0, OverlayHeight_ = 0;
  TOverlayTiles OverlayTiles_;
  static constexpr int kSceneVariants = 3;  // untextured, textured, textured with decal
  TShaderProgram ScenePrograms_[kSceneVariants], OverlayProgram_;
  TShaderProgram* Current_ = nullptr;  // during Render
  TGpuMeshCache Cache_;
  TStats Stats_;
  const TDevice* Device_ = nullptr;  // during Render
};

}  // namespace nx
