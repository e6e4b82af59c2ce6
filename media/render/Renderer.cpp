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

constexpr int kMaxLights = TScenePrograms::kMaxLights;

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

bool TRenderer::Init(int width, int height, std::string& error) {
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
    error = "bad frame size";
    return false;
  }
  Fixed_ = true;
  Layout_ = TPictureLayout::Fixed(width, height, width, height);
  Scene_.Release();
  return Picture_.Resize(width, height, true, error);
}

bool TRenderer::SetLayout(const TPictureLayout& layout, std::string& error) {
  if (layout.Width <= 0 || layout.Height <= 0 || layout.Width > 8192 || layout.Height > 8192 ||
      layout.RenderWidth <= 0 || layout.RenderHeight <= 0 || layout.RenderWidth > layout.Width ||
      layout.RenderHeight > layout.Height) {
    error = "bad picture size";
    return false;
  }
  const bool scaled = layout.RenderWidth != layout.Width || layout.RenderHeight != layout.Height;
  const bool fixed = layout.Width != layout.Shown.Width || layout.Height != layout.Shown.Height;
  if (Picture_.Ready() && layout == Layout_ && Picture_.InWindow() == (WindowDrawing_ && !fixed))
    return true;
  // A picture at the window's pixels is drawn in the window itself; the 3D in the
  // picture, or at a render scale in a frame of its own.
  if (WindowDrawing_ && !fixed) {
    const TWindowRect& r = layout.Shown;
    Picture_.UseWindow(r.X, layout.WindowHeight - r.Y - r.Height, r.Width, r.Height);
  } else if (!Picture_.Resize(layout.Width, layout.Height, !scaled, error)) {
    return false;
  }
  if (scaled) {
    if (!Scene_.Resize(layout.RenderWidth, layout.RenderHeight, true, error)) return false;
  } else {
    Scene_.Release();
  }
  Layout_ = layout;
  Fixed_ = fixed;
  return true;
}

void TRenderer::ClearWindow(const TColorRGBA& background) {
  const TWindowRect& r = Layout_.Shown;
  const int w = Layout_.WindowWidth, h = Layout_.WindowHeight;
  // The whole window at once: llvmpipe clears a scissored part three times slower
  // than all of it. Then the bars black: left, right, below and above the picture,
  // in GL's rows from the bottom.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(background.r, background.g, background.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const int y = h - r.Y - r.Height;
  const TWindowRect bars[] = {{0, 0, r.X, h},
                              {r.X + r.Width, 0, w - r.X - r.Width, h},
                              {r.X, 0, r.Width, y},
                              {r.X, y + r.Height, r.Width, h - y - r.Height}};
  glClearColor(0, 0, 0, 1);
  for (const TWindowRect& bar : bars) {
    if (bar.Width <= 0 || bar.Height <= 0) continue;
    glEnable(GL_SCISSOR_TEST);
    glScissor(bar.X, bar.Y, bar.Width, bar.Height);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);
}

bool TRenderer::BuildShaders(std::string& error) { return Programs_.BuildAll(error); }

void TRenderer::Render(const TFrame& scene, const TViewport& viewport, const TDevice& device,
                       float blend) {
  Stats_ = {};
  if (!Picture_.Ready()) return;
  Device_ = &device;
  const TSceneSettings& settings = scene.GetSceneSettings();
  const TRenderTarget& target = SceneTarget();
  if (target.InWindow()) {
    ClearWindow(settings.Background);
    target.Bind();
  } else {
    if (Picture_.InWindow()) ClearWindow({0, 0, 0, 1});  // the scene is filtered up into it
    target.Bind();
    glDisable(GL_SCISSOR_TEST);
    glClearColor(settings.Background.r, settings.Background.g, settings.Background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);  // faces wound clockwise as seen are the front
  glCullFace(GL_BACK);
  if (viewport.GetCamera()) DrawScene(scene, viewport, blend);
  // A scene drawn at a render scale is filtered up into the picture.
  if (&target != &Picture_) target.BlitTo(Picture_);
  Device_ = nullptr;
}

void TRenderer::DrawScene(const TFrame& scene, const TViewport& viewport, float blend) {
  const TDevice& device = *Device_;
  const TSceneSettings& settings = scene.GetSceneSettings();
  // Between two ticks every frame is drawn blended; at 1 exactly where it stands.
  const bool blending = blend < 1;
  const TMatrix view = blending ? viewport.ViewMatrix(blend) : viewport.ViewMatrix();
  const bool fog = settings.FogEnabled;
  // Beyond the fog's end everything has the fog colour: when that is the background
  // too, chunks wholly that far need not be drawn at all.
  float far = viewport.GetBack();
  if (fog && settings.FogMode == TFogMode::Linear && Near(settings.FogColor, settings.Background))
    far = std::min(far, settings.FogEnd);
  const float fx = viewport.GetShownField() * 1.02f;
  const float fy = viewport.GetField() * 1.02f * viewport.GetHeight() / viewport.GetWidth();

  // One walk of the graph: lights and the chunks to draw.
  TVector ambient{0, 0, 0};
  int lightCount = 0;
  TVector lightDir[kMaxLights], lightColor[kMaxLights];
  std::vector<TDrawItem> opaque, transparent;
  // Each frame with the transform it is drawn at (its parent's, blended, times its own).
  struct TPlaced {
    const TFrame* Frame;
    TMatrix World;
  };
  std::vector<TPlaced> stack{
      {&scene, blending ? scene.DrawnLocalMatrix(blend) : scene.WorldMatrix()}};
  while (!stack.empty()) {
    const TPlaced placed = stack.back();
    stack.pop_back();
    const TFrame* frame = placed.Frame;
    const TMatrix& world = placed.World;
    for (const auto& child : frame->GetChildren())
      stack.push_back(
          {child.get(), blending ? child->DrawnLocalMatrix(blend) * world : child->WorldMatrix()});
    for (const auto& light : frame->GetLights()) {
      const TColorRGBA c = light->GetColor();
      if (light->GetType() == TLightType::Ambient) {
        ambient += TVector{c.r, c.g, c.b};
      } else if (lightCount < kMaxLights) {
        lightDir[lightCount] = Normalize(world.Axis(2));
        lightColor[lightCount++] = {c.r, c.g, c.b};
      }
    }
    if (frame->GetVisuals().empty()) continue;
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

  // What every draw of this frame shares.
  TScenePrograms::TFrameValues shared;
  shared.View = view;
  shared.Projection = viewport.ProjectionMatrix();
  shared.Ambient = ambient;
  shared.LightCount = lightCount;
  for (int i = 0; i < lightCount; ++i) {
    shared.LightDir[i] = lightDir[i];
    shared.LightColor[i] = lightColor[i];
  }
  shared.FogStart = settings.FogStart;
  shared.FogEnd = settings.FogEnd;
  shared.Fog = fog;
  shared.FogColor = {settings.FogColor.r, settings.FogColor.g, settings.FogColor.b};
  Programs_.BeginFrame(shared);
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
}

void TRenderer::DrawItem(const TDrawItem& item, bool blended) {
  const TMaterial& m = *item.Material;
  const bool linear = Device_->GetTextureQuality() == TTextureQuality::Linear;
  const TGpuMeshCache::TTextureUse texture = Cache_.Texture(m.Texture, linear);
  const auto variant = !texture.Name            ? TScenePrograms::Plain
                       : texture.HasClearTexels ? TScenePrograms::Decal
                                                : TScenePrograms::Textured;
  TShaderProgram* used = Programs_.Use(variant, Error_);
  if (!used) return;
  TShaderProgram& program = *used;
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
  Overlay_.Composite(overlay, Picture_, Error_);
}

TImage TRenderer::ReadPixels() const {
  TImage image;
  if (!Picture_.Ready()) return image;
  const int width = Picture_.Width(), height = Picture_.Height();
  image.Resize(width, height);
  Picture_.Read(image.Rgba.data());
  // GL reads the bottom row first: turn the rows over in place, a pair at a time.
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> spare(row);
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* top = &image.Rgba[y * row];
    uint8_t* bottom = &image.Rgba[(height - 1 - y) * row];
    std::memcpy(spare.data(), top, row);
    std::memcpy(top, bottom, row);
    std::memcpy(bottom, spare.data(), row);
  }
  return image;
}

TOverlayRect TRenderer::Letterbox(int frameWidth, int frameHeight, int windowWidth,
                                  int windowHeight) {
  if (frameWidth <= 0 || frameHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return {};
  const TWindowRect r =
      TPictureLayout::Fixed(windowWidth, windowHeight, frameWidth, frameHeight).Shown;
  return {r.X, r.Y, r.X + r.Width, r.Y + r.Height};
}

void TRenderer::Present(int windowWidth, int windowHeight) {
  if (!Picture_.Ready() || windowWidth <= 0 || windowHeight <= 0) return;
  // Drawn in the window already, bars and all.
  if (Picture_.InWindow()) return;
  // A fixed picture is stretched into whatever window there is; a native one stands
  // where its layout put it in the window it was made for.
  TWindowRect r = Layout_.Shown;
  if (Fixed_ || windowWidth != Layout_.WindowWidth || windowHeight != Layout_.WindowHeight)
    r = TPictureLayout::Fixed(windowWidth, windowHeight, Picture_.Width(), Picture_.Height()).Shown;
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, windowWidth, windowHeight);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, Picture_.Framebuffer());
  // GL's window rows count from the bottom.
  const bool same = r.Width == Picture_.Width() && r.Height == Picture_.Height();
  glBlitFramebuffer(0, 0, Picture_.Width(), Picture_.Height(), r.X, windowHeight - r.Y - r.Height,
                    r.X + r.Width, windowHeight - r.Y, GL_COLOR_BUFFER_BIT,
                    same ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace nx
