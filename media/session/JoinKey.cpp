#include "media/session/JoinKey.h"

#include <sodium.h>

#include <stdexcept>

namespace nx {

namespace {

constexpr std::string_view kProofDomain = "NautilexJoin1";

void EnsureSodium() {
  static const bool ok = sodium_init() >= 0;
  if (!ok) throw std::runtime_error("The crypto library could not be started");
}

void Mac(const TJoinKey& key, const TJoinNonce& nonce, const uint8_t* hello, size_t size,
         uint8_t* out) {
  crypto_auth_hmacsha256_state state;
  crypto_auth_hmacsha256_init(&state, key.key.data(), key.key.size());
  crypto_auth_hmacsha256_update(&state, reinterpret_cast<const uint8_t*>(kProofDomain.data()),
                                kProofDomain.size());
  crypto_auth_hmacsha256_update(&state, nonce.data(), nonce.size());
  crypto_auth_hmacsha256_update(&state, hello, size);
  crypto_auth_hmacsha256_final(&state, out);
  sodium_memzero(&state, sizeof state);
}

}  // namespace

static_assert(kJoinSaltSize == crypto_pwhash_SALTBYTES);
static_assert(kJoinProofSize == crypto_auth_hmacsha256_BYTES);
static_assert(kJoinKeySize == crypto_auth_hmacsha256_KEYBYTES);

TJoinKey NewJoinKey(std::string_view password) {
  EnsureSodium();
  TJoinSalt salt;
  randombytes_buf(salt.data(), salt.size());
  return DeriveJoinKey(password, salt);
}

TJoinKey DeriveJoinKey(std::string_view password, const TJoinSalt& salt) {
  EnsureSodium();
  TJoinKey out;
  out.salt = salt;
  if (crypto_pwhash(out.key.data(), out.key.size(), password.data(), password.size(), salt.data(),
                    crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                    crypto_pwhash_ALG_ARGON2ID13) != 0)
    throw std::runtime_error("Not enough memory to check the session password");
  return out;
}

TJoinNonce NewJoinNonce() {
  EnsureSodium();
  TJoinNonce nonce;
  randombytes_buf(nonce.data(), nonce.size());
  return nonce;
}

TJoinProof JoinProof(const TJoinKey& key, const TJoinNonce& nonce, const uint8_t* hello,
                     size_t size) {
  EnsureSodium();
  TJoinProof proof;
  Mac(key, nonce, hello, size, proof.data());
  return proof;
}

bool CheckJoinProof(const TJoinKey& key, const TJoinNonce& nonce, const uint8_t* hello, size_t size,
                    const TJoinProof& proof) {
  const TJoinProof expected = JoinProof(key, nonce, hello, size);
  return sodium_memcmp(expected.data(), proof.data(), proof.size()) == 0;
}

void WipeSecret(void* data, size_t size) {
  if (data && size) sodium_memzero(data, size);
}

}  // namespace nx
