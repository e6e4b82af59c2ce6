// Every boat's computer opponent is a TBattleAI (it acts only while the boat has a
// computer level).
#include "battle/boats/OpponentFactory.h"

#include "battle/sensing/BattleAI.h"

std::unique_ptr<IBattleOpponent> NewBattleOpponent() { return std::make_unique<TBattleAI>(); }
