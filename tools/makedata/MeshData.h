#pragma once
// A triangle mesh as the data maker builds it before writing it as a ".x" file:
// positions, one normal and one texture coordinate per vertex, triangles with a
// material index each, and the materials (colour, optional texture file name).
// Coordinates are the game's: left-handed, y up, a boat's bow along +z, metres.
#include <array>
#include <string>
#include <vector>

namespace nx {

struct TVec3 {
  double x = 0, y = 0, z = 0;
};
inline TVec3 operator+(TVec3 a, TVec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline TVec3 operator-(TVec3 a, TVec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline TVec3 operator*(TVec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double Dot(TVec3 a, TVec3 b);
TVec3 Cross(TVec3 a, TVec3 b);
TVec3 Normalized(TVec3 a);

// A material as the data maker writes it into a model file. (Not the scene's TMaterial:
// one name for two types in one namespace would break the programs that link both.)
struct TMeshMaterial {
  std::array<double, 4> colour{1, 1, 1, 1};  // red, green, blue, alpha (0..1)
  double power = 8;                          // specular exponent
  std::array<double, 3> specular{0.2, 0.2, 0.2};
  std::array<double, 3> emissive{0, 0, 0};
  std::string texture;  // file name beside the model, or empty
};

struct TMeshData {
  std::string name;
  std::vector<TVec3> positions;
  std::vector<TVec3> normals;
  std::vector<std::array<double, 2>> uvs;
  std::vector<std::array<int, 3>> faces;
  std::vector<int> face_materials;
  std::vector<TMeshMaterial> materials;

  int AddVertex(TVec3 position, TVec3 normal, double u, double v);
  // Adds a triangle whose front (clockwise, as the renderer sees it) faces outward,
  // the side the vertices' normals point to.
  void AddTriangle(int a, int b, int c, int material);
  void AddQuad(int a, int b, int c, int d, int material);  // a-b-c-d around the edge
  // Appends another mesh; when it has materials of its own they are appended too and
  // its material indexes shifted past this one's, otherwise its indexes are kept.
  void Append(const TMeshData& other);
  // Turns and moves every vertex: first the rotation about y (degrees, as heading),
  // then the offset.
  void Transform(double yaw_degrees, TVec3 offset);
  void Scale(TVec3 factors);
};

}  // namespace nx
