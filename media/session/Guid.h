#pragma once
// A 16-byte identifier (application and service-provider identifiers) written as
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" and held in the usual in-memory layout:
// the first three groups little-endian, the last eight bytes as written.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nx {

using TGuid = std::array<uint8_t, 16>;

// The braces are optional; anything else malformed gives no value.
std::optional<TGuid> ParseGuid(std::string_view text);
// Like ParseGuid for identifiers fixed in the program; a malformed one is a bug.
TGuid GuidOf(std::string_view text);
std::string GuidText(const TGuid& guid);  // upper-case, with braces

}  // namespace nx
