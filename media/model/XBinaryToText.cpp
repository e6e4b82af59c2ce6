#include "media/model/XBinaryToText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "common/numeric/LittleEndian.h"

namespace nx {

namespace {

struct TRefusal {
  const char* Why;
};

class TConverter {
 public:
  TConverter(std::string_view file, std::string& out) : File_(file), Out_(out) {}

  void Run() {
    if (File_.size() < 16 || File_.substr(0, 4) != "xof " || File_.substr(8, 4) != "bin ")
      throw TRefusal{"not a binary model"};
    const std::string_view floatBits = File_.substr(12, 4);
    if (floatBits != "0032" && floatBits != "0064") throw TRefusal{"unknown float size"};
    const bool doubles = floatBits == "0064";
    Out_ = "xof ";
    Out_.append(File_.substr(4, 4));
    Out_ += "txt 0032\n";
    At_ = 16;
    while (At_ < File_.size()) {
      if (Out_.size() > TXBinaryToText::kMaxTextBytes) throw TRefusal{"model too large"};
      const uint32_t token = Word16();
      switch (token) {
        case 1: {  // name
          const std::string_view name = Bytes(Word32());
          for (char c : name)
            if (c <= ' ' || c >= 0x7f || c == '{' || c == '}' || c == ';' || c == ',')
              throw TRefusal{"name a text model cannot hold"};
          if (name.empty()) throw TRefusal{"empty name"};
          Out_.append(name);
          Out_ += ' ';
          MatrixNext_ = MatrixNext_ || name == "FrameTransformMatrix";
          continue;  // a name may stand between the object's kind and its brace
        }
        case 2: {  // string, then the token that ends it
          const std::string_view text = Bytes(Word32());
          if (text.find('"') != std::string_view::npos || text.find('\0') != std::string_view::npos)
            throw TRefusal{"string a text model cannot hold"};
          Word16();
          Out_ += '"';
          Out_.append(text);
          Out_ += "\"; ";
          break;
        }
        case 3:  // one whole number
          Whole(Word32());
          break;
        case 5:  // a GUID
          Bytes(16);
          break;
        case 6: {  // list of whole numbers
          const uint32_t count = Word32();
          if (count > (File_.size() - At_) / 4) throw TRefusal{"list longer than the file"};
          for (uint32_t i = 0; i < count; ++i) Whole(Word32());
          break;
        }
        case 7: {  // list of reals
          const uint32_t count = Word32();
          const size_t size = doubles ? 8 : 4;
          if (count > (File_.size() - At_) / size) throw TRefusal{"list longer than the file"};
          for (uint32_t i = 0; i < count; ++i) {
            const std::string_view bytes = Bytes(size);
            double value;
            if (doubles) {
              std::memcpy(&value, bytes.data(), 8);
            } else {
              float f;
              std::memcpy(&f, bytes.data(), 4);
              value = f;
            }
            Real(static_cast<float>(value));
          }
          break;
        }
        case 10:
          Out_ += "{ ";
          if (MatrixNext_) MatrixReals_ = 16;
          break;
        case 11:
          Out_ += "} ";
          break;
        case 12:
          Out_ += "( ";
          break;
        case 13:
          Out_ += ") ";
          break;
        case 14:
          Out_ += "[ ";
          break;
        case 15:
          Out_ += "] ";
          break;
        case 16:
          Out_ += "< ";
          break;
        case 17:
          Out_ += "> ";
          break;
        case 18:
          Out_ += ". ";
          break;
        case 19:
          Out_ += ", ";
          break;
        case 20:
          Out_ += "; ";
          break;
        case 31:
          Out_ += "template ";
          break;
        default: {
          // The member types of template declarations.
          static const char* const kTypes[] = {"WORD",    "DWORD",   "FLOAT",  "DOUBLE", "CHAR",
                                               "UCHAR",   "SWORD",   "SDWORD", "void",   "string",
                                               "unicode", "cstring", "array",  "binary"};
          if (token < 40 || token > 53) throw TRefusal{"unknown token"};
          Out_ += kTypes[token - 40];
          Out_ += ' ';
          break;
        }
      }
      MatrixNext_ = false;
    }
  }

 private:
  std::string_view Bytes(size_t n) {
    if (n > File_.size() - At_) throw TRefusal{"token past the end of the file"};
    const std::string_view bytes = File_.substr(At_, n);
    At_ += n;
    return bytes;
  }
  uint32_t Word16() {
    const std::string_view b = Bytes(2);
    return le::Get16(b.data());
  }
  uint32_t Word32() {
    const std::string_view b = Bytes(4);
    return le::Get32(b.data());
  }

  void Whole(uint32_t value) {
    Out_ += std::to_string(value);
    Out_ += "; ";
  }

  void Real(float value) {
    if (!std::isfinite(value)) throw TRefusal{"real that is not finite"};
    if (std::fabs(value) < 1e-30f) value = 0;  // denormals and dust
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    Out_.append(text, end);
    Out_ += "; ";
    if (MatrixReals_ > 0 && --MatrixReals_ == 0) Out_ += "; ";
  }

  std::string_view File_;
  std::string& Out_;
  size_t At_ = 0;
  bool MatrixNext_ = false;  // the last token named a frame's matrix
  int MatrixReals_ = 0;      // reals of that matrix still to come
};

}  // namespace

bool TXBinaryToText::Convert(std::string_view file, std::string& text, std::string* reason) {
  try {
    TConverter(file, text).Run();
    return true;
  } catch (const TRefusal& refusal) {
    text.clear();
    text.shrink_to_fit();
    if (reason) *reason = refusal.Why;
    return false;
  }
}

}  // namespace nx
