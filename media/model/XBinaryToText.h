#pragma once
// Turns a binary ".x" model into the same model in the text form, so that a binary
// model reaches the importer only as text that passed our own check (TXTextCheck):
// the importer reads binary tokens without bounds on their counts and leaks what it
// had built when it gives up half-way. Each token becomes its text counterpart: a
// name a word, a string a quoted string with its semicolon, every whole number and
// real of a list one number with its separator; the semicolon the text form wants
// after a frame's matrix is added. GUIDs (only in template declarations) are left
// out. Tokens running past the end of the file, unknown tokens, names with bytes a
// text name cannot hold and reals that are not finite refuse the file.
#include <cstddef>
#include <string>
#include <string_view>

namespace nx {

class TXBinaryToText {
 public:
  // Text beyond this size is refused (a binary real of 4 bytes can become 16).
  static constexpr size_t kMaxTextBytes = 128u << 20;

  // True when file (the whole ".x" file, header included) is a well-formed binary
  // model; text then holds it in the text form. When false, reason says why and
  // text is left empty.
  static bool Convert(std::string_view file, std::string& text, std::string* reason = nullptr);
};

}  // namespace nx
