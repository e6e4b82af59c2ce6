#include "media/model/ModelLoader.h"

#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <assimp/Importer.hpp>
#include <cmath>
#include <utility>
#include <vector>

#include "common/files/FileLookup.h"
#include "media/model/ModelData.h"
#include "media/model/Picture.h"
#include "media/model/XBinaryToText.h"
#include "media/model/XTextCheck.h"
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

}  // namespace

TModelLoader::~TModelLoader() {
  for (auto& work : Prefetching_) work.wait();
}

void TModelLoader::Prefetch(const std::vector<std::filesystem::path>& files) {
  std::vector<std::pair<std::filesystem::path, std::promise<std::optional<TModelData>>>> jobs;
  for (const auto& file : files) {
    const std::filesystem::path found = FindFileNoCase(file);
    if (Prefetched_.count(found)) continue;
    jobs.emplace_back(found, std::promise<std::optional<TModelData>>());
    Prefetched_[found] = jobs.back().second.get_future().share();
  }
  if (jobs.empty()) return;
  Prefetching_.push_back(
      std::async(std::launch::async, [jobs = std::move(jobs), cache = Cache_]() mutable {
        for (auto& [file, result] : jobs) {
          std::string bytes;
          result.set_value(ReadWholeFile(file, bytes, kMaxFileBytes) ? ReadModel(bytes, cache)
                                                                     : std::nullopt);
        }
      }));
}

std::optional<TModelData> TModelLoader::ReadModel(std::string_view bytes,
                                                  const TModelCache& cache) {
  if (bytes.size() < 16 || bytes.size() > kMaxFileBytes) return std::nullopt;
  // Every ".x" file opens with "xof " and its version; anything else is not a model.
  if (bytes.substr(0, 4) != "xof ") return std::nullopt;
  TModelData model;
  if (!cache.Load(bytes, model)) {
    if (!Convert(bytes, model)) return std::nullopt;
    cache.Store(bytes, model);
  }
  return model;
}

bool TModelLoader::LoadMesh(const std::filesystem::path& path, TMeshBuilder& mesh) {
  const std::filesystem::path found = FindFileNoCase(path);
  auto ahead = Prefetched_.find(found);
  if (ahead != Prefetched_.end()) {
    const std::optional<TModelData> model = ahead->second.get();
    Prefetched_.erase(ahead);
    if (!model) return false;
    return FillMesh(
        *model, [&](const std::string& name) { return TextureFor(name, found.parent_path()); },
        kMaxVertices, mesh);
  }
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
  // The file names a texture beside it: a rooted name or one climbing out of the
  // folder ("..") is not followed, and the mesh goes without that texture.
  const std::filesystem::path named(relative);
  if (named.has_root_path() || relative.find(':') != std::string::npos) return nullptr;
  for (const auto& part : named)
    if (part == "..") return nullptr;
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
  TModelData model;
  if (!Cache_.Load(bytes, model)) {
    if (!Convert(bytes, model)) return false;
    Cache_.Store(bytes, model);
  }
  return FillMesh(
      model, [&](const std::string& name) { return TextureFor(name, folder); }, kMaxVertices, mesh);
}

bool TModelLoader::Convert(std::string_view bytes, TModelData& model) {
  // The importer only ever reads text that passed our own check: binary models are
  // first turned into text. Compressed forms are not read.
  const std::string_view format = bytes.substr(8, 4);
  std::string text, checked;
  if (format == "bin ") {
    if (!TXBinaryToText::Convert(bytes, text)) return false;
    bytes = text;
  } else if (format != "txt ") {
    return false;
  }
  if (!TXTextCheck::Check(bytes, checked)) return false;
  text.clear();
  text.shrink_to_fit();
  Assimp::Importer importer;
  importer.SetPropertyInteger(AI_CONFIG_PP_SBP_REMOVE,
                              aiPrimitiveType_POINT | aiPrimitiveType_LINE);
  const aiScene* scene = importer.ReadFileFromMemory(
      checked.data(), checked.size(),
      aiProcess_ConvertToLeftHanded | aiProcess_Triangulate | aiProcess_SortByPType, "x");
  if (!scene || !scene->mRootNode || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE)) return false;

  model = {};
  for (unsigned i = 0; i < scene->mNumMeshes; ++i)
    model.SourceVertices += scene->mMeshes[i]->mNumVertices;
  if (model.SourceVertices > kMaxVertices) return false;

  // Materials are numbered as meshes first use them.
  std::vector<int> materialOf(scene->mNumMaterials, -1);
  auto materialIndex = [&](unsigned index) -> int32_t {
    if (index >= scene->mNumMaterials) return -1;
    if (materialOf[index] >= 0) return materialOf[index];
    const aiMaterial* source = scene->mMaterials[index];
    TModelData::TMaterialData m;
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
      m.Texture = std::string(file.C_Str()).substr(0, 4096);
    materialOf[index] = static_cast<int>(model.Materials.size());
    model.Materials.push_back(std::move(m));
    return materialOf[index];
  };

  // The node tree without recursion (a hostile file may nest deeply).
  std::vector<std::pair<const aiNode*, aiMatrix4x4>> stack{{scene->mRootNode, aiMatrix4x4()}};
  size_t visited = 0;
  while (!stack.empty()) {
    auto [node, parent] = stack.back();
    stack.pop_back();
    if (++visited > 1000000) return true;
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
      const int32_t material = materialIndex(source->mMaterialIndex);
      const int vertexBase = static_cast<int>(model.Vertices.size());
      const int normalBase = static_cast<int>(model.Normals.size());
      const unsigned n = source->mNumVertices;
      // A mesh used by many nodes adds its vertices each time: bounded as a whole.
      if (model.Vertices.size() + n > kMaxVertices) return false;
      for (unsigned i = 0; i < n; ++i) {
        const aiVector3D p = transform * source->mVertices[i];
        model.Vertices.push_back({p.x, p.y, p.z});
        TMeshBuilder::TTexCoord uv;
        if (source->HasTextureCoords(0)) {
          const aiVector3D& t = source->mTextureCoords[0][i];
          uv = {std::isfinite(t.x) ? t.x : 0, std::isfinite(t.y) ? t.y : 0};
        }
        model.TexCoords.push_back(uv);
      }
      const bool normals = source->HasNormals();
      if (normals) {
        for (unsigned i = 0; i < n; ++i) {
          const aiVector3D q = normalTransform * source->mNormals[i];
          model.Normals.push_back({std::isfinite(q.x) ? q.x : 0, std::isfinite(q.y) ? q.y : 0,
                                   std::isfinite(q.z) ? q.z : 0});
        }
      }
      for (unsigned f = 0; f < source->mNumFaces; ++f) {
        const aiFace& face = source->mFaces[f];
        if (face.mNumIndices < 3) continue;
        TModelData::TFaceData data{static_cast<uint32_t>(model.Corners.size()), 0, material};
        for (unsigned j = 0; j < face.mNumIndices; ++j) {
          const unsigned index = face.mIndices[j];
          if (index >= n) break;
          model.Corners.push_back({vertexBase + static_cast<int>(index),
                                   normals ? normalBase + static_cast<int>(index) : -1});
        }
        data.Count = static_cast<uint32_t>(model.Corners.size()) - data.First;
        if (data.Count == face.mNumIndices)
          model.Faces.push_back(data);
        else
          model.Corners.resize(data.First);  // a face naming a vertex it lacks is left out
      }
    }
  }
  return true;
}

}  // namespace nx
