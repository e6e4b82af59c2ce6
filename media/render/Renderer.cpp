#include "media/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "media/scene/Light.h"
#include "media/scene/MeshBuilder.h"
#include "media/scene/Texture.h"
#include "media/scene/Visual.h"

namespace nx {

namespace {

constexpr int kMaxLights = 8;

const char* kSceneVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProj;
uniform vec4 uColor;
uniform vec3 uEmissive;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec3 uLightDir[8];
uniform vec3 uLightColor[8];
uniform vec3 uFog;  // start, end, on
out vec4 vColor;
out vec2 vUV;
out float vFog;
void main() {
  vec4 eye = uView * (uModel * vec4(aPos, 1.0));
  gl_Position = uProj * eye;
  vec3 n = normalize(mat3(uModel) * aNormal);
  vec3 light = uAmbient;
  for (int i = 0; i < uLightCount; ++i)
    light += uLightColor[i] * max(dot(n, -uLightDir[i]), 0.0);
  vColor = vec4(min(uColor.rgb * light + uEmissive, vec3(1.0)), uColor.a);
  vUV = aUV;
  vFog = uFog.z > 0.5 ? clamp((uFog.y - eye.z) / max(uFog.y - uFog.x, 1e-6), 0.0, 1.0) : 1.0;
}
)";

// Built three times: without a texture, with one, and with one whose transparent
// texels are left out. A shader that may discard keeps llvmpipe from testing depth
// before shading, and a branch on a uniform costs it on every pixel, so each draw
// takes the plainest variant that does its job.
const char* kSceneFragment = R"(
in vec4 vColor;
in vec2 vUV;
in float vFog;
uniform sampler2D uTexture;
uniform vec3 uFogColor;
uniform int uOpaque;
out vec4 oColor;
void main() {
  vec4 c = vColor;
#if TEXTURED
  vec4 t = texture(uTexture, vUV);
#if DECAL
  if (t.a < 0.5) discard;  // a decal-transparent texel
#endif
  c.rgb *= t.rgb;
#endif
  c.rgb = mix(uFogColor, c.rgb, vFog);
  oColor = vec4(c.rgb, uOpaque == 1 ? 1.0 : c.a);
}
)";

// The overlay is drawn pixel for pixel over the rectangles that hold something
// (given in overlay pixels, top row first); its bytes B, G, R, A arrive as r, g, b, a.
const char* kOverlayVertex = R"(#version 330 core
layout(location = 0) in vec2 aPixel;
uniform vec2 uFrameSize;
void main() {
  gl_Position = vec4(aPixel.x / uFrameSize.x * 2.0 - 1.0, 1.0 - aPixel.y / uFrameSize.y * 2.0,
                     0.0, 1.0);
}
)";

const char* kOverlayFragment = R"(#version 330 core
uniform sampler2D uOverlay;
uniform ivec2 uSize;
uniform int uFrameHeight;
out vec4 oColor;
void main() {
  ivec2 p = ivec2(int(gl_FragCoord.x), uFrameHeight - 1 - int(gl_FragCoord.y));
  if (p.x >= uSize.x || p.y >= uSize.y) discard;
  oColor = texelFetch(uOverlay, p, 0).bgra;
}
)";

bool Outside(const TBox& box, const TMatrix& modelView, float front, float far, float fx,
             float fy) {
  int nearOut = 0, farOut = 0, left = 0, right = 0, up = 0, down = 0;
  for (int i = 0; i < 8; ++i) {
    const TVector corner{i & 1 ? box.Max.x : box.Min.x, i & 2 ? box.Max.y : box.Min.y,
                         i & 4 ? box.Max.z : box.Min.z};
    const TVector c = TransformPoint(corner, modelView);
    nearOut += c.z < front;
    farOut += c.z > far;
    right += c.x > c.z * fx;
    left += c.x < -c.z * fx;
    up += c.y > c.z * fy;
    down += c.y < -c.z * fy;
  }
  return nearOut == 8 || farOut == 8 || right == 8 || left == 8 || up == 8 || down == 8;
}

void SetMatrix(GLint location, const TMatrix& m) {
  glUniformMatrix4fv(location, 1, GL_FALSE, &m.m[0][0]);
}

bool Near(const TColorRGBA& a, const TColorRGBA& b) {
  const float e = 2.0f / 255;
  return std::fabs(a.r - b.r) <= e && std::fabs(a.g - b.g) <= e && std::fabs(a.b - b.b) <= e;
}

}  // namespace

struct TRenderer::TDrawItem {
  TMatrix World;
  const TGpuMeshCache::TMesh* Mesh;
  const TGpuMeshCache::TChunk* Chunk;
  const TMaterial* Material;
  float Depth;  // of the chunk's centre along the camera's z axis
  bool TwoSided;
};

TRenderer::~TRenderer() {
  if (Fbo_) glDeleteFramebuffers(1, &Fbo_);
  if (ColorTexture_) glDeleteTextures(1, &ColorTexture_);
  if (DepthBuffer_) glDeleteRenderbuffers(1, &DepthBuffer_);
  if (OverlayTexture_) glDeleteTextures(1, &OverlayTexture_);
  if (OverlayVao_) glDeleteVertexArrays(1, &OverlayVao_);
  if (OverlayVbo_) glDeleteBuffers(1, &OverlayVbo_);
}

bool TRenderer::Init(int width, int height, std::string& error) {
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
    error = "bad frame size";
    return false;
  }
  Width_ = width;
  Height_ = height;
  const char* variants[kSceneVariants] = {"#define TEXTURED 0\n#define DECAL 0\n",
                                          "#define TEXTURED 1\n#define DECAL 0\n",
                                          "#define TEXTURED 1\n#define DECAL 1\n"};
  for (int v = 0; v < kSceneVariants; ++v) {
    const std::string fragment = std::string("#version 330 core\n") + variants[v] + kSceneFragment;
    if (!ScenePrograms_[v].Build(kSceneVertex, fragment.c_str(), error)) return false;
  }
  if (!OverlayProgram_.Build(kOverlayVertex, kOverlayFragment, error)) return false;

  glGenTextures(1, &ColorTexture_);
  glBindTexture(GL_TEXTURE_2D, ColorTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glGenRenderbuffers(1, &DepthBuffer_);
  glBindRenderbuffer(GL_RENDERBUFFER, DepthBuffer_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glGenFramebuffers(1, &Fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, Fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, ColorTexture_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, DepthBuffer_);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    error = "the frame buffer is incomplete";
    return false;
  }
  glGenVertexArrays(1, &OverlayVao_);
  glGenBuffers(1, &OverlayVbo_);
  glBindVertexArray(OverlayVao_);
  glBindBuffer(GL_ARRAY_BUFFER, OverlayVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindVertexArray(0);
  return true;
}

void TRenderer::Render(const TFrame& scene, const TViewport& viewport, const TDevice& device) {
  Stats_ = {};
  Device_ = &device;
  const TSceneSettings& settings = scene.GetSceneSettings();
  glBindFramebuffer(GL_FRAMEBUFFER, Fbo_);
  glViewport(0, 0, Width_, Height_);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);  // faces wound clockwise as seen are the front
  glCullFace(GL_BACK);
  glClearColor(settings.Background.r, settings.Background.g, settings.Background.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!viewport.GetCamera()) return;

  const TMatrix view = viewport.ViewMatrix();
  const bool fog = settings.FogEnabled;
  // Beyond the fog's end everything has the fog colour: when that is the background
  // too, chunks wholly that far need not be drawn at all.
  float far = viewport.GetBack();
  if (fog && settings.FogMode == TFogMode::Linear && Near(settings.FogColor, settings.Background))
    far = std::min(far, settings.FogEnd);
  const float fx = viewport.GetField() * 1.02f;
  const float fy = fx * viewport.GetHeight() / viewport.GetWidth();

  // One walk of the graph: lights and the chunks to draw.
  TVector ambient{0, 0, 0};
  int lightCount = 0;
  TVector lightDir[kMaxLights], lightColor[kMaxLights];
  std::vector<TDrawItem> opaque, transparent;
  std::vector<const TFrame*> stack{&scene};
  while (!stack.empty()) {
    const TFrame* frame = stack.back();
    stack.pop_back();
    for (const auto& child : frame->GetChildren()) stack.push_back(child.get());
    for (const auto& light : frame->GetLights()) {
      const TColorRGBA c = light->GetColor();
      if (light->GetType() == TLightType::Ambient) {
        ambient += TVector{c.r, c.g, c.b};
      } else if (lightCount < kMaxLights) {
        lightDir[lightCount] = Normalize(frame->WorldMatrix().Axis(2));
        lightColor[lightCount++] = {c.r, c.g, c.b};
      }
    }
    if (frame->GetVisuals().empty()) continue;
    const TMatrix& world = frame->WorldMatrix();
    const TMatrix modelView = world * view;
    for (const auto& visual : frame->GetVisuals()) {
      const TMeshBuilder* mesh = visual->AsMesh();
      if (!mesh || mesh->GetFaceCount() == 0) continue;
      const TGpuMeshCache::TMesh& gpu = Cache_.Mesh(visual, *mesh);
      const auto& materials = mesh->Materials();
      for (const auto& chunk : gpu.Chunks) {
        if (Outside(chunk.Box, modelView, viewport.GetFront(), far, fx, fy)) {
          ++Stats_.ChunksSkipped;
          continue;
        }
        const TMaterial* material = chunk.Material < static_cast<int>(materials.size())
                                        ? &materials[chunk.Material]
                                        : &materials[0];
        const TVector centre = (chunk.Box.Min + chunk.Box.Max) * 0.5f;
        const float depth = TransformPoint(centre, modelView).z;
        TDrawItem item{world, &gpu, &chunk, material, depth, mesh->GetTwoSided()};
        if (device.Blended() && material->Color.a < 1)
          transparent.push_back(item);
        else
          opaque.push_back(item);
      }
    }
  }

  // What every draw of this frame shares, in each program variant.
  for (TShaderProgram& program : ScenePrograms_) {
    program.Use();
    SetMatrix(program.Uniform("uView"), view);
    SetMatrix(program.Uniform("uProj"), viewport.ProjectionMatrix());
    glUniform3f(program.Uniform("uAmbient"), ambient.x, ambient.y, ambient.z);
    glUniform1i(program.Uniform("uLightCount"), lightCount);
    if (lightCount > 0) {
      glUniform3fv(program.Uniform("uLightDir"), lightCount, &lightDir[0].x);
      glUniform3fv(program.Uniform("uLightColor"), lightCount, &lightColor[0].x);
    }
    glUniform3f(program.Uniform("uFog"), settings.FogStart, settings.FogEnd, fog ? 1.f : 0.f);
    glUniform3f(program.Uniform("uFogColor"), settings.FogColor.r, settings.FogColor.g,
                settings.FogColor.b);
    glUniform1i(program.Uniform("uTexture"), 0);
  }
  Current_ = nullptr;
  glActiveTexture(GL_TEXTURE0);

  // Opaque chunks front to back, so nearer ones hide what lies behind them before
  // it is shaded.
  std::stable_sort(opaque.begin(), opaque.end(),
                   [](const TDrawItem& a, const TDrawItem& b) { return a.Depth < b.Depth; });
  for (const TDrawItem& item : opaque) DrawItem(item, false);
  if (!transparent.empty()) {
    if (device.Sorted())
      std::stable_sort(transparent.begin(), transparent.end(),
                       [](const TDrawItem& a, const TDrawItem& b) { return a.Depth > b.Depth; });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const TDrawItem& item : transparent) DrawItem(item, true);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);
  Cache_.EndFrame();
  Device_ = nullptr;
}

void TRenderer::DrawItem(const TDrawItem& item, bool blended) {
  const TMaterial& m = *item.Material;
  const bool linear = Device_->GetTextureQuality() == TTextureQuality::Linear;
  const TGpuMeshCache::TTextureUse texture = Cache_.Texture(m.Texture, linear);
  TShaderProgram& program = ScenePrograms_[!texture.Name ? 0 : texture.HasClearTexels ? 2 : 1];
  if (Current_ != &program) {
    program.Use();
    Current_ = &program;
  }
  SetMatrix(program.Uniform("uModel"), item.World);
  glUniform4f(program.Uniform("uColor"), m.Color.r, m.Color.g, m.Color.b, m.Color.a);
  glUniform3f(program.Uniform("uEmissive"), m.Emissive.r, m.Emissive.g, m.Emissive.b);
  glUniform1i(program.Uniform("uOpaque"), blended ? 0 : 1);
  if (texture.Name) glBindTexture(GL_TEXTURE_2D, texture.Name);
  glBindVertexArray(item.Mesh->Vao);
  if (item.TwoSided) glDisable(GL_CULL_FACE);
  glDrawArrays(GL_TRIANGLES, item.Chunk->First, item.Chunk->Count);
  if (item.TwoSided) glEnable(GL_CULL_FACE);
  ++Stats_.Draws;
  Stats_.Triangles += item.Chunk->Count / 3;
}

void TRenderer::CompositeOverlay(const TOverlayImage& overlay) {
  if (!overlay.Pixels || overlay.Width <= 0 || overlay.Height <= 0 || overlay.Width > 8192 ||
      overlay.Height > 8192 || overlay.Stride < overlay.Width * 4 || overlay.Stride % 4 != 0)
    return;
  bool all = overlay.AllDirty;
  if (!OverlayTexture_ || OverlayWidth_ != overlay.Width || OverlayHeight_ != overlay.Height) {
    if (!OverlayTexture_) glGenTextures(1, &OverlayTexture_);
    glBindTexture(GL_TEXTURE_2D, OverlayTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, overlay.Width, overlay.Height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    OverlayWidth_ = overlay.Width;
    OverlayHeight_ = overlay.Height;
    OverlayTiles_.Reset(overlay.Width, overlay.Height);
    all = true;
  }
  glBindTexture(GL_TEXTURE_2D, OverlayTexture_);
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
    OverlayTiles_.Update(overlay, {x1, y1, x2, y2});
  };
  if (all) {
    upload(0, 0, overlay.Width, overlay.Height);
  } else {
    for (const TOverlayRect& r : overlay.DirtyRects) upload(r.X1, r.Y1, r.X2, r.Y2);
  }
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);

  // Two triangles over each part that holds something; the clear rest is not blended.
  const std::vector<TOverlayRect>& parts = OverlayTiles_.Used();
  if (parts.empty()) return;
  std::vector<float> corners;
  corners.reserve(parts.size() * 12);
  for (const TOverlayRect& r : parts) {
    const float x1 = r.X1, y1 = r.Y1, x2 = r.X2, y2 = r.Y2;
    corners.insert(corners.end(), {x1, y1, x2, y1, x2, y2, x1, y1, x2, y2, x1, y2});
  }
  glBindFramebuffer(GL_FRAMEBUFFER, Fbo_);
  glViewport(0, 0, Width_, Height_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // premultiplied
  OverlayProgram_.Use();
  glUniform1i(OverlayProgram_.Uniform("uOverlay"), 0);
  glUniform2i(OverlayProgram_.Uniform("uSize"), overlay.Width, overlay.Height);
  glUniform1i(OverlayProgram_.Uniform("uFrameHeight"), Height_);
  glUniform2f(OverlayProgram_.Uniform("uFrameSize"), static_cast<float>(Width_),
              static_cast<float>(Height_));
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(OverlayVao_);
  glBindBuffer(GL_ARRAY_BUFFER, OverlayVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(float)),
               corners.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(corners.size() / 2));
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
}

TImage TRenderer::ReadPixels() const {
  TImage image;
  if (!Fbo_) return image;
  image.Resize(Width_, Height_);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, Fbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, Width_, Height_, GL_RGBA, GL_UNSIGNED_BYTE, image.Rgba.data());
  // GL reads the bottom row first: turn the rows over in place, a pair at a time.
  const size_t row = static_cast<size_t>(Width_) * 4;
  std::vector<uint8_t> spare(row);
  for (int y = 0; y < Height_ / 2; ++y) {
    uint8_t* top = &image.Rgba[y * row];
    uint8_t* bottom = &image.Rgba[(Height_ - 1 - y) * row];
    std::memcpy(spare.data(), top, row);
    std::memcpy(top, bottom, row);
    std::memcpy(bottom, spare.data(), row);
  }
  return image;
}

TOverlayRect TRenderer::Letterbox(int frameWidth, int frameHeight, int windowWidth,
                                  int windowHeight) {
  if (frameWidth <= 0 || frameHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return {};
  const double scale = std::min(static_cast<double>(windowWidth) / frameWidth,
                                static_cast<double>(windowHeight) / frameHeight);
  const int w = std::max(1, static_cast<int>(std::lround(frameWidth * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(frameHeight * scale)));
  const int x = (windowWidth - w) / 2, y = (windowHeight - h) / 2;
  return {x, y, x + w, y + h};
}

void TRenderer::Present(int windowWidth, int windowHeight) {
  const TOverlayRect r = Letterbox(Width_, Height_, windowWidth, windowHeight);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, windowWidth, windowHeight);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, Fbo_);
  // GL's window rows count from the bottom.
  glBlitFramebuffer(0, 0, Width_, Height_, r.X1, windowHeight - r.Y2, r.X2, windowHeight - r.Y1,
                    GL_COLOR_BUFFER_BIT,
                    (r.X2 - r.X1 == Width_ && r.Y2 - r.Y1 == Height_) ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace nx
