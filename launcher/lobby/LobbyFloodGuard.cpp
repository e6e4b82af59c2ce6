#include "launcher/lobby/LobbyFloodGuard.h"

#include <algorithm>

TLobbyFloodGuard::TVerdict TLobbyFloodGuard::Admit(uint32_t sender, uint64_t now_ms) {
  auto [it, fresh] = budgets_.try_emplace(sender);
  TBudget& budget = it->second;
  if (fresh) budget.at_ms = now_ms;
  const double elapsed_s = static_cast<double>(now_ms - std::min(now_ms, budget.at_ms)) / 1000.0;
  budget.at_ms = now_ms;
  budget.left = std::min(kBurst, budget.left + elapsed_s * kPerSecond);
  if (budget.left >= kBurst) budget.told = false;  // quiet long enough: a new flood is told
  if (budget.left >= 1) {
    budget.left -= 1;
    return TVerdict::Take;
  }
  if (budget.told) return TVerdict::Drop;
  budget.told = true;
  return TVerdict::DropAndTell;
}
