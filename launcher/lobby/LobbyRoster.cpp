#include "launcher/lobby/LobbyRoster.h"

#include <algorithm>

namespace {
constexpr int32_t kIdStep = 1000;
}

bool TLobbyRoster::Contains(const std::string& name) const {
  return std::any_of(players_.begin(), players_.end(),
                     [&](const Player& p) { return p.name == name; });
}

bool TLobbyRoster::RegisterServer(const std::string& name, int32_t ship_index) {
  if (Contains(name)) return false;
  players_.push_back({name, kIdStep, ship_index});
  next_id_ = kIdStep;
  return true;
}

bool TLobbyRoster::RegisterClient(const std::string& name, int32_t ship_index) {
  if (Contains(name)) return false;
  next_id_ += kIdStep;
  players_.push_back({name, next_id_, ship_index});
  return true;
}

bool TLobbyRoster::Remove(const std::string& name) {
  auto it = std::find_if(players_.begin(), players_.end(),
                         [&](const Player& p) { return p.name == name; });
  if (it == players_.end()) return false;
  players_.erase(it);
  return true;
}
