#include "media/render/ShaderProgram.h"

#include <vector>

namespace nx {

namespace {

GLuint Compile(GLenum kind, const char* source, std::string& error) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(std::max(1, length));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    error = log.data();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

TShaderProgram::~TShaderProgram() {
  if (Program_) glDeleteProgram(Program_);
}

bool TShaderProgram::Build(const char* vertex, const char* fragment, std::string& error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
  if (!vs) return false;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  Program_ = glCreateProgram();
  glAttachShader(Program_, vs);
  glAttachShader(Program_, fs);
  glLinkProgram(Program_);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(Program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(Program_, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(std::max(1, length));
    glGetProgramInfoLog(Program_, length, nullptr, log.data());
    error = log.data();
    glDeleteProgram(Program_);
    Program_ = 0;
    return false;
  }
  return true;
}

GLint TShaderProgram::Uniform(const char* name) {
  auto it = Uniforms_.find(name);
  if (it != Uniforms_.end()) return it->second;
  const GLint location = glGetUniformLocation(Program_, name);
  Uniforms_.emplace(name, location);
  return location;
}

}  // namespace nx
