#pragma once
// A checksum of the world's state, taken once a second of battle: the battle feeds
// every object in world-list order, each as its identity and then its fields as
// exact bytes (a long double as its 10-byte extended form, so two runs agree only
// when every bit agrees), and Finish gives the 64-bit value the replay keeps. A
// re-simulation that feeds the same fields in the same order gets the same value
// exactly when its world is the same.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace nx {

// The fields every moving object has; a kind with more feeds them after Add.
struct TObjectState {
  int32_t NetId = 0;
  int32_t Kind = 0;                    // what the object is (boat, weapon kind, explosion)
  long double X = 0, Z = 0, Y = 0;     // metres
  long double Heading = 0, Pitch = 0;  // degrees
  long double Speed = 0;               // m/s
  long double Hull = 0;
  long double Fuel = 0;
};

class TWorldChecksum {
 public:
  TWorldChecksum() { bytes_.reserve(4096); }

  // Starts an object: its identity separates its fields from the next object's.
  void Object(int32_t netId, int32_t kind);
  void Int(int64_t value);
  void Real(long double value);
  void Add(const TObjectState& object);

  // The checksum of everything fed since the last Finish; starts afresh.
  uint64_t Finish();

  size_t BytesFed() const { return bytes_.size(); }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace nx
