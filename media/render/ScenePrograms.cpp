#include "media/render/ScenePrograms.h"

namespace nx {

namespace {

const char* kVertex = R"(#version 330 core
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

const char* kFragment = R"(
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

const char* kDefines[TScenePrograms::kVariants] = {"#define TEXTURED 0\n#define DECAL 0\n",
                                                   "#define TEXTURED 1\n#define DECAL 0\n",
                                                   "#define TEXTURED 1\n#define DECAL 1\n"};

void SetMatrix(GLint location, const TMatrix& m) {
  glUniformMatrix4fv(location, 1, GL_FALSE, &m.m[0][0]);
}

}  // namespace

bool TScenePrograms::Build(int variant, std::string& error) {
  if (Built_[variant]) return true;
  if (Failed_[variant]) {
    error = "a scene shader could not be built";
    return false;
  }
  const std::string fragment = std::string("#version 330 core\n") + kDefines[variant] + kFragment;
  if (!Programs_[variant].Build(kVertex, fragment.c_str(), error)) {
    Failed_[variant] = true;
    return false;
  }
  Built_[variant] = true;
  return true;
}

bool TScenePrograms::BuildAll(std::string& error) {
  bool ok = true;
  for (int v = 0; v < kVariants; ++v) ok = Build(v, error) && ok;
  Current_ = nullptr;  // building may have changed the program in use
  glUseProgram(0);
  return ok;
}

void TScenePrograms::BeginFrame(const TFrameValues& values) {
  Values_ = values;
  ++Frame_;
  Current_ = nullptr;
}

TShaderProgram* TScenePrograms::Use(TVariant variant, std::string& error) {
  if (!Build(variant, error)) return nullptr;
  TShaderProgram& program = Programs_[variant];
  if (Current_ != &program) {
    program.Use();
    Current_ = &program;
  }
  if (Stamp_[variant] != Frame_) {
    Stamp_[variant] = Frame_;
    const TFrameValues& v = Values_;
    SetMatrix(program.Uniform("uView"), v.View);
    SetMatrix(program.Uniform("uProj"), v.Projection);
    glUniform3f(program.Uniform("uAmbient"), v.Ambient.x, v.Ambient.y, v.Ambient.z);
    glUniform1i(program.Uniform("uLightCount"), v.LightCount);
    if (v.LightCount > 0) {
      glUniform3fv(program.Uniform("uLightDir"), v.LightCount, &v.LightDir[0].x);
      glUniform3fv(program.Uniform("uLightColor"), v.LightCount, &v.LightColor[0].x);
    }
    glUniform3f(program.Uniform("uFog"), v.FogStart, v.FogEnd, v.Fog ? 1.f : 0.f);
    glUniform3f(program.Uniform("uFogColor"), v.FogColor.x, v.FogColor.y, v.FogColor.z);
    glUniform1i(program.Uniform("uTexture"), 0);
  }
  return &program;
}

}  // namespace nx
