#pragma once
// Makes the computer opponent every boat owns (it acts only while the boat has a
// computer level).
#include <memory>

#include "battle/world/WorldHooks.h"

std::unique_ptr<IBattleOpponent> NewBattleOpponent();
