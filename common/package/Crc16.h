#pragma once
// CRC-16/ARC (polynomial 0x8005 reflected, initial value 0), the checksum that LHA
// archives keep for every member's data and for level-2 headers.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace nx {

// Continues a running CRC over more bytes; start with crc = 0.
uint16_t Crc16Arc(std::string_view bytes, uint16_t crc = 0);

}  // namespace nx
