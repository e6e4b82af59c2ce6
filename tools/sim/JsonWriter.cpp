#include "tools/sim/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace nx {

namespace {

// Length of the valid UTF-8 sequence starting at text[i], or 0 when it is not one.
size_t Utf8Length(std::string_view text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  size_t length = 0;
  uint32_t minimum = 0;
  uint32_t code = 0;
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, minimum = 0x80, code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, minimum = 0x800, code = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, minimum = 0x10000, code = lead & 0x07;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string JsonQuote(std::string_view text) {
  std::string out = "\"";
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
      ++i;
    } else if (c < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out += escape;
      ++i;
    } else {
      const size_t length = Utf8Length(text, i);
      if (length == 0) {
        out += "\xEF\xBF\xBD";
        ++i;
      } else {
        out.append(text.substr(i, length));
        i += length;
      }
    }
  }
  out += '"';
  return out;
}

void TJsonWriter::BeforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!hasMember_.empty()) {
    if (hasMember_.back()) text_ += ',';
    hasMember_.back() = true;
  }
}

TJsonWriter& TJsonWriter::BeginObject() {
  BeforeValue();
  text_ += '{';
  hasMember_.push_back(false);
  return *this;
}

TJsonWriter& TJsonWriter::EndObject() {
  text_ += '}';
  if (!hasMember_.empty()) hasMember_.pop_back();
  return *this;
}

TJsonWriter& TJsonWriter::BeginArray() {
  BeforeValue();
  text_ += '[';
  hasMember_.push_back(false);
  return *this;
}

TJsonWriter& TJsonWriter::EndArray() {
  text_ += ']';
  if (!hasMember_.empty()) hasMember_.pop_back();
  return *this;
}

TJsonWriter& TJsonWriter::Key(std::string_view name) {
  BeforeValue();
  text_ += JsonQuote(name);
  text_ += ':';
  afterKey_ = true;
  return *this;
}

TJsonWriter& TJsonWriter::Value(std::string_view text) {
  BeforeValue();
  text_ += JsonQuote(text);
  return *this;
}

TJsonWriter& TJsonWriter::Value(int64_t number) {
  BeforeValue();
  text_ += std::to_string(number);
  return *this;
}

TJsonWriter& TJsonWriter::Value(long double number) {
  BeforeValue();
  // A finite extended value beyond the double range also has no JSON form.
  const double narrow = static_cast<double>(number);
  if (!std::isfinite(narrow)) {
    text_ += "null";
    return *this;
  }
  // The shortest text that reads back as the same double: compact and exact enough.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, narrow);
  text_.append(buffer, result.ptr);
  return *this;
}

TJsonWriter& TJsonWriter::Value(bool flag) {
  BeforeValue();
  text_ += flag ? "true" : "false";
  return *this;
}

TJsonWriter& TJsonWriter::Null() {
  BeforeValue();
  text_ += "null";
  return *this;
}

}  // namespace nx
