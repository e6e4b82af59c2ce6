#pragma once
// A session's join password, known to the host only as a key derived from it. The
// host challenges each joining player with its salt and a fresh nonce; the player
// derives the same key from the password it was given (Argon2id, deliberately slow)
// and answers with an HMAC-SHA256 of the nonce and its own hello under that key.
// Neither the password nor the key ever travels, and an answer is good for one
// connection only.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "media/session/SessionWire.h"

namespace nx {

inline constexpr size_t kJoinKeySize = 32;

using TJoinSalt = std::array<uint8_t, kJoinSaltSize>;
using TJoinNonce = std::array<uint8_t, kJoinNonceSize>;

struct TJoinKey {
  TJoinSalt salt{};
  std::array<uint8_t, kJoinKeySize> key{};
};

// The key of a new password, under a fresh random salt. Raises std::runtime_error
// when the crypto library cannot start or the derivation finds no memory.
TJoinKey NewJoinKey(std::string_view password);
// The key of a password under the salt a host's challenge carries.
TJoinKey DeriveJoinKey(std::string_view password, const TJoinSalt& salt);
TJoinNonce NewJoinNonce();
// The answer to a challenge: binds the nonce and the hello bytes it answers for.
TJoinProof JoinProof(const TJoinKey& key, const TJoinNonce& nonce, const uint8_t* hello,
                     size_t size);
// Checks an answer in constant time.
bool CheckJoinProof(const TJoinKey& key, const TJoinNonce& nonce, const uint8_t* hello, size_t size,
                    const TJoinProof& proof);
// Overwrites a secret so it does not linger in memory.
void WipeSecret(void* data, size_t size);

}  // namespace nx
