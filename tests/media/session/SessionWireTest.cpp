#include <gtest/gtest.h>

#include <functional>

#include "media/session/SessionWire.h"

namespace {

using nx::TBytes;

// Every frame must decode whole and refuse every truncation and any extra byte.
void ExpectStrict(const TBytes& frame, const std::function<bool(const uint8_t*, size_t)>& decodes) {
  EXPECT_TRUE(decodes(frame.data(), frame.size()));
  for (size_t n = 0; n < frame.size(); ++n)
    EXPECT_FALSE(decodes(frame.data(), n)) << "prefix " << n;
  TBytes longer = frame;
  longer.push_back(0);
  EXPECT_FALSE(decodes(longer.data(), longer.size()));
}

TEST(SessionWire, HandshakeFramesRoundTripAndRefuseTruncation) {
  nx::THelloFrame hello;
  hello.request = nx::THelloRequest::Join;
  hello.app_id[0] = 0xAB;
  hello.app_id[15] = 0xCD;
  hello.session = "NautilexBattle";
  hello.player = "P2";
  TBytes h = nx::EncodeHello(hello);
  ASSERT_EQ(h.size(), 1u + 1 + 4 + 16 + 1 + 14 + 1 + 2);
  auto back = nx::DecodeHello(h.data(), h.size());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->request, nx::THelloRequest::Join);
  EXPECT_EQ(back->app_id, hello.app_id);
  EXPECT_EQ(back->session, "NautilexBattle");
  EXPECT_EQ(back->player, "P2");
  ExpectStrict(h, [](const uint8_t* d, size_t n) { return nx::DecodeHello(d, n).has_value(); });

  nx::TWelcomeFrame w{7, {{1, "P1"}, {7, "P2"}}};
  TBytes wb = nx::EncodeWelcome(w);
  auto wback = nx::DecodeWelcome(wb.data(), wb.size());
  ASSERT_TRUE(wback);
  EXPECT_EQ(wback->your_id, 7u);
  ASSERT_EQ(wback->players.size(), 2u);
  EXPECT_EQ(wback->players[1].name, "P2");
  ExpectStrict(wb, [](const uint8_t* d, size_t n) { return nx::DecodeWelcome(d, n).has_value(); });

  TBytes s = nx::EncodeSessions({{"NautilexChat", 1, 2}});
  ExpectStrict(s, [](const uint8_t* d, size_t n) { return nx::DecodeSessions(d, n).has_value(); });
  TBytes a = nx::EncodeAdd({3, "Bob"});
  ExpectStrict(a, [](const uint8_t* d, size_t n) { return nx::DecodeAdd(d, n).has_value(); });
  TBytes del = nx::EncodeDelete(3);
  ExpectStrict(del, [](const uint8_t* d, size_t n) { return nx::DecodeDelete(d, n).has_value(); });
}

TEST(SessionWire, PasswordAndRedirectFramesRoundTripAndRefuseTruncation) {
  nx::TChallengeFrame c;
  c.salt[0] = 1;
  c.nonce[31] = 2;
  TBytes cb = nx::EncodeChallenge(c);
  ASSERT_EQ(cb.size(), 1 + nx::kJoinSaltSize + nx::kJoinNonceSize);
  auto cback = nx::DecodeChallenge(cb.data(), cb.size());
  ASSERT_TRUE(cback);
  EXPECT_EQ(cback->salt, c.salt);
  EXPECT_EQ(cback->nonce, c.nonce);
  ExpectStrict(cb,
               [](const uint8_t* d, size_t n) { return nx::DecodeChallenge(d, n).has_value(); });

  nx::TJoinProof proof{};
  proof[0] = 9;
  TBytes ab = nx::EncodeAnswer(proof);
  EXPECT_EQ(nx::DecodeAnswer(ab.data(), ab.size()), proof);
  ExpectStrict(ab, [](const uint8_t* d, size_t n) { return nx::DecodeAnswer(d, n).has_value(); });

  TBytes eb = nx::EncodeElsewhere(27501);
  EXPECT_EQ(nx::DecodeElsewhere(eb.data(), eb.size()), 27501);
  ExpectStrict(eb,
               [](const uint8_t* d, size_t n) { return nx::DecodeElsewhere(d, n).has_value(); });
  TBytes nowhere = nx::EncodeElsewhere(0);
  EXPECT_FALSE(nx::DecodeElsewhere(nowhere.data(), nowhere.size()));

  TBytes wrong = nx::EncodeRefuse(nx::TRefuseReason::WrongPassword);
  EXPECT_EQ(nx::DecodeRefuse(wrong.data(), wrong.size()), nx::TRefuseReason::WrongPassword);
  const uint8_t newer[] = {4, 200};  // a reason this side does not know
  EXPECT_EQ(nx::DecodeRefuse(newer, sizeof newer), nx::TRefuseReason::BadRequest);
}

TEST(SessionWire, HelloWithAnUnknownRequestOrAnotherTypeIsRefused) {
  nx::THelloFrame hello;
  TBytes h = nx::EncodeHello(hello);
  h[1] = 9;
  EXPECT_FALSE(nx::DecodeHello(h.data(), h.size()));
  TBytes del = nx::EncodeDelete(1);
  EXPECT_FALSE(nx::DecodeHello(del.data(), del.size()));
  const uint8_t unknown_type[] = {42, 0, 0};
  EXPECT_FALSE(nx::FrameTypeOf(unknown_type, sizeof unknown_type));
}

TEST(SessionWire, MessageCarriesItsBytesAndEndpoints) {
  const uint8_t payload[] = {1, 0, 0, 0, 0xE8, 0x03, 0, 0};
  TBytes m = nx::EncodeMessage(2, 0, payload, sizeof payload);
  ASSERT_EQ(m.size(), nx::kMessageHeaderSize + sizeof payload);
  auto back = nx::DecodeMessage(m.data(), m.size());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->from, 2u);
  EXPECT_EQ(back->to, 0u);
  ASSERT_EQ(back->size, sizeof payload);
  EXPECT_EQ(0, memcmp(back->data, payload, sizeof payload));
  EXPECT_FALSE(nx::DecodeMessage(m.data(), nx::kMessageHeaderSize - 1));
}

}  // namespace
