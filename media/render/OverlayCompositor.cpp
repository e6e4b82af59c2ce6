#include "media/render/OverlayCompositor.h"

#include <algorithm>
#include <vector>

namespace nx {

namespace {

// Corners in overlay pixels (top row first) over the whole picture; the overlay's
// bytes B, G, R, A arrive as r, g, b, a.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPixel;
uniform vec2 uOverlaySize;
out vec2 vUV;
out vec2 vPixel;
void main() {
  vPixel = aPixel;
  vUV = aPixel / uOverlaySize;
  gl_Position = vec4(vUV.x * 2.0 - 1.0, 1.0 - vUV.y * 2.0, 0.0, 1.0);
}
)";

// Pixel for pixel: each picture pixel takes its own overlay texel, unfiltered. The
// texel is the overlay pixel under the fragment's centre, interpolated from the
// corners: llvmpipe did not always turn gl_FragCoord over when drawing switched
// from the window to an offscreen frame, and the overlay came out upside down.
const char* kExactFragment = R"(#version 330 core
uniform sampler2D uOverlay;
in vec2 vPixel;
out vec4 oColor;
void main() { oColor = texelFetch(uOverlay, ivec2(floor(vPixel)), 0).bgra; }
)";

const char* kStretchedFragment = R"(#version 330 core
uniform sampler2D uOverlay;
in vec2 vUV;
out vec4 oColor;
void main() { oColor = texture(uOverlay, vUV).bgra; }
)";

}  // namespace

TOverlayCompositor::~TOverlayCompositor() {
  if (Texture_) glDeleteTextures(1, &Texture_);
  if (Vao_) glDeleteVertexArrays(1, &Vao_);
  if (Vbo_) glDeleteBuffers(1, &Vbo_);
}

bool TOverlayCompositor::Build(std::string& error) {
  if (Vao_) return true;
  if (!Exact_.Build(kVertex, kExactFragment, error)) return false;
  if (!Stretched_.Build(kVertex, kStretchedFragment, error)) return false;
  glGenVertexArrays(1, &Vao_);
  glGenBuffers(1, &Vbo_);
  glBindVertexArray(Vao_);
  glBindBuffer(GL_ARRAY_BUFFER, Vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindVertexArray(0);
  return true;
}

void TOverlayCompositor::Upload(const TOverlayImage& overlay) {
  bool all = overlay.AllDirty;
  if (!Texture_ || Width_ != overlay.Width || Height_ != overlay.Height) {
    if (!Texture_) glGenTextures(1, &Texture_);
    glBindTexture(GL_TEXTURE_2D, Texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, overlay.Width, overlay.Height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    Linear_ = false;
    Width_ = overlay.Width;
    Height_ = overlay.Height;
    Tiles_.Reset(overlay.Width, overlay.Height);
    all = true;
  }
  glBindTexture(GL_TEXTURE_2D, Texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  auto upload = [&](int x1, int y1, int x2, int y2) {
    x1 = std::clamp(x1, 0, overlay.Width), x2 = std::clamp(x2, 0, overlay.Width);
    y1 = std::clamp(y1, 0, overlay.Height), y2 = std::clamp(y2, 0, overlay.Height);
    if (x1 >= x2 || y1 >= y2) return;
    const uint8_t* start = overlay.Pixels + static_cast<size_t>(y1) * overlay.Stride + x1 * 4;
    // Whole rows of a tightly packed image take the driver's plain copy path.
    const bool packed = x1 == 0 && x2 == overlay.Width && overlay.Stride == overlay.Width * 4;
    glPixelStorei(GL_UNPACK_ROW_LENGTH, packed ? 0 : overlay.Stride / 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x1, y1, x2 - x1, y2 - y1, GL_RGBA, GL_UNSIGNED_BYTE, start);
    Tiles_.Update(overlay, {x1, y1, x2, y2});
  };
  if (all) {
    upload(0, 0, overlay.Width, overlay.Height);
  } else {
    for (const TOverlayRect& r : overlay.DirtyRects) upload(r.X1, r.Y1, r.X2, r.Y2);
  }
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

bool TOverlayCompositor::Composite(const TOverlayImage& overlay, const TRenderTarget& picture,
                                   std::string& error) {
  if (!overlay.Pixels || overlay.Width <= 0 || overlay.Height <= 0 || overlay.Width > 8192 ||
      overlay.Height > 8192 || overlay.Stride < overlay.Width * 4 || overlay.Stride % 4 != 0 ||
      !picture.Ready())
    return true;
  if (!Build(error)) return false;
  Upload(overlay);

  // Two triangles over each part that holds something; the clear rest is not blended.
  const std::vector<TOverlayRect>& parts = Tiles_.Used();
  if (parts.empty()) return true;
  std::vector<float> corners;
  corners.reserve(parts.size() * 12);
  for (const TOverlayRect& r : parts) {
    const float x1 = r.X1, y1 = r.Y1, x2 = r.X2, y2 = r.Y2;
    corners.insert(corners.end(), {x1, y1, x2, y1, x2, y2, x1, y1, x2, y2, x1, y2});
  }
  const bool exact = overlay.Width == picture.Width() && overlay.Height == picture.Height();
  if (Linear_ == exact) {  // stretched overlays are filtered, exact ones never
    glBindTexture(GL_TEXTURE_2D, Texture_);
    const GLint filter = exact ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    Linear_ = !exact;
  }
  picture.Bind();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // premultiplied
  TShaderProgram& program = exact ? Exact_ : Stretched_;
  program.Use();
  glUniform1i(program.Uniform("uOverlay"), 0);
  glUniform2f(program.Uniform("uOverlaySize"), static_cast<float>(overlay.Width),
              static_cast<float>(overlay.Height));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, Texture_);
  glBindVertexArray(Vao_);
  glBindBuffer(GL_ARRAY_BUFFER, Vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(float)),
               corners.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(corners.size() / 2));
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  return true;
}

}  // namespace nx
