#pragma once
// The "-lh5-" compressor of LHA members: LZSS over an 8 KiB window (matches of 3 to
// 256 bytes) with the matches and literals coded by static Huffman tables sent at
// the head of every block of up to 65535 codes.
#include <string>
#include <string_view>

namespace nx {

// Compresses data into an lh5 stream that any LHA reader decodes back to data.
std::string Lh5Encode(std::string_view data);

}  // namespace nx
