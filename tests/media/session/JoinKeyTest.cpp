#include <gtest/gtest.h>

#include <string>

#include "media/session/JoinKey.h"

namespace {

const uint8_t kHello[] = {1, 2, 1, 0, 0, 0};

TEST(JoinKey, TheSamePasswordAndSaltGiveTheSameKeyAndAnythingElseAnother) {
  const nx::TJoinKey key = nx::NewJoinKey("kelp forest");
  EXPECT_EQ(nx::DeriveJoinKey("kelp forest", key.salt).key, key.key);
  EXPECT_NE(nx::DeriveJoinKey("kelp forest!", key.salt).key, key.key);
  const nx::TJoinKey other = nx::NewJoinKey("kelp forest");
  EXPECT_NE(other.salt, key.salt);  // every host its own salt
  EXPECT_NE(other.key, key.key);
  const std::string text = "kelp forest";
  const std::string kept(reinterpret_cast<const char*>(key.key.data()), key.key.size());
  EXPECT_EQ(kept.find(text), std::string::npos);
}

TEST(JoinKey, AProofHoldsOnlyForItsKeyNonceAndHello) {
  const nx::TJoinKey key = nx::NewJoinKey("reef");
  const nx::TJoinNonce nonce = nx::NewJoinNonce();
  const nx::TJoinProof proof = nx::JoinProof(key, nonce, kHello, sizeof kHello);
  EXPECT_TRUE(nx::CheckJoinProof(key, nonce, kHello, sizeof kHello, proof));

  const nx::TJoinKey wrong = nx::DeriveJoinKey("Reef", key.salt);
  EXPECT_FALSE(nx::CheckJoinProof(wrong, nonce, kHello, sizeof kHello, proof));
  EXPECT_FALSE(nx::CheckJoinProof(key, nx::NewJoinNonce(), kHello, sizeof kHello, proof));
  uint8_t other_hello[sizeof kHello];
  std::copy(std::begin(kHello), std::end(kHello), other_hello);
  other_hello[5] = 1;  // another player's hello
  EXPECT_FALSE(nx::CheckJoinProof(key, nonce, other_hello, sizeof other_hello, proof));
  nx::TJoinProof bent = proof;
  bent[31] ^= 1;
  EXPECT_FALSE(nx::CheckJoinProof(key, nonce, kHello, sizeof kHello, bent));
}

}  // namespace
