#include "tools/makedata/XFileWriter.h"

#include <cctype>
#include <cstdio>

namespace nx {
namespace {

// Fixed six decimals keep the files identical from run to run and machine to machine.
std::string Num(double value) {
  if (value > -5e-7 && value < 5e-7) value = 0;  // no "-0.000000"
  char text[48];
  std::snprintf(text, sizeof text, "%.6f", value);
  return text;
}

std::string Identifier(const std::string& name, size_t index) {
  std::string id;
  for (char c : name) id += (std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
  if (id.empty() || std::isdigit(static_cast<unsigned char>(id[0]))) id = "M" + id;
  return id + "_" + std::to_string(index);
}

void WriteMesh(std::string& out, const TMeshData& mesh, const std::string& id) {
  const size_t nv = mesh.positions.size(), nf = mesh.faces.size();
  out += "  Mesh " + id + "Mesh {\n   " + std::to_string(nv) + ";\n";
  for (size_t i = 0; i < nv; ++i) {
    const auto& p = mesh.positions[i];
    out += "   " + Num(p.x) + ";" + Num(p.y) + ";" + Num(p.z) + ";" + (i + 1 < nv ? ",\n" : ";\n");
  }
  auto faces = [&](std::string& o) {
    o += "   " + std::to_string(nf) + ";\n";
    for (size_t i = 0; i < nf; ++i) {
      const auto& f = mesh.faces[i];
      o += "   3;" + std::to_string(f[0]) + "," + std::to_string(f[1]) + "," +
           std::to_string(f[2]) + ";" + (i + 1 < nf ? ",\n" : ";\n");
    }
  };
  faces(out);
  out += "   MeshNormals {\n   " + std::to_string(nv) + ";\n";
  for (size_t i = 0; i < nv; ++i) {
    const auto& n = mesh.normals[i];
    out += "   " + Num(n.x) + ";" + Num(n.y) + ";" + Num(n.z) + ";" + (i + 1 < nv ? ",\n" : ";\n");
  }
  faces(out);
  out += "   }\n   MeshTextureCoords {\n   " + std::to_string(nv) + ";\n";
  for (size_t i = 0; i < nv; ++i) {
    const auto& t = mesh.uvs[i];
    out += "   " + Num(t[0]) + ";" + Num(t[1]) + ";" + (i + 1 < nv ? ",\n" : ";\n");
  }
  out += "   }\n   MeshMaterialList {\n   " + std::to_string(mesh.materials.size()) + ";\n   " +
         std::to_string(nf) + ";\n";
  for (size_t i = 0; i < nf; ++i)
    out += "   " + std::to_string(mesh.face_materials[i]) + (i + 1 < nf ? ",\n" : ";\n");
  for (const auto& m : mesh.materials) {
    out += "    Material {\n     " + Num(m.colour[0]) + ";" + Num(m.colour[1]) + ";" +
           Num(m.colour[2]) + ";" + Num(m.colour[3]) + ";;\n     " + Num(m.power) + ";\n     " +
           Num(m.specular[0]) + ";" + Num(m.specular[1]) + ";" + Num(m.specular[2]) + ";;\n     " +
           Num(m.emissive[0]) + ";" + Num(m.emissive[1]) + ";" + Num(m.emissive[2]) + ";;\n";
    if (!m.texture.empty()) out += "     TextureFilename {\n      \"" + m.texture + "\";\n     }\n";
    out += "    }\n";
  }
  out += "   }\n  }\n";
}

}  // namespace

std::string XFileText(const std::vector<TMeshData>& meshes) {
  std::string out = "xof 0303txt 0032\n\n";
  for (size_t i = 0; i < meshes.size(); ++i) {
    const std::string id = Identifier(meshes[i].name, i);
    out += "Frame " + id +
           " {\n  FrameTransformMatrix {\n   1.000000,0.000000,0.000000,0.000000,"
           "0.000000,1.000000,0.000000,0.000000,0.000000,0.000000,1.000000,0.000000,"
           "0.000000,0.000000,0.000000,1.000000;;\n  }\n";
    WriteMesh(out, meshes[i], id);
    out += "}\n\n";
  }
  return out;
}

}  // namespace nx
