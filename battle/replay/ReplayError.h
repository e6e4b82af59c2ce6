#pragma once
// A replay that cannot be read, written or used: what() names the file and what is
// wrong with it (the field, the tick and the byte offset where that helps).
#include <stdexcept>

namespace nx {

class EReplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace nx
