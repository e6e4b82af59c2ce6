#include <gtest/gtest.h>

#include <cstdlib>

#include "media/session/Guid.h"
#include "media/session/SessionPorts.h"

namespace {

TEST(Guid, ParsesIntoTheInMemoryLayoutAndPrintsBack) {
  auto g = nx::ParseGuid("{36E95EE0-8577-11CF-960C-0080C7534E82}");
  ASSERT_TRUE(g);
  const nx::TGuid expected = {0xE0, 0x5E, 0xE9, 0x36, 0x77, 0x85, 0xCF, 0x11,
                              0x96, 0x0C, 0x00, 0x80, 0xC7, 0x53, 0x4E, 0x82};
  EXPECT_EQ(*g, expected);
  EXPECT_EQ(nx::GuidText(*g), "{36E95EE0-8577-11CF-960C-0080C7534E82}");
  // Lower case and no braces read the same.
  EXPECT_EQ(nx::ParseGuid("36e95ee0-8577-11cf-960c-0080c7534e82"), g);
}

TEST(Guid, RefusesMalformedText) {
  for (const char* bad :
       {"", "{}", "{36E95EE0-8577-11CF-960C-0080C7534E8}",
        "{36E95EE0-8577-11CF-960C-0080C7534E822}", "{36E95EE0x8577-11CF-960C-0080C7534E82}",
        "{36E95EG0-8577-11CF-960C-0080C7534E82}", "{36E95EE0-8577-11CF-960C-0080C7534E82"}) {
    EXPECT_FALSE(nx::ParseGuid(bad)) << bad;
  }
}

TEST(SessionPorts, EachApplicationHasItsPortAndItsOverride) {
  const nx::TGuid battle = nx::GuidOf(nx::kBattleAppId);
  const nx::TGuid lobby = nx::GuidOf(nx::kLobbyAppId);
  unsetenv("NAUTILEX_BATTLE_PORT");
  unsetenv("NAUTILEX_LOBBY_PORT");
  EXPECT_EQ(nx::DefaultSessionPort(battle), 27501);
  EXPECT_EQ(nx::DefaultSessionPort(lobby), 27500);
  EXPECT_EQ(nx::DefaultSessionPort(nx::GuidOf(nx::kTcpIpProviderId)), 0);

  setenv("NAUTILEX_BATTLE_PORT", "31000", 1);
  EXPECT_EQ(nx::DefaultSessionPort(battle), 31000);
  EXPECT_EQ(nx::DefaultSessionPort(lobby), 27500);
  for (const char* bad : {"0", "65536", "12ab", "-5", " "}) {
    setenv("NAUTILEX_BATTLE_PORT", bad, 1);
    EXPECT_EQ(nx::DefaultSessionPort(battle), 27501) << bad;
  }
  unsetenv("NAUTILEX_BATTLE_PORT");
}

}  // namespace
