#include "media/render/RenderTarget.h"

namespace nx {

TRenderTarget::~TRenderTarget() { Release(); }

void TRenderTarget::Release() {
  if (Fbo_) glDeleteFramebuffers(1, &Fbo_);
  if (Color_) glDeleteTextures(1, &Color_);
  if (Depth_) glDeleteRenderbuffers(1, &Depth_);
  Fbo_ = Color_ = Depth_ = 0;
  X_ = Y_ = Width_ = Height_ = 0;
}

void TRenderTarget::UseWindow(int x, int y, int width, int height) {
  if (Fbo_) Release();
  X_ = x, Y_ = y;
  Width_ = width > 0 ? width : 0;
  Height_ = height > 0 ? height : 0;
}

bool TRenderTarget::Resize(int width, int height, bool depth, std::string& error) {
  if (Fbo_ && width == Width_ && height == Height_ && depth == (Depth_ != 0)) return true;
  Release();
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
    error = "bad frame size";
    return false;
  }
  Width_ = width;
  Height_ = height;
  glGenTextures(1, &Color_);
  glBindTexture(GL_TEXTURE_2D, Color_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (depth) {
    glGenRenderbuffers(1, &Depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, Depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  }
  glGenFramebuffers(1, &Fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, Fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, Color_, 0);
  if (Depth_)
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, Depth_);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    Release();
    error = "the frame buffer is incomplete";
    return false;
  }
  return true;
}

void TRenderTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, Fbo_);
  glViewport(X_, Y_, Width_, Height_);
}

void TRenderTarget::BlitTo(const TRenderTarget& other) const {
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, Fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, other.Fbo_);
  const bool same = Width_ == other.Width_ && Height_ == other.Height_;
  glBlitFramebuffer(X_, Y_, X_ + Width_, Y_ + Height_, other.X_, other.Y_, other.X_ + other.Width_,
                    other.Y_ + other.Height_, GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void TRenderTarget::Read(uint8_t* rgba) const {
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, Fbo_);
  if (!Fbo_) glReadBuffer(GL_BACK);  // the frame not yet shown
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(X_, Y_, Width_, Height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

}  // namespace nx
