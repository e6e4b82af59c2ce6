#pragma once
// Draws a scene graph with OpenGL 3.3 core into the renderer's own picture (an
// offscreen frame), composites the 2D overlay over it, reads it back for screenshots
// and presents it in the window.
//
// The picture's size and place in the window follow a TPictureLayout: a fixed
// 640 x 480 frame stretched into the window (Init alone), or the window's own pixels
// (SetLayout with a native layout: 4:3 with bars or widened, the 3D drawn at a
// render scale below 100 % into a smaller frame and filtered up while the overlay
// keeps every pixel).
//
// Lighting is per vertex from the scene's ambient and directional lights; linear
// fog (start, end, colour) from the scene root; the viewport's back plane clips;
// textures filter linearly when the device asks for it, and decal-transparent
// texels are left out; mesh alpha blends (transparent faces after the opaque ones,
// back to front when sorted) when the device's render mode asks for blending.
// Between two simulation ticks the scene can be drawn blended (TFrame::MarkTick).
// Every call needs the GL context current.
#include <epoxy/gl.h>

#include <string>

#include "media/render/GpuMeshCache.h"
#include "media/render/OverlayCompositor.h"
#include "media/render/OverlayImage.h"
#include "media/render/RenderTarget.h"
#include "media/render/ScenePrograms.h"
#include "media/scene/Device.h"
#include "media/scene/Frame.h"
#include "media/scene/Image.h"
#include "media/scene/PictureLayout.h"
#include "media/scene/Viewport.h"

namespace nx {

class TRenderer {
 public:
  // Counts of the last Render, for tests and benchmarks.
  struct TStats {
    int Draws = 0;          // draw calls issued
    int ChunksSkipped = 0;  // outside the view or wholly beyond the fog
    int Triangles = 0;      // drawn, after those skipped
  };

  TRenderer() = default;
  TRenderer(const TRenderer&) = delete;
  TRenderer& operator=(const TRenderer&) = delete;

  // Makes a fixed picture of this size, stretched into the window when presented;
  // false with a message in error. Shaders are compiled as the first frames need
  // them (BuildShaders compiles the rest).
  bool Init(int width, int height, std::string& error);
  // Sizes the picture, the 3D frame and the picture's place in the window; false
  // (the layout before kept) with a message in error.
  bool SetLayout(const TPictureLayout& layout, std::string& error);
  const TPictureLayout& Layout() const { return Layout_; }
  int Width() const { return Layout_.Width; }  // the picture
  int Height() const { return Layout_.Height; }
  // Compiles every shader not compiled yet (a first frame compiles only its own).
  bool BuildShaders(std::string& error);
  // Whether the window's own framebuffer (with a depth buffer) may hold the picture
  // when it is drawn at the window's pixels; otherwise it is drawn offscreen and
  // copied in. Takes effect at the next SetLayout.
  void SetWindowDrawing(bool on) { WindowDrawing_ = on; }

  // Clears the picture to the scene's background and draws the scene as the
  // viewport's camera sees it; at blend t below 1, every frame blended from its pose
  // at the last tick (0) towards where it is (1).
  void Render(const TFrame& scene, const TViewport& viewport, const TDevice& device,
              float blend = 1);
  // Blends the overlay (premultiplied) over the picture, uploading only what changed.
  void CompositeOverlay(const TOverlayImage& overlay);
  // The picture as an image, top row first.
  TImage ReadPixels() const;
  // Draws the picture into the window's framebuffer where the layout shows it
  // (stretched when it is a fixed frame), black bars around it.
  void Present(int windowWidth, int windowHeight);
  // The frame's rectangle inside a window of that size (x, y from the top left).
  static TOverlayRect Letterbox(int frameWidth, int frameHeight, int windowWidth, int windowHeight);

  const TStats& Stats() const { return Stats_; }
  // What went wrong last (a shader that would not build), empty if nothing did.
  const std::string& LastError() const { return Error_; }

 private:
  struct TDrawItem;
  void DrawScene(const TFrame& scene, const TViewport& viewport, float blend);
  void ClearWindow(const TColorRGBA& background);
  void DrawItem(const TDrawItem& item, bool blended);
  const TRenderTarget& SceneTarget() const { return Scene_.Ready() ? Scene_ : Picture_; }

  TPictureLayout Layout_;
  bool Fixed_ = true;              // a fixed picture, stretched into the window
  bool WindowDrawing_ = false;     // the picture may be drawn in the window itself
  TRenderTarget Picture_, Scene_;  // Scene_ only below 100 % render scale
  TOverlayCompositor Overlay_;
  TScenePrograms Programs_;
  TGpuMeshCache Cache_;
  TStats Stats_;
  std::string Error_;
  const TDevice* Device_ = nullptr;  // during Render
};

}  // namespace nx
