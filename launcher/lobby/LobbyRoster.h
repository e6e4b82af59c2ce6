#pragma once
// The server's list of lobby players in order of registration, each with its network
// identity and ship. The server itself comes first with identity 1000; every client
// gets the next thousand (2000, 3000, ...), even one that rejoins under its old name.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TLobbyRoster {
 public:
  struct Player {
    std::string name;
    int32_t net_id = 0;
    int32_t ship_index = 0;
  };

  // Registers the server itself (no player info). False when the name is taken.
  bool RegisterServer(const std::string& name, int32_t ship_index);
  // Registers a client from its player info. False when the name is taken.
  bool RegisterClient(const std::string& name, int32_t ship_index);
  // Removes a player who left; false when the name was not registered.
  bool Remove(const std::string& name);

  bool Contains(const std::string& name) const;
  // The battle can start exactly when two players are registered.
  bool CanStart() const { return players_.size() == 2; }
  const std::vector<Player>& Players() const { return players_; }
  int32_t NextId() const { return next_id_; }

 private:
  std::vector<Player> players_;
  int32_t next_id_ = 0;
};
