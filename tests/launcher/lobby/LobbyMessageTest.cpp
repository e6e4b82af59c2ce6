#include <gtest/gtest.h>

#include "launcher/lobby/LobbyMessage.h"

namespace {

using Bytes = std::vector<uint8_t>;
constexpr int kShips = 10;

TEST(LobbyMessage, ChatLayoutIsKindLengthTextNulAndThreeSpareBytes) {
  EXPECT_EQ(lobby::EncodeChat("hi"), (Bytes{0, 0, 0, 0, 2, 0, 0, 0, 'h', 'i', 0, 0, 0, 0}));
  // An empty line is a 12-byte message of length 0.
  EXPECT_EQ(lobby::EncodeChat(""), (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  const Bytes wire = lobby::EncodeChat("Torpedo away");
  auto line = lobby::DecodeChat(wire.data(), wire.size());
  ASSERT_TRUE(line);
  EXPECT_EQ(line->text, "Torpedo away");
}

TEST(LobbyMessage, ChatLengthsOutsideTheMessageAreRefused) {
  Bytes wire = lobby::EncodeChat("abc");
  wire[4] = 200;  // claims 200 bytes of text in a 15-byte message
  EXPECT_FALSE(lobby::DecodeChat(wire.data(), wire.size()));
  wire[4] = 0xFF, wire[5] = 0xFF, wire[6] = 0xFF, wire[7] = 0xFF;  // -1: no text
  auto empty = lobby::DecodeChat(wire.data(), wire.size());
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->text, "");
  const Bytes header_only = {0, 0, 0, 0, 3, 0};
  EXPECT_FALSE(lobby::DecodeChat(header_only.data(), header_only.size()));
  // Text stops at an embedded NUL.
  Bytes nul = lobby::EncodeChat("ab");
  nul[8] = 0;
  EXPECT_EQ(lobby::DecodeChat(nul.data(), nul.size())->text, "");
}

TEST(LobbyMessage, BattleStartLayoutAndBounds) {
  const lobby::BattleStart start{3, {1000, 2}, {2000, 9}};
  const Bytes wire = lobby::EncodeBattleStart(start);
  EXPECT_EQ(wire,
            (Bytes{1, 0, 0, 0, 3, 0, 0, 0, 0xE8, 3, 0, 0, 2, 0, 0, 0, 0xD0, 7, 0, 0, 9, 0, 0, 0}));
  auto back = lobby::DecodeBattleStart(wire.data(), wire.size(), kShips);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->stage, 3);
  EXPECT_EQ(back->player2.net_id, 2000);
  EXPECT_EQ(back->player2.ship_index, 9);

  struct Case {
    lobby::BattleStart start;
    bool accepted;
  };
  const Case cases[] = {
      {{1, {1000, 0}, {2000, 0}}, true},   {{6, {1000, 0}, {2000, 0}}, true},
      {{0, {1000, 0}, {2000, 0}}, false},  {{7, {1000, 0}, {2000, 0}}, false},
      {{1, {1000, -1}, {2000, 0}}, false}, {{1, {1000, 0}, {2000, 10}}, false},
  };
  for (const auto& c : cases) {
    const Bytes bytes = lobby::EncodeBattleStart(c.start);
    EXPECT_EQ(lobby::DecodeBattleStart(bytes.data(), bytes.size(), kShips).has_value(), c.accepted)
        << c.start.stage << " " << c.start.player1.ship_index << " " << c.start.player2.ship_index;
  }
  EXPECT_FALSE(lobby::DecodeBattleStart(wire.data(), 23, kShips));  // short
}

TEST(LobbyMessage, ClosedAndPlayerInfoNeedTheirFullSize) {
  const Bytes closed = lobby::EncodeLobbyClosed();
  EXPECT_EQ(closed.size(), 24u);
  EXPECT_TRUE(lobby::IsLobbyClosed(closed.data(), closed.size()));
  EXPECT_FALSE(lobby::IsLobbyClosed(closed.data(), 4));
  const Bytes info = lobby::EncodePlayerInfo(4);
  EXPECT_EQ(info, (Bytes{3, 0, 0, 0, 4, 0, 0, 0}));
  EXPECT_EQ(lobby::DecodePlayerInfo(info.data(), info.size(), kShips)->ship_index, 4);
  EXPECT_FALSE(lobby::DecodePlayerInfo(info.data(), 7, kShips));
  const Bytes bad_ship = lobby::EncodePlayerInfo(kShips);
  EXPECT_FALSE(lobby::DecodePlayerInfo(bad_ship.data(), bad_ship.size(), kShips));
  EXPECT_FALSE(lobby::PeekKind(info.data(), 3));
  EXPECT_FALSE(lobby::DecodePlayerInfo(closed.data(), closed.size(), kShips));  // wrong kind
}

TEST(LobbyMessage, BattleKeyLayoutOfferAndKeyAndWhatIsRefused) {
  // A client's offer: no key.
  const Bytes offer = lobby::EncodeBattleKey({});
  EXPECT_EQ(offer, (Bytes{4, 0, 0, 0, 0, 0, 0, 0}));
  auto offered = lobby::DecodeBattleKey(offer.data(), offer.size());
  ASSERT_TRUE(offered);
  EXPECT_FALSE(offered->key);
  // The server's key: 32 bytes after the header.
  lobby::BattleKey key;
  key.key.emplace();
  for (size_t i = 0; i < key.key->size(); ++i) (*key.key)[i] = static_cast<uint8_t>(i * 7 + 1);
  const Bytes wire = lobby::EncodeBattleKey(key);
  ASSERT_EQ(wire.size(), 40u);
  EXPECT_EQ(Bytes(wire.begin(), wire.begin() + 9), (Bytes{4, 0, 0, 0, 32, 0, 0, 0, 1}));
  auto back = lobby::DecodeBattleKey(wire.data(), wire.size());
  ASSERT_TRUE(back && back->key);
  EXPECT_EQ(*back->key, *key.key);

  struct Case {
    Bytes bytes;
    const char* what;
  };
  Bytes shortKey = wire;
  shortKey[4] = 31;
  Bytes longKey = wire;
  longKey[4] = 33;
  longKey.push_back(0);
  Bytes negative = wire;
  negative[4] = negative[5] = negative[6] = negative[7] = 0xFF;
  const Case refused[] = {
      {Bytes(wire.begin(), wire.end() - 1), "a key cut short"},
      {shortKey, "a length of 31"},
      {longKey, "a length of 33"},
      {negative, "a length of -1"},
      {Bytes{4, 0, 0, 0, 0, 0, 0}, "a header cut short"},
      {lobby::EncodePlayerInfo(1), "another kind"},
  };
  for (const Case& c : refused)
    EXPECT_FALSE(lobby::DecodeBattleKey(c.bytes.data(), c.bytes.size())) << c.what;
}

}  // namespace
