// Placeholder until the computer opponent lands: a boat's opponent does nothing.
// (battle/sensing's TBattleAI replaces this file's body.)
#include "battle/boats/OpponentFactory.h"

namespace {
// Keeps the level it is given, so a computer-commanded boat still reports it.
class TIdleOpponent : public IBattleOpponent {
 public:
  uint8_t GetLevel() const override { return level_; }
  void SetLevel(uint8_t level) override { level_ = level; }

 private:
  uint8_t level_ = 0;
};
}  // namespace

std::unique_ptr<IBattleOpponent> NewBattleOpponent() { return std::make_unique<TIdleOpponent>(); }
