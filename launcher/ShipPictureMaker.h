#pragma once
// A ship's picture for the launcher's ship cards, drawn by the model viewer's
// offscreen mode (nautilex-view --screenshot, SDL's offscreen video driver): the
// model's files are written into a private temporary folder of their own, the viewer
// draws the model turned broadside-on and saves a frame, and the middle of that frame
// (without the viewer's caption lines) becomes the picture. Runs on the caller's
// thread and waits for the viewer, so it belongs on a worker thread.
#include <QImage>
#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "common/package/Package.h"

// How long the viewer may take before it is given up (it takes well under a second).
inline constexpr int kShipPictureTimeoutMs = 30000;

// The picture (of TShipPictureCache::kPictureSize) of the model whose files are given
// (the model first, then its textures; bare names). A null image when it could not be
// drawn: no viewer, a viewer that failed or took too long, or cancel set meanwhile (the
// viewer is then ended at once); why says which.
QImage MakeShipPicture(const std::filesystem::path& viewer,
                       const std::vector<nx::TPackageMember>& files,
                       const std::atomic<bool>& cancel, std::string* why = nullptr,
                       int timeoutMs = kShipPictureTimeoutMs);
