#pragma once
// One linked GLSL program and its uniform locations, looked up once by name.
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace nx {

class TShaderProgram {
 public:
  TShaderProgram() = default;
  ~TShaderProgram();
  TShaderProgram(const TShaderProgram&) = delete;
  TShaderProgram& operator=(const TShaderProgram&) = delete;

  // Compiles and links; false with the driver's log in error.
  bool Build(const char* vertex, const char* fragment, std::string& error);
  void Use() const { glUseProgram(Program_); }
  GLint Uniform(const char* name);
  GLuint Id() const { return Program_; }

 private:
  GLuint Program_ = 0;
  std::unordered_map<std::string, GLint> Uniforms_;
};

}  // namespace nx
