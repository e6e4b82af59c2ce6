#include "media/model/ModelLoader.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "common/files/FileLookup.h"
#include "media/model/Picture.h"
#include "media/scene/MeshBuilder.h"
#include "media/scene/Texture.h"

namespace nx {

namespace {

TColorRGBA ToColor(const aiColor4D& c) {
  auto unit = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f; };
  return {unit(c.r), unit(c.g), unit(c.b), unit(c.a)};
}

bool Finite(const aiMatrix4x4& m) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      if (!std::isfinite(m[i][j])) return false;
  return true;
}

// A text model declaring a count beyond what we accept would have the parser set
// aside memory for it before finding the file too short: refuse such files first.
// Whole numbers (not parts of reals) above the limit are counts no model needs.
bool CountsWithinLimit(std::string_view text, size_t limit) {
  auto realPart = [](char c) { return c == '.' || c == 'e' || c == 'E'; };
  for (size_t i = 0; i < text.size();) {
    if (text[i] < '0' || text[i] > '9') {
      ++i;
      continue;
    }
    const size_t start = i;
    size_t value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      value = std::min(value * 10 + static_cast<size_t>(text[i] - '0'), limit + 1);
      ++i;
    }
    const bool real = (start > 0 && realPart(text[start - 1])) ||
                      (i < text.size() && realPart(text[i]));
    if (!real && value > limit) return false;
  }
  return true;
}

// The same for a binary model: walks its tokens and refuses any whole number (a
// count or index) above the limit, any list longer than the file, any token
// running past the end, and tokens the format does not have.
bool BinaryCountsWithinLimit(std::string_view data, size_t floatBytes, size_t limit) {
  auto u16 = [&](size_t at) { return uint32_t(uint8_t(data[at])) | uint32_t(uint8_t(data[at + 1])) << 8; };
  auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
  for (size_t at = 0; at < data.size();) {
    if (at + 2 > data.size()) return false;
    const uint32_t token = u16(at);
    at += 2;
    switch (token) {
      case 1:    // name: length and characters
      case 2: {  // string: length, characters and a closing token
        if (at + 4 > data.size()) return false;
        const size_t length = u32(at);
        at += 4;
        if (length > data.size() - at) return false;
        at += length + (token == 2 ? 2 : 0);
        break;
      }
      case 3:  // one whole number
        if (at + 4 > data.size() || u32(at) > limit) return false;
        at += 4;
        break;
      case 5:  // a GUID
        at += 16;
        break;
      case 6: {  // list of whole numbers
        if (at + 4 > data.size()) return false;
        const size_t count = u32(at);
        at += 4;
        if (count > (data.size() - at) / 4) return false;
        for (size_t i = 0; i < count; ++i, at += 4)
          if (u32(at) > limit) return false;
        break;
      }
      case 7: {  // list of reals
        if (at + 4 > data.size()) return false;
        const size_t count = u32(at);
        at += 4;
        if (count > (data.size() - at) / floatBytes) return false;
        at += count * floatBytes;
        break;
      }
      default:
        // Punctuation (10 to 20) and keywords (31, 40 to 53) carry nothing; no valid
        // file holds any other token (the parser would read a number after it).
        if (!((token >= 10 && token <= 20) || token == 31 || (token >= 40 && token <= 53)))
          return false;
        break;
    }
  }
  return true;
}

}  // namespace

bool TModelLoader::LoadMesh(const std::filesystem::path& path, TMeshBuilder& mesh) {
  const std::filesystem::path found = FindFileNoCase(path);
  std::string bytes;
  if (!ReadWholeFile(found, bytes, kMaxFileBytes)) return false;
  return LoadMeshFromMemory(bytes, found.parent_path(), mesh);
}

std::shared_ptr<const TImage> TModelLoader::LoadImage(const std::filesystem::path& path) {
  TPicture picture;
  if (!picture.LoadFromFile(FindFileNoCase(path))) return nullptr;
  return picture.Image();
}

std::shared_ptr<TTexture> TModelLoader::TextureFor(const std::string& name,
                                                   const std::filesystem::path& folder) {
  std::string relative = name;
  std::replace(relative.begin(), relative.end(), '\\', '/');
  if (relative.empty()) return nullptr;
  const std::filesystem::path candidates[] = {folder / relative, relative};
  for (const auto& candidate : candidates) {
    const std::filesystem::path resolved = FindFileNoCase(candidate);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(resolved, ec)) continue;
    auto& image = Images_[resolved];
    if (!image) {
      TPicture picture;
      if (!picture.LoadFromFile(resolved)) {
        Images_.erase(resolved);
        continue;
      }
      image = picture.Image();
    }
    return std::make_shared<TTexture>(image, resolved);
  }
  return nullptr;
}

bool TModelLoader::LoadMeshFromMemory(std::string_view bytes, const std::filesystem::path& folder,
                                      TMeshBuilder& mesh) {
  if (bytes.size() < 16 || bytes.size() > kMaxFileBytes) return false;
  // Every ".x" file opens with "xof " and its version; anything else is not a model.
  if (bytes.substr(0, 4) != "xof ") return false;
  const std::string_view format = bytes.substr(8, 4);
  if (format == "txt " && !CountsWithinLimit(bytes.substr(16), kMaxVertices)) return false;
  if (format == "bin " &&
      !BinaryCountsWithinLimit(bytes.substr(16), bytes.substr(12, 4) == "0064" ? 8 : 4, kMaxVertices))
    return false;
  Assimp::Importer importer;
  importer.SetPropertyInteger(AI_CONFIG_PP_SBP_REMOVE, aiPrimitiveType_POINT | aiPrimitiveType_LINE);
  const aiScene* scene = importer.ReadFileFromMemory(
      bytes.data(), bytes.size(),
      aiProcess_ConvertToLeftHanded | aiProcess_Triangulate | aiProcess_SortByPType, "x");
  if (!scene || !scene->mRootNode || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE)) return false;

  size_t total = 0;
  for (unsigned i = 0; i < scene->mNumMeshes; ++i) total += scene->mMeshes[i]->mNumVertices;
  if (total > kMaxVertices || mesh.Vertices().size() + total > kMaxVertices) return false;

  // Materials are made as meshes first use them. A builder holding nothing yet takes
  // the file's first material in place of its default one.
  std::vector<int> materialOf(scene->mNumMaterials, -1);
  bool reuseDefault = mesh.GetFaceCount() == 0 && mesh.Materials().size() == 1;
  auto materialIndex = [&](unsigned index) -> int {
    if (index >= scene->mNumMaterials) return 0;
    if (materialOf[index] >= 0) return materialOf[index];
    const aiMaterial* source = scene->mMaterials[index];
    TMaterial m;
    aiColor4D c;
    if (source->Get(AI_MATKEY_COLOR_DIFFUSE, c) == aiReturn_SUCCESS) m.Color = ToColor(c);
    float opacity = 1;
    if (source->Get(AI_MATKEY_OPACITY, opacity) == aiReturn_SUCCESS && std::isfinite(opacity) &&
        opacity < 1)
      m.Color.a = std::clamp(opacity, 0.0f, 1.0f);
    if (source->Get(AI_MATKEY_COLOR_EMISSIVE, c) == aiReturn_SUCCESS) m.Emissive = ToColor(c);
    if (source->Get(AI_MATKEY_COLOR_SPECULAR, c) == aiReturn_SUCCESS) m.Specular = ToColor(c);
    float power = 0;
    if (source->Get(AI_MATKEY_SHININESS, power) == aiReturn_SUCCESS && std::isfinite(power))
      m.Power = std::clamp(power, 0.0f, 1000.0f);
    aiString file;
    if (source->GetTexture(aiTextureType_DIFFUSE, 0, &file) == aiReturn_SUCCESS)
      m.Texture = TextureFor(file.C_Str(), folder);
    int ours;
    if (reuseDefault) {
      mesh.SetMaterial(0, m);
      ours = 0;
      reuseDefault = false;
    } else {
      ours = mesh.AddMaterial(m);
    }
    materialOf[index] = ours;
    return ours;
  };

  // The node tree without recursion (a hostile file may nest deeply).
  std::vector<std::pair<const aiNode*, aiMatrix4x4>> stack{{scene->mRootNode, aiMatrix4x4()}};
  bool any = false;
  size_t visited = 0;
  while (!stack.empty()) {
    auto [node, parent] = stack.back();
    stack.pop_back();
    if (++visited > 1000000) return any;
    const aiMatrix4x4 transform = parent * node->mTransformation;
    if (!Finite(transform)) continue;
    for (unsigned c = 0; c < node->mNumChildren; ++c)
      if (node->mChildren[c]) stack.emplace_back(node->mChildren[c], transform);
    aiMatrix3x3 normalTransform(transform);
    normalTransform.Inverse().Transpose();

    for (unsigned k = 0; k < node->mNumMeshes; ++k) {
      if (node->mMeshes[k] >= scene->mNumMeshes) continue;
      const aiMesh* source = scene->mMeshes[node->mMeshes[k]];
      if (!source->HasFaces() || !source->HasPositions()) continue;
      const int material = materialIndex(source->mMaterialIndex);
      const int vertexBase = mesh.GetVertexCount();
      const int normalBase = static_cast<int>(mesh.Normals().size());
      const unsigned n = source->mNumVertices;
      for (unsigned i = 0; i < n; ++i) {
        const aiVector3D p = transform * source->mVertices[i];
        mesh.AddVertex(p.x, p.y, p.z);
        if (source->HasTextureCoords(0)) {
          const aiVector3D& t = source->mTextureCoords[0][i];
          mesh.SetTextureCoordinates(vertexBase + static_cast<int>(i),
                                     std::isfinite(t.x) ? t.x : 0, std::isfinite(t.y) ? t.y : 0);
        }
      }
      const bool normals = source->HasNormals();
      if (normals) {
        for (unsigned i = 0; i < n; ++i) {
          const aiVector3D q = normalTransform * source->mNormals[i];
          mesh.AddNormal(std::isfinite(q.x) ? q.x : 0, std::isfinite(q.y) ? q.y : 0,
                         std::isfinite(q.z) ? q.z : 0);
        }
      }
      std::vector<TFaceCorner> corners;
      for (unsigned f = 0; f < source->mNumFaces; ++f) {
        const aiFace& face = source->mFaces[f];
        if (face.mNumIndices < 3) continue;
        corners.clear();
        for (unsigned j = 0; j < face.mNumIndices; ++j) {
          const unsigned index = face.mIndices[j];
          if (index >= n) break;
          corners.push_back({vertexBase + static_cast<int>(index),
                             normals ? normalBase + static_cast<int>(index) : -1});
        }
        if (corners.size() == face.mNumIndices && mesh.CreateFace(corners, material) >= 0)
          any = true;
      }
    }
  }
  return any;
}

}  // namespace nx
