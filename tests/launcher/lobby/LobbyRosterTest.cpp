#include <gtest/gtest.h>

#include "launcher/lobby/LobbyRoster.h"

namespace {

TEST(LobbyRoster, ServerIsPlayerOneAndClientsGetTheNextThousand) {
  TLobbyRoster roster;
  EXPECT_TRUE(roster.RegisterServer("Kai", 3));
  EXPECT_FALSE(roster.CanStart());
  EXPECT_TRUE(roster.RegisterClient("Mio", 5));
  EXPECT_TRUE(roster.CanStart());
  ASSERT_EQ(roster.Players().size(), 2u);
  EXPECT_EQ(roster.Players()[0].net_id, 1000);
  EXPECT_EQ(roster.Players()[0].ship_index, 3);
  EXPECT_EQ(roster.Players()[1].net_id, 2000);
  EXPECT_EQ(roster.Players()[1].ship_index, 5);
}

TEST(LobbyRoster, SameNameTwiceIsNotRegisteredAgain) {
  TLobbyRoster roster;
  roster.RegisterServer("Kai", 0);
  EXPECT_FALSE(roster.RegisterClient("Kai", 1));
  EXPECT_FALSE(roster.CanStart());
  EXPECT_EQ(roster.NextId(), 1000);
}

TEST(LobbyRoster, ClientWhoLeavesAndRejoinsGetsTheNextIdentity) {
  TLobbyRoster roster;
  roster.RegisterServer("Kai", 0);
  roster.RegisterClient("Mio", 1);
  EXPECT_TRUE(roster.Remove("Mio"));
  EXPECT_FALSE(roster.CanStart());
  EXPECT_FALSE(roster.Remove("Mio"));
  EXPECT_TRUE(roster.RegisterClient("Mio", 2));
  EXPECT_TRUE(roster.CanStart());
  EXPECT_EQ(roster.Players()[1].net_id, 3000);
  EXPECT_EQ(roster.Players()[1].ship_index, 2);
  // A third player makes three entries: the start button goes off again.
  roster.RegisterClient("Ren", 0);
  EXPECT_FALSE(roster.CanStart());
}

}  // namespace
