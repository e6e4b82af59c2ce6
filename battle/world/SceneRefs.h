#pragma once
// The scene objects a world object holds (shared, as the scene's interfaces are
// reference-counted) and the few scene calls the world makes, in one place. Every
// call accepts empty references and then does nothing, so the simulation runs the
// same without a scene (headless battles and tests).
#include <filesystem>
#include <memory>

#include "media/scene/Scene.h"

using SceneRef = std::shared_ptr<nx::TScene>;
using FrameRef = std::shared_ptr<nx::TFrame>;
using MeshRef = std::shared_ptr<nx::TMeshBuilder>;
using TextureRef = std::shared_ptr<nx::TTexture>;

namespace scenecall {

// A new frame under parent (none without a scene).
FrameRef NewFrame(const SceneRef& scene, const FrameRef& parent);
// A new empty mesh of the scene (a mesh without a loader when there is no scene).
MeshRef NewMesh(const SceneRef& scene);
// Loads a model file into mesh; a file that cannot be read leaves it as it was.
void LoadMeshFile(const MeshRef& mesh, const std::filesystem::path& path);
// A texture from a picture file (none when it cannot be read or there is no scene).
TextureRef LoadTexture(const SceneRef& scene, const std::filesystem::path& path);
void SetPosition(const FrameRef& frame, const FrameRef& reference, const nx::TVector& at);
void SetOrientation(const FrameRef& frame, const FrameRef& reference, const nx::TVector& direction,
                    const nx::TVector& up);
void AddVisual(const FrameRef& frame, const MeshRef& mesh);
void DeleteVisual(const FrameRef& frame, const MeshRef& mesh);
// Removes every visual of frame; the frame itself stays in the scene, empty.
void DeleteAllVisuals(const FrameRef& frame);
// Takes frame out of its parent's children.
void Detach(const FrameRef& frame);

}  // namespace scenecall
