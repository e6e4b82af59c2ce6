#include "media/session/HostAddress.h"

namespace nx {

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() &&
         (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

}  // namespace

std::optional<THostAddress> ParseHostAddress(std::string_view text, uint16_t default_port) {
  text = Trim(text);
  THostAddress out;
  out.port = default_port;
  size_t colon = text.find(':');
  if (colon == std::string_view::npos) {
    out.host = std::string(text);
  } else {
    if (text.find(':', colon + 1) != std::string_view::npos) return std::nullopt;
    std::string_view port = text.substr(colon + 1);
    if (port.empty() || port.size() > 5) return std::nullopt;
    unsigned value = 0;
    for (char c : port) {
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value < 1 || value > 65535) return std::nullopt;
    out.port = static_cast<uint16_t>(value);
    out.host = std::string(Trim(text.substr(0, colon)));
  }
  if (out.host.empty()) out.host = "127.0.0.1";
  if (out.port == 0) return std::nullopt;
  return out;
}

}  // namespace nx
