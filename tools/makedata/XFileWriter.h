#pragma once
// Writes meshes as a DirectX ".x" text file ("xof 0303txt 0032"): one frame per
// mesh (so a renderer can skip the parts out of view), each mesh with its normals,
// texture coordinates and material list, materials naming their texture files.
#include <string>
#include <vector>

#include "tools/makedata/MeshData.h"

namespace nx {

std::string XFileText(const std::vector<TMeshData>& meshes);

}  // namespace nx
