#pragma once
// Anything a frame can show. Each visual carries an application value (the game's
// visual tags: 10001 submarine, 10004 terrain, ...) that a viewport pick reports.
#include <cstdint>

namespace nx {

class TMeshBuilder;

class TVisual {
 public:
  virtual ~TVisual() = default;

  void SetAppData(uint32_t value) { AppData_ = value; }
  uint32_t GetAppData() const { return AppData_; }

  // The mesh behind this visual, or null for visuals that are not meshes.
  virtual TMeshBuilder* AsMesh() { return nullptr; }
  virtual const TMeshBuilder* AsMesh() const { return nullptr; }

 private:
  uint32_t AppData_ = 0;
};

}  // namespace nx
