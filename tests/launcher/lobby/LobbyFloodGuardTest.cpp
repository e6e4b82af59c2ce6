#include <gtest/gtest.h>

#include "launcher/lobby/LobbyFloodGuard.h"

namespace {

using TVerdict = TLobbyFloodGuard::TVerdict;

// Counts the verdicts of `count` messages from one sender at one moment.
struct TTally {
  int take = 0, drop = 0, tell = 0;
};
TTally Send(TLobbyFloodGuard& guard, uint32_t sender, uint64_t at_ms, int count) {
  TTally t;
  for (int i = 0; i < count; ++i) {
    switch (guard.Admit(sender, at_ms)) {
      case TVerdict::Take:
        ++t.take;
        break;
      case TVerdict::Drop:
        ++t.drop;
        break;
      case TVerdict::DropAndTell:
        ++t.tell;
        break;
    }
  }
  return t;
}

TEST(LobbyFloodGuard, ABurstIsTakenTheExcessDroppedAndToldOnce) {
  TLobbyFloodGuard guard;
  const TTally t = Send(guard, 2, 1000, 100);
  EXPECT_EQ(t.take, static_cast<int>(TLobbyFloodGuard::kBurst));
  EXPECT_EQ(t.tell, 1);
  EXPECT_EQ(t.drop, 100 - t.take - 1);
  // Another sender has its own share.
  EXPECT_EQ(Send(guard, 3, 1000, 5).take, 5);
}

TEST(LobbyFloodGuard, TheShareRefillsAtItsRateAndANewFloodIsToldAgainOnlyAfterQuiet) {
  TLobbyFloodGuard guard;
  Send(guard, 2, 0, 100);
  // One second later: a second's worth again, and the flood goes on untold.
  TTally t = Send(guard, 2, 1000, 10);
  EXPECT_EQ(t.take, static_cast<int>(TLobbyFloodGuard::kPerSecond));
  EXPECT_EQ(t.tell, 0);
  // A quiet spell long enough to fill the share: a later flood is told once more.
  const auto refill_ms =
      static_cast<uint64_t>(TLobbyFloodGuard::kBurst / TLobbyFloodGuard::kPerSecond * 1000) + 1000;
  t = Send(guard, 2, 1000 + refill_ms, 100);
  EXPECT_EQ(t.take, static_cast<int>(TLobbyFloodGuard::kBurst));
  EXPECT_EQ(t.tell, 1);
  // A sender that left and comes back starts afresh.
  guard.Forget(2);
  EXPECT_EQ(Send(guard, 2, 1000 + refill_ms, 1).take, 1);
}

TEST(LobbyFloodGuard, AnHonestPaceIsNeverCut) {
  TLobbyFloodGuard guard;
  int taken = 0;
  for (uint64_t ms = 0; ms < 60000; ms += 250) taken += Send(guard, 2, ms, 1).take;  // 4 a second
  EXPECT_EQ(taken, 240);
}

}  // namespace
