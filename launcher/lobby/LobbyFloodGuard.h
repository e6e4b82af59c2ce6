#pragma once
// Keeps one peer from flooding the lobby. Every sender has a budget of messages that
// refills at a steady rate; what it sends beyond the budget is dropped unread. The
// first message dropped in a flood is to be told in the log, once: the next flood of
// the same sender is told again only after its budget has filled up in between.
#include <cstdint>
#include <map>

class TLobbyFloodGuard {
 public:
  static constexpr double kBurst = 20;     // messages at once
  static constexpr double kPerSecond = 5;  // messages a second, kept up

  enum class TVerdict { Take, Drop, DropAndTell };

  TVerdict Admit(uint32_t sender, uint64_t now_ms);
  void Forget(uint32_t sender) { budgets_.erase(sender); }

 private:
  struct TBudget {
    double left = kBurst;
    uint64_t at_ms = 0;
    bool told = false;
  };
  std::map<uint32_t, TBudget> budgets_;
};
