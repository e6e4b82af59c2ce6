#pragma once
// Writes a picture as a PNG file (8-bit RGBA, stored deflate blocks): screenshots
// of the rendered frame. Small and dependency-free; the files are not compressed.
#include <filesystem>
#include <string>

#include "media/scene/Image.h"

namespace nx {

// The PNG file's bytes for image (empty for an empty image).
std::string EncodePng(const TImage& image);
// false when the image is empty or the file cannot be written.
bool WritePng(const std::filesystem::path& path, const TImage& image);

}  // namespace nx
