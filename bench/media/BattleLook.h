#pragma once
// The battle's look for the media benchmarks: its background, fog, sun and ambient
// light as the scene set-up makes them, and the device's blending and filtering.
#include "media/scene/Scene.h"

inline void LightLikeTheBattle(const nx::TScene& scene, const std::shared_ptr<nx::TFrame>& root,
                               nx::TDevice& device) {
  root->SetSceneBackgroundRGB(0.3f, 0.3f, 0.5f);
  root->SetSceneFogEnable(true);
  root->SetSceneFogColor(nx::TColorRGBA::FromBytes(76, 76, 127));
  root->SetSceneFogParams(500, 2000, 0);
  auto sun = scene.CreateFrame(root);
  sun->SetOrientation(root.get(), {0.3f, -1, 0.3f}, {0, 0, 1});
  sun->AddLight(scene.CreateLightRGB(nx::TLightType::Directional, 0.9f, 0.9f, 0.9f));
  root->AddLight(scene.CreateLightRGB(nx::TLightType::Ambient, 0.2f, 0.25f, 0.3f));
  device.SetRenderMode(nx::kRenderModeBlendedTransparency | nx::kRenderModeSortedTransparency);
  device.SetTextureQuality(nx::TTextureQuality::Linear);
}
