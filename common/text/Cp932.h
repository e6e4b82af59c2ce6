#pragma once
// Decoding of Shift-JIS (code page 932) bytes from data files into UTF-8 for the
// screen. Bytes that do not decode become U+FFFD; plain ASCII passes unchanged.
#include <string>
#include <string_view>

namespace nx {

std::string Cp932ToUtf8(std::string_view bytes);
std::string Utf8ToCp932(std::string_view utf8);  // for tools that write data files

}  // namespace nx
