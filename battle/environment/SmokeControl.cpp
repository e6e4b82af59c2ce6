#include "battle/environment/SmokeControl.h"

TSmoke::TSmoke(const SceneRef& scene, FrameRef cameraFrame, FrameRef sceneRoot,
               const TextureRef& texture, float size)
    : CameraFrame(std::move(cameraFrame)), SceneRoot(std::move(sceneRoot)) {
  Mesh = scenecall::NewMesh(scene);
  Frame = scenecall::NewFrame(scene, SceneRoot);
  const float h = size / 2;
  const int v0 = Mesh->AddVertex(-h, -h, 0);
  const int v1 = Mesh->AddVertex(-h, h, 0);
  const int v2 = Mesh->AddVertex(h, h, 0);
  const int v3 = Mesh->AddVertex(h, -h, 0);
  const int n = Mesh->AddNormal(0, 0, 1);
  Mesh->CreateFace({{v0, n}, {v1, n}, {v2, n}, {v3, n}});
  Mesh->SetTexture(texture);
  Mesh->SetTextureCoordinates(v0, 0, 0);
  Mesh->SetTextureCoordinates(v1, 0, 1);
  Mesh->SetTextureCoordinates(v2, 1, 1);
  Mesh->SetTextureCoordinates(v3, 1, 0);
  Mesh->SetColorRGB(1, 1, 1);
  // A billboard: LookAt turns its back to the camera, so it is drawn from both sides.
  Mesh->SetTwoSided(true);
  scenecall::AddVisual(Frame, Mesh);
}

TSmoke::~TSmoke() {
  scenecall::DeleteAllVisuals(Frame);
  scenecall::Detach(Frame);
}

void TSmoke::Update() {
  ++Age;
  if (Age > kSmokeLife) {
    scenecall::DeleteVisual(Frame, Mesh);
    Alive = false;
    return;
  }
  scenecall::SetPosition(Frame, SceneRoot, {X, Y, Z});
  Mesh->Scale(1.5f, 1.5f, 1.5f);
  Mesh->SetColorRGBA(1, 1, 1, static_cast<float>(kSmokeLife - Age) / kSmokeLife);
  if (Frame && CameraFrame) {
    Frame->LookAt(CameraFrame.get(), SceneRoot.get(), nx::TLookAtConstraint::NoRoll);
  }
}

TSmokeControl::TSmokeControl(SceneRef scene, FrameRef cameraFrame, FrameRef sceneRoot)
    : Scene(std::move(scene)),
      CameraFrame(std::move(cameraFrame)),
      SceneRoot(std::move(sceneRoot)) {}

void TSmokeControl::Add(float x, float y, float z, float size, const TextureRef& texture) {
  if (!On || !texture) return;
  int32_t slot = -1;
  for (int32_t i = 0; i < Used; ++i) {
    if (!Slots[i]) {
      slot = i;
      break;
    }
  }
  if (slot < 0) {
    if (Used >= kSmokeMaxUsed) return;  // the pool is full: the request is dropped
    slot = Used++;
  }
  auto puff = std::make_unique<TSmoke>(Scene, CameraFrame, SceneRoot, texture, size);
  puff->X = x;
  puff->Y = y;
  puff->Z = z;
  Slots[slot] = std::move(puff);
}

void TSmokeControl::Advance(const TextureRef& texture) {
  if (!On || !texture) return;
  for (int32_t i = 0; i < Used; ++i) {
    if (!Slots[i]) continue;
    if (!Slots[i]->Alive) {
      Slots[i].reset();
      continue;
    }
    Slots[i]->Update();
  }
}
