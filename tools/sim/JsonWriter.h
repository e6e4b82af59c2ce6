#pragma once
// A small writer of compact JSON text, used by nautilex-sim for its trace lines and
// dumps: values are appended in order and commas are placed by the writer, so a
// caller only says where objects and arrays begin and end.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nx {

class TJsonWriter {
 public:
  TJsonWriter& BeginObject();
  TJsonWriter& EndObject();
  TJsonWriter& BeginArray();
  TJsonWriter& EndArray();
  // The name of the next member of the current object.
  TJsonWriter& Key(std::string_view name);

  TJsonWriter& Value(std::string_view text);
  TJsonWriter& Value(const char* text) { return Value(std::string_view(text)); }
  TJsonWriter& Value(int64_t number);
  TJsonWriter& Value(int number) { return Value(static_cast<int64_t>(number)); }
  // Non-finite reals have no JSON form and are written as null.
  TJsonWriter& Value(long double number);
  TJsonWriter& Value(double number) { return Value(static_cast<long double>(number)); }
  TJsonWriter& Value(bool flag);
  TJsonWriter& Null();

  // Shorthand for Key(name).Value(value).
  template <typename T>
  TJsonWriter& Field(std::string_view name, const T& value) {
    Key(name);
    return Value(value);
  }

  const std::string& Text() const { return text_; }

 private:
  void BeforeValue();
  std::string text_;
  // One entry per open object or array: whether it holds a member yet.
  std::vector<bool> hasMember_;
  bool afterKey_ = false;
};

// The JSON string literal of a text, quotes included. Bytes that do not form valid
// UTF-8 are replaced by U+FFFD so the output always parses.
std::string JsonQuote(std::string_view text);

}  // namespace nx
