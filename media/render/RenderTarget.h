#pragma once
// A frame the renderer draws into: an offscreen colour texture of a given size (with
// a depth buffer when the 3D scene is drawn in it), or a rectangle of the window's
// own back buffer. The renderer's picture (what the window shows, with the overlay)
// is the window's rectangle when it is drawn at the window's pixels: copying a
// picture into the window cost the software rasteriser more than drawing the scene
// (6 ms a frame at 1920 x 1080). A fixed frame, stretched into the window, and the
// smaller frame of the 3D at a render scale below 100 % are offscreen. Every call
// needs the GL context current.
#include <epoxy/gl.h>

#include <cstdint>
#include <string>

namespace nx {

class TRenderTarget {
 public:
  TRenderTarget() = default;
  ~TRenderTarget();
  TRenderTarget(const TRenderTarget&) = delete;
  TRenderTarget& operator=(const TRenderTarget&) = delete;

  // Makes (or remakes) an offscreen frame of this size; false with a message in error.
  bool Resize(int width, int height, bool depth, std::string& error);
  // Makes this the rectangle of the window's back buffer whose lower left corner is
  // (x, y) in GL's window coordinates (rows from the bottom).
  void UseWindow(int x, int y, int width, int height);
  void Release();
  bool Ready() const { return Width_ > 0; }
  bool InWindow() const { return Ready() && Fbo_ == 0; }
  int Width() const { return Width_; }
  int Height() const { return Height_; }
  int X() const { return X_; }
  int Y() const { return Y_; }
  bool HasDepth() const { return Depth_ != 0 || InWindow(); }
  GLuint Framebuffer() const { return Fbo_; }

  // Draws into this frame (clears still reach the whole framebuffer).
  void Bind() const;
  // Copies this frame over all of another, filtered when the sizes differ.
  void BlitTo(const TRenderTarget& other) const;
  // Reads this frame's pixels, bottom row first, into rgba (Width x Height x 4).
  void Read(uint8_t* rgba) const;

 private:
  int X_ = 0, Y_ = 0, Width_ = 0, Height_ = 0;
  GLuint Fbo_ = 0, Color_ = 0, Depth_ = 0;
};

}  // namespace nx
