#include "battle/world/SceneRefs.h"

namespace scenecall {

FrameRef NewFrame(const SceneRef& scene, const FrameRef& parent) {
  if (!scene) return nullptr;
  return scene->CreateFrame(parent);
}

MeshRef NewMesh(const SceneRef& scene) {
  if (!scene) return std::make_shared<nx::TMeshBuilder>();
  return scene->CreateMeshBuilder();
}

void LoadMeshFile(const MeshRef& mesh, const std::filesystem::path& path) {
  if (mesh) mesh->Load(path);
}

TextureRef LoadTexture(const SceneRef& scene, const std::filesystem::path& path) {
  if (!scene) return nullptr;
  return scene->LoadTexture(path);
}

void SetPosition(const FrameRef& frame, const FrameRef& reference, const nx::TVector& at) {
  if (frame) frame->SetPosition(reference.get(), at.x, at.y, at.z);
}

void SetOrientation(const FrameRef& frame, const FrameRef& reference, const nx::TVector& direction,
                    const nx::TVector& up) {
  if (frame) frame->SetOrientation(reference.get(), direction, up);
}

void AddVisual(const FrameRef& frame, const MeshRef& mesh) {
  if (frame && mesh) frame->AddVisual(mesh);
}

void DeleteVisual(const FrameRef& frame, const MeshRef& mesh) {
  if (frame && mesh) frame->DeleteVisual(mesh.get());
}

void DeleteAllVisuals(const FrameRef& frame) {
  if (!frame) return;
  while (!frame->GetVisuals().empty()) {
    if (!frame->DeleteVisual(frame->GetVisuals().front().get())) break;
  }
}

void Detach(const FrameRef& frame) {
  if (!frame) return;
  if (nx::TFrame* parent = frame->GetParent()) parent->DeleteChild(frame.get());
}

}  // namespace scenecall
