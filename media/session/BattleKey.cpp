#include "media/session/BattleKey.h"

#include <sodium.h>

#include <cstdlib>
#include <stdexcept>

namespace nx {

TBattleKeyBytes NewBattleKey() {
  if (sodium_init() < 0) throw std::runtime_error("The crypto library could not be started");
  TBattleKeyBytes key;
  randombytes_buf(key.data(), key.size());
  return key;
}

std::string BattleKeyText(const TBattleKeyBytes& key) {
  constexpr const char* kDigits = "0123456789abcdef";
  std::string text;
  text.reserve(2 * key.size());
  for (uint8_t byte : key) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text;
}

std::optional<TBattleKeyBytes> BattleKeyOfText(std::string_view text) {
  if (text.size() != 2 * kBattleKeyBytes) return std::nullopt;
  const auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  TBattleKeyBytes key;
  for (size_t i = 0; i < key.size(); ++i) {
    const int high = digit(text[2 * i]), low = digit(text[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    key[i] = static_cast<uint8_t>(high << 4 | low);
  }
  return key;
}

std::optional<std::string> BattleKeyFromEnvironment() {
  const char* value = std::getenv(kBattleKeyVariable);
  if (!value) return std::nullopt;
  const std::optional<TBattleKeyBytes> key = BattleKeyOfText(value);
  if (!key) return std::nullopt;
  return BattleKeyText(*key);
}

}  // namespace nx
