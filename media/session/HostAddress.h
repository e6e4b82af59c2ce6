#pragma once
// A host address as players type it: a name or dotted IPv4 address, optionally
// followed by ":port". Surrounding blanks are ignored; an empty name means this
// machine.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nx {

struct THostAddress {
  std::string host;
  uint16_t port = 0;
};

// No value when the port part is not a number 1-65535 or the text holds more
// than one ':' (IPv6 is not offered by the transport).
std::optional<THostAddress> ParseHostAddress(std::string_view text, uint16_t default_port);

}  // namespace nx
