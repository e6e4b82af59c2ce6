#include "media/sound/WaveCollection.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "common/files/FileLookup.h"
#include "media/sound/WaveFile.h"

namespace nx {

namespace {

// Value type bytes of the component stream.
enum : std::uint8_t {
  kNull = 0,
  kList = 1,
  kInt8 = 2,
  kInt16 = 3,
  kInt32 = 4,
  kExtended = 5,
  kString = 6,
  kIdent = 7,
  kFalse = 8,
  kTrue = 9,
  kBinary = 10,
  kLString = 12,
  kNil = 13,
  kCollection = 14,
  kSingle = 15,
  kInt64 = 19,
  kUtf8String = 20,
};

constexpr std::string_view kSignature = "TPF0";
constexpr std::string_view kClassName = "TWaveCollectionComponent";
// Nesting deeper than this is not a sound collection; the bound keeps a crafted
// stream from exhausting the stack.
constexpr int kMaxDepth = 16;

// A cursor over the stream that never reads past its end.
class TStreamReader {
 public:
  explicit TStreamReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t Offset() const { return pos_; }
  std::size_t Remaining() const { return bytes_.size() - pos_; }

  [[noreturn]] void Fail(const std::string& what) const {
    throw EWaveCollectionError("sound collection: " + what + " at offset " + std::to_string(pos_));
  }
  void Need(std::size_t n, const char* what) const {
    if (n > Remaining()) Fail(std::string("truncated ") + what);
  }
  std::uint8_t Byte(const char* what) {
    Need(1, what);
    return bytes_[pos_++];
  }
  std::uint8_t PeekByte(std::size_t ahead, const char* what) const {
    Need(ahead + 1, what);
    return bytes_[pos_ + ahead];
  }
  std::uint64_t Uint(std::size_t width, const char* what) {
    Need(width, what);
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < width; ++i) v |= std::uint64_t(bytes_[pos_ + i]) << (8 * i);
    pos_ += width;
    return v;
  }
  std::span<const std::uint8_t> Bytes(std::size_t n, const char* what) {
    Need(n, what);
    auto out = bytes_.subspan(pos_, n);
    pos_ += n;
    return out;
  }
  // A length byte followed by that many characters.
  std::string ShortString(const char* what) {
    std::size_t n = Byte(what);
    auto chars = Bytes(n, what);
    return std::string(chars.begin(), chars.end());
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

// Width in bytes of an integer value type, 0 when the type is not an integer.
std::size_t IntegerWidth(std::uint8_t type) {
  switch (type) {
    case kInt8:
      return 1;
    case kInt16:
      return 2;
    case kInt32:
      return 4;
    default:
      return 0;
  }
}

void SkipValue(TStreamReader& in, std::uint8_t type, int depth);

// Properties until the 0 byte that ends them, each skipped.
void SkipPropertyList(TStreamReader& in, int depth) {
  while (in.PeekByte(0, "property list") != 0) {
    in.ShortString("property name");
    SkipValue(in, in.Byte("value type"), depth);
  }
  in.Byte("property list end");
}

// Skips a value of a property the collection does not use.
void SkipValue(TStreamReader& in, std::uint8_t type, int depth) {
  if (depth > kMaxDepth) in.Fail("values nested too deeply");
  switch (type) {
    case kNull:
    case kNil:
    case kFalse:
    case kTrue:
      return;
    case kInt8:
    case kInt16:
    case kInt32:
      in.Bytes(IntegerWidth(type), "integer");
      return;
    case kSingle:
      in.Bytes(4, "single");
      return;
    case kInt64:
      in.Bytes(8, "int64");
      return;
    case kExtended:
      in.Bytes(10, "extended");
      return;
    case kString:
    case kIdent:
      in.ShortString("string");
      return;
    case kLString:
    case kUtf8String:
    case kBinary: {
      std::uint64_t n = in.Uint(4, "length");
      in.Bytes(std::size_t(n), "long value");
      return;
    }
    case kList:
      while (in.PeekByte(0, "list") != kNull) SkipValue(in, in.Byte("value type"), depth + 1);
      in.Byte("list end");
      return;
    case kCollection:
      while (in.PeekByte(0, "collection") != kNull) {
        std::uint8_t b = in.Byte("collection item");
        if (IntegerWidth(b))
          in.Bytes(IntegerWidth(b), "item index"), b = in.Byte("collection item");
        if (b != kList) in.Fail("bad collection item marker " + std::to_string(b));
        SkipPropertyList(in, depth + 1);
      }
      in.Byte("collection end");
      return;
    default:
      in.Fail("unknown value type " + std::to_string(type));
  }
}

// The properties of one item, up to and including their 0 end byte.
TWaveCollectionItem ReadItemProperties(TStreamReader& in) {
  TWaveCollectionItem item;
  while (in.PeekByte(0, "item") != 0) {
    std::string name = in.ShortString("property name");
    std::uint8_t type = in.Byte("value type");
    if (name == "Name") {
      if (type != kString) in.Fail("Name is not a string (type " + std::to_string(type) + ")");
      item.Name = in.ShortString("Name");
    } else if (name == "Looped") {
      if (type != kTrue && type != kFalse)
        in.Fail("Looped is not a boolean (type " + std::to_string(type) + ")");
      item.Looped = type == kTrue;
    } else if (name == "Wave.WAVE") {
      if (type != kBinary) in.Fail("Wave.WAVE is not binary (type " + std::to_string(type) + ")");
      std::uint64_t n = in.Uint(4, "wave length");
      if (n > in.Remaining())
        in.Fail("wave length " + std::to_string(n) + " exceeds the " +
                std::to_string(in.Remaining()) + " bytes left");
      auto wave = in.Bytes(std::size_t(n), "wave");
      if (n > 0) {
        try {
          ParseWave(wave);
        } catch (const EWaveCollectionError& e) {
          in.Fail(std::string("bad wave (") + e.what() + ")");
        }
      }
      item.Wave.assign(wave.begin(), wave.end());
    } else {
      SkipValue(in, type, 1);
    }
  }
  in.Byte("item end");
  return item;
}

// One item of the List collection. It is either a bare property list, or a list
// marker (optionally after an integer order index) and then the property list.
TWaveCollectionItem ReadItem(TStreamReader& in) {
  std::uint8_t first = in.PeekByte(0, "collection item");
  if (first == kList) {
    in.Byte("item marker");
    return ReadItemProperties(in);
  }
  if (std::size_t width = IntegerWidth(first);
      width && in.Remaining() > width + 1 && in.PeekByte(width + 1, "item") == kList) {
    in.Bytes(width + 1, "item index");
    in.Byte("item marker");
    return ReadItemProperties(in);
  }
  return ReadItemProperties(in);
}

// A name from the file as a message shows it: bytes other than printable ASCII as
// \xNN, so a broken file cannot write control characters to a terminal or a log.
std::string Shown(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out;
}

}  // namespace

std::vector<TWaveCollectionItem> ReadWaveCollection(std::span<const std::uint8_t> bytes) {
  TStreamReader in(bytes);
  auto sig = in.Bytes(std::min<std::size_t>(4, bytes.size()), "signature");
  if (std::string_view(reinterpret_cast<const char*>(sig.data()), sig.size()) != kSignature)
    throw EWaveCollectionError("sound collection: no \"TPF0\" signature");
  std::string class_name = in.ShortString("class name");
  if (class_name != kClassName)
    in.Fail("component is \"" + Shown(class_name) + "\", not " + std::string(kClassName));
  in.ShortString("component name");

  std::vector<TWaveCollectionItem> items;
  bool has_list = false;
  while (in.PeekByte(0, "component properties") != 0) {
    std::string name = in.ShortString("property name");
    std::uint8_t type = in.Byte("value type");
    if (name != "List") {
      SkipValue(in, type, 1);
      continue;
    }
    if (type != kCollection)
      in.Fail("List is not a collection (type " + std::to_string(type) + ")");
    if (has_list) in.Fail("List given twice");
    has_list = true;
    while (in.PeekByte(0, "collection") != 0) items.push_back(ReadItem(in));
    in.Byte("collection end");
  }
  in.Byte("component properties end");
  // Child components: a sound collection has none.
  if (in.Byte("child list end") != 0) in.Fail("unexpected child component");
  return items;
}

std::vector<TWaveCollectionItem> LoadWaveCollection(const std::filesystem::path& file) {
  std::string bytes;
  if (!ReadWholeFile(file, bytes))
    throw EWaveCollectionError("cannot read sound collection \"" + file.string() + "\"");
  try {
    return ReadWaveCollection(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  } catch (const EWaveCollectionError& e) {
    throw EWaveCollectionError(file.string() + ": " + e.what());
  }
}

namespace {

void PutShortString(std::vector<std::uint8_t>& out, std::string_view s) {
  if (s.size() > 255) throw EWaveCollectionError("sound collection: name over 255 bytes");
  out.push_back(std::uint8_t(s.size()));
  out.insert(out.end(), s.begin(), s.end());
}

}  // namespace

std::vector<std::uint8_t> WriteWaveCollection(std::span<const TWaveCollectionItem> items) {
  std::vector<std::uint8_t> out(kSignature.begin(), kSignature.end());
  PutShortString(out, kClassName);
  PutShortString(out, "");
  PutShortString(out, "List");
  out.push_back(kCollection);
  for (const TWaveCollectionItem& item : items) {
    if (!item.Name.empty()) {
      PutShortString(out, "Name");
      out.push_back(kString);
      PutShortString(out, item.Name);
    }
    if (item.Looped) {
      PutShortString(out, "Looped");
      out.push_back(kTrue);
    }
    if (item.Wave.size() > 0xFFFFFFFFu)
      throw EWaveCollectionError("sound collection: wave over 4 GiB");
    PutShortString(out, "Wave.WAVE");
    out.push_back(kBinary);
    std::uint32_t n = std::uint32_t(item.Wave.size());
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(n >> (8 * i)));
    out.insert(out.end(), item.Wave.begin(), item.Wave.end());
    out.push_back(0);  // item end
  }
  out.push_back(0);  // collection end
  out.push_back(0);  // component properties end
  out.push_back(0);  // child components end
  return out;
}

}  // namespace nx
