#pragma once
// Blends the 2D overlay over the picture. The overlay's pixels are kept on the GPU
// and only the rectangles that changed are uploaded; only the tiles that hold
// something are blended (TOverlayTiles). An overlay of the picture's own size is
// blended pixel for pixel; one of another size (a 640 x 480 overlay on a larger
// picture) is stretched over the whole picture, filtered. Every call needs the GL
// context current.
#include <epoxy/gl.h>

#include <string>

#include "media/render/OverlayImage.h"
#include "media/render/OverlayTiles.h"
#include "media/render/RenderTarget.h"
#include "media/render/ShaderProgram.h"

namespace nx {

class TOverlayCompositor {
 public:
  TOverlayCompositor() = default;
  ~TOverlayCompositor();
  TOverlayCompositor(const TOverlayCompositor&) = delete;
  TOverlayCompositor& operator=(const TOverlayCompositor&) = delete;

  // Uploads what changed of overlay and blends it over picture. An unusable
  // overlay is left out; false with a message when the blending cannot be set up.
  bool Composite(const TOverlayImage& overlay, const TRenderTarget& picture, std::string& error);

 private:
  void Upload(const TOverlayImage& overlay);
  bool Build(std::string& error);

  GLuint Texture_ = 0, Vao_ = 0, Vbo_ = 0;
  int Width_ = 0, Height_ = 0;
  bool Linear_ = false;
  TOverlayTiles Tiles_;
  TShaderProgram Exact_, Stretched_;
};

}  // namespace nx
