#pragma once
// An offscreen frame the renderer draws into: a colour texture of a given size,
// with a depth buffer when the 3D scene is drawn in it. The renderer keeps two: the
// picture (what the window shows, at its own pixels, with the overlay) and, at a
// render scale below 100 %, a smaller one for the 3D scene that is filtered up into
// the picture. Every call needs the GL context current.
#include <epoxy/gl.h>

#include <string>

namespace nx {

class TRenderTarget {
 public:
  TRenderTarget() = default;
  ~TRenderTarget();
  TRenderTarget(const TRenderTarget&) = delete;
  TRenderTarget& operator=(const TRenderTarget&) = delete;

  // Makes (or remakes) the frame at this size; false with a message in error.
  bool Resize(int width, int height, bool depth, std::string& error);
  void Release();
  bool Ready() const { return Fbo_ != 0; }
  int Width() const { return Width_; }
  int Height() const { return Height_; }
  bool HasDepth() const { return Depth_ != 0; }
  GLuint Framebuffer() const { return Fbo_; }

  // Draws into this frame (all of it).
  void Bind() const;
  // Copies this frame over all of another, filtered when the sizes differ.
  void BlitTo(const TRenderTarget& other) const;

 private:
  int Width_ = 0, Height_ = 0;
  GLuint Fbo_ = 0, Color_ = 0, Depth_ = 0;
};

}  // namespace nx
