#include "media/model/XTextCheck.h"

#include <set>
#include <vector>

namespace nx {

namespace {

// Thrown inside the pass: the file is refused for the reason given.
struct TRefusal {
  std::string Why;
};

[[noreturn]] void Refuse(std::string why) { throw TRefusal{std::move(why)}; }

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool IsDelimiter(char c) { return c == '{' || c == '}' || c == ';' || c == ','; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Bytes a name or number may hold: printable ASCII but the delimiters. Bytes outside
// ASCII are refused there, since whether the importer takes them for blanks
// depends on the process's locale.
bool IsWordByte(char c) { return c > ' ' && c < 0x7f && !IsDelimiter(c); }

struct TToken {
  enum EKind { End, Word, Open, Close, Semicolon, Comma } Kind = End;
  size_t Begin = 0, End_ = 0;  // byte range in the file
  std::string_view Text;
};

// The walk over one file. Tokens are split as the importer splits them: at blanks
// and at the four delimiters; "//" and "#" open a comment only where a token could
// start; a quoted string is read only where a texture file name stands.
class TWalk {
 public:
  TWalk(std::string_view file, std::string& out) : File_(file), Out_(out) {}

  void Run() {
    if (File_.size() < 16 || File_.substr(0, 4) != "xof " || File_.substr(8, 4) != "txt ")
      Refuse("not a text model");
    const std::string_view floatBits = File_.substr(12, 4);
    if (floatBits != "0032" && floatBits != "0064") Refuse("unknown float size");
    if (File_.find('\0') != std::string_view::npos) Refuse("NUL byte");
    // The rest of the header line is not read.
    At_ = 16;
    while (At_ < File_.size() && File_[At_] != '\n' && File_[At_] != '\r') ++At_;
    if (At_ < File_.size()) ++At_;

    for (TToken t = Next(); t.Kind != TToken::End; t = Next()) {
      if (t.Kind == TToken::Word && t.Text == "Frame") {
        Frame(1);
        ++TopFrames_;
      } else if (t.Kind == TToken::Word && t.Text == "Mesh") {
        Mesh();
        ++LooseMeshes_;
      } else if (t.Kind == TToken::Word && t.Text == "Material") {
        GlobalMaterials_.insert(std::string(Material()));
      } else if (t.Kind == TToken::Close) {
        Refuse("unmatched closing brace");
      } else {
        Skip(t);  // templates, animations and anything else we do not use
      }
    }
    for (const std::string& name : References_)
      if (!GlobalMaterials_.count(name))
        Refuse("reference to an unknown material \"" + name + "\"");
    if (!AnyFace_) Refuse("no mesh with faces");
    // The importer hangs meshes outside any frame on the first frame, losing (and
    // leaking) that frame's own meshes.
    if (LooseMeshes_ > 0 && TopFrames_ > 0) Refuse("meshes both inside and outside frames");
  }

 private:
  // --- tokens -------------------------------------------------------------------
  void SkipBlanks() {
    while (At_ < File_.size()) {
      const char c = File_[At_];
      if (IsSpace(c)) {
        ++At_;
      } else if (c == '#' || (c == '/' && At_ + 1 < File_.size() && File_[At_ + 1] == '/')) {
        while (At_ < File_.size() && File_[At_] != '\n' && File_[At_] != '\r') ++At_;
        if (At_ < File_.size()) ++At_;
      } else {
        break;
      }
    }
  }

  TToken Next() {
    SkipBlanks();
    TToken t;
    t.Begin = At_;
    if (At_ >= File_.size()) {
      t.End_ = At_;
      return t;
    }
    switch (File_[At_]) {
      case '{':
        t.Kind = TToken::Open;
        break;
      case '}':
        t.Kind = TToken::Close;
        break;
      case ';':
        t.Kind = TToken::Semicolon;
        break;
      case ',':
        t.Kind = TToken::Comma;
        break;
      default: {
        while (At_ < File_.size() && IsWordByte(File_[At_])) ++At_;
        if (At_ == t.Begin ||
            (At_ < File_.size() && !IsSpace(File_[At_]) && !IsDelimiter(File_[At_])))
          Refuse("unexpected byte at offset " + std::to_string(At_));
        t.Kind = TToken::Word;
        t.End_ = At_;
        t.Text = File_.substr(t.Begin, At_ - t.Begin);
        return t;
      }
    }
    t.End_ = ++At_;
    t.Text = File_.substr(t.Begin, 1);
    return t;
  }

  TToken Peek() {
    const size_t at = At_;
    TToken t = Next();
    At_ = at;
    return t;
  }

  void Expect(TToken::EKind kind, const char* what) {
    if (Next().Kind != kind) Refuse(std::string("expected ") + what);
  }

  // A number is followed by a comma or a semicolon.
  void Separator() {
    const TToken t = Next();
    if (t.Kind != TToken::Comma && t.Kind != TToken::Semicolon) Refuse("number without separator");
  }
  // Between list items a separator may stand, or not.
  void OptionalSeparator() {
    const TToken t = Peek();
    if (t.Kind == TToken::Comma || t.Kind == TToken::Semicolon) Next();
  }

  // A count or an index: digits only (no sign), at most limit.
  size_t Whole(size_t limit, const char* what) {
    const TToken t = Next();
    if (t.Kind != TToken::Word) Refuse(std::string("expected ") + what);
    size_t value = 0;
    for (char c : t.Text) {
      if (!IsDigit(c)) Refuse(std::string(what) + " is not a whole number");
      value = value * 10 + static_cast<size_t>(c - '0');
      if (value > limit) Refuse(std::string(what) + " out of range");
    }
    Separator();
    return value;
  }

  // A real as the importer reads it: [sign] (digits [. [digits]] | . digits)
  // [e [sign] digits], wholly one token. Its value must be finite as a float.
  void Real() {
    const TToken t = Next();
    if (t.Kind != TToken::Word) Refuse("expected a number");
    const std::string_view s = t.Text;
    size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    const size_t intBegin = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    const size_t intDigits = i - intBegin;
    size_t fracBegin = i, fracDigits = 0;
    bool point = false;
    if (i < s.size() && s[i] == '.') {
      point = true;
      fracBegin = ++i;
      while (i < s.size() && IsDigit(s[i])) ++i;
      fracDigits = i - fracBegin;
    }
    if (intDigits == 0 && fracDigits == 0) Refuse("malformed number");
    // The importer reads the whole part into 64 bits and gives up on more digits.
    if (intDigits > 19) Refuse("number too long");
    long exponent = 0;
    bool hasExponent = false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
      hasExponent = true;
      ++i;
      const bool negative = i < s.size() && s[i] == '-';
      if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
      const size_t expBegin = i;
      while (i < s.size() && IsDigit(s[i])) ++i;
      if (i == expBegin || i - expBegin > 2) Refuse("malformed exponent");
      for (size_t k = expBegin; k < i; ++k) exponent = exponent * 10 + (s[k] - '0');
      if (negative) exponent = -exponent;
    }
    if (i != s.size()) Refuse("malformed number");
    // The importer takes a comma right after whole digits for a decimal point.
    if (!point && !hasExponent && t.End_ + 1 < File_.size() && File_[t.End_] == ',' &&
        IsDigit(File_[t.End_ + 1]))
      Refuse("ambiguous decimal comma");
    // Finite as a float: the leading digit's power of ten stays below 38 (and so
    // does the exponent alone, since zero times an infinite power is not a number).
    long lead = 0;
    bool zero = true;
    size_t k = intBegin;
    while (k < intBegin + intDigits && s[k] == '0') ++k;
    if (k < intBegin + intDigits) {
      zero = false;
      lead = static_cast<long>(intBegin + intDigits - k) - 1;
    } else {
      for (size_t f = 0; f < fracDigits; ++f)
        if (s[fracBegin + f] != '0') {
          zero = false;
          lead = -static_cast<long>(f) - 1;
          break;
        }
    }
    if (exponent > 38 || exponent < -38 || (!zero && lead + exponent > 37))
      Refuse("number out of range");
    Separator();
  }

  void Reals(size_t n) {
    for (size_t i = 0; i < n; ++i) Real();
    OptionalSeparator();
  }

  // --- objects ------------------------------------------------------------------
  // "[name] {": the name, if any.
  std::string_view Head() {
    TToken t = Next();
    if (t.Kind == TToken::Open) return {};
    if (t.Kind != TToken::Word) Refuse("expected a name or an opening brace");
    if (t.Text.size() > TXTextCheck::kMaxNameBytes) Refuse("name too long");
    Expect(TToken::Open, "an opening brace");
    return t.Text;
  }

  // Skips the object that starts with first ("Word [name] { ... }", "{ ... }" or a
  // stray separator) by brace matching, and blanks it out of the importable text.
  void Skip(const TToken& first) {
    TToken t = first;
    if (t.Kind == TToken::Semicolon || t.Kind == TToken::Comma) {
      Blank(t.Begin, t.End_);
      return;
    }
    if (t.Kind == TToken::Word) {
      t = Next();
      if (t.Kind == TToken::Word) t = Next();
    }
    if (t.Kind != TToken::Open) Refuse("object without an opening brace");
    for (size_t depth = 1; depth > 0;) {
      t = Next();
      if (t.Kind == TToken::End) Refuse("unclosed object");
      if (t.Kind == TToken::Open) ++depth;
      if (t.Kind == TToken::Close) --depth;
    }
    Blank(first.Begin, t.End_);
  }

  void Blank(size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i)
      if (Out_[i] != '\n') Out_[i] = ' ';
  }

  void Frame(size_t depth) {
    if (depth > TXTextCheck::kMaxDepth) Refuse("frames nested too deeply");
    Head();
    for (;;) {
      const TToken t = Next();
      if (t.Kind == TToken::End) Refuse("unclosed frame");
      if (t.Kind == TToken::Close) return;
      if (t.Kind == TToken::Word && t.Text == "Frame")
        Frame(depth + 1);
      else if (t.Kind == TToken::Word && t.Text == "FrameTransformMatrix")
        TransformMatrix();
      else if (t.Kind == TToken::Word && t.Text == "Mesh")
        Mesh();
      else
        Skip(t);
    }
  }

  void TransformMatrix() {
    Head();
    for (int i = 0; i < 16; ++i) Real();
    Expect(TToken::Semicolon, "a semicolon after the matrix");
    Expect(TToken::Close, "a closing brace after the matrix");
  }

  void Mesh() {
    if (++Meshes_ > TXTextCheck::kMaxMeshes) Refuse("too many meshes");
    Head();
    const size_t vertices = Whole(TXTextCheck::kMaxCount, "vertex count");
    for (size_t i = 0; i < vertices; ++i) Reals(3);
    const size_t faces = Whole(TXTextCheck::kMaxCount, "face count");
    std::vector<uint32_t> corners;  // index count of each face
    corners.reserve(std::min<size_t>(faces, (File_.size() - At_) / 4));
    for (size_t f = 0; f < faces; ++f) {
      const size_t n = Whole(TXTextCheck::kMaxCount, "face index count");
      if (n == 0) Refuse("face without corners");
      for (size_t j = 0; j < n; ++j)
        if (Whole(TXTextCheck::kMaxCount, "face index") >= vertices)
          Refuse("face index past the vertex list");
      corners.push_back(static_cast<uint32_t>(n));
      OptionalSeparator();
    }
    if (faces > 0) AnyFace_ = true;

    bool normals = false, materials = false;
    size_t textureSets = 0;
    for (;;) {
      const TToken t = Next();
      if (t.Kind == TToken::End) Refuse("unclosed mesh");
      if (t.Kind == TToken::Close) return;
      if (t.Kind == TToken::Word && t.Text == "MeshNormals") {
        if (normals) Refuse("second normal list");
        normals = true;
        Normals(corners);
      } else if (t.Kind == TToken::Word && t.Text == "MeshTextureCoords") {
        if (++textureSets > 8) Refuse("too many texture coordinate sets");
        TextureCoords(vertices);
      } else if (t.Kind == TToken::Word && t.Text == "MeshMaterialList") {
        if (materials) Refuse("second material list");
        materials = true;
        MaterialList(faces);
      } else {
        Skip(t);
      }
    }
  }

  void Normals(const std::vector<uint32_t>& corners) {
    Head();
    const size_t normals = Whole(TXTextCheck::kMaxCount, "normal count");
    for (size_t i = 0; i < normals; ++i) Reals(3);
    const size_t faces = Whole(TXTextCheck::kMaxCount, "normal face count");
    if (faces != corners.size()) Refuse("normal face count differs from the face count");
    for (size_t f = 0; f < faces; ++f) {
      const size_t n = Whole(TXTextCheck::kMaxCount, "normal index count");
      if (n != corners[f]) Refuse("normal face differs from its face");
      for (size_t j = 0; j < n; ++j)
        if (Whole(TXTextCheck::kMaxCount, "normal index") >= normals)
          Refuse("normal index past the normal list");
      OptionalSeparator();
    }
    Expect(TToken::Close, "a closing brace after the normals");
  }

  void TextureCoords(size_t vertices) {
    Head();
    if (Whole(TXTextCheck::kMaxCount, "texture coordinate count") != vertices)
      Refuse("texture coordinate count differs from the vertex count");
    for (size_t i = 0; i < vertices; ++i) Reals(2);
    Expect(TToken::Close, "a closing brace after the texture coordinates");
  }

  void MaterialList(size_t faces) {
    Head();
    const size_t count = Whole(TXTextCheck::kMaxMaterials, "material count");
    const size_t indexes = Whole(TXTextCheck::kMaxCount, "material index count");
    // One index for every face, or a single one that stands for all of them.
    if (indexes != faces && !(indexes == 1 && faces > 0))
      Refuse("material index count differs from the face count");
    for (size_t i = 0; i < indexes; ++i)
      if (Whole(TXTextCheck::kMaxCount, "material index") >= count)
        Refuse("material index past the material list");
    MaterialWork_ += count * faces;
    if (MaterialWork_ > TXTextCheck::kMaxMaterialWork) Refuse("too many materials for the faces");
    size_t listed = 0;
    for (;;) {
      const TToken t = Next();
      if (t.Kind == TToken::End) Refuse("unclosed material list");
      if (t.Kind == TToken::Close) break;
      if (t.Kind == TToken::Semicolon) continue;  // the importer passes over these
      if (t.Kind == TToken::Open) {
        const TToken name = Next();
        if (name.Kind != TToken::Word || name.Text.size() > TXTextCheck::kMaxNameBytes)
          Refuse("malformed material reference");
        References_.emplace_back(name.Text);
        Expect(TToken::Close, "a closing brace after a material reference");
        CountMaterial();
        ++listed;
      } else if (t.Kind == TToken::Word && t.Text == "Material") {
        Material();
        ++listed;
      } else {
        Skip(t);
      }
    }
    if (listed != count) Refuse("material count differs from the materials listed");
  }

  void CountMaterial() {
    if (++Materials_ > TXTextCheck::kMaxMaterials) Refuse("too many materials");
  }

  // Returns the material's name.
  std::string_view Material() {
    CountMaterial();
    const std::string_view name = Head();
    Reals(4);  // colour and alpha
    Real();    // power
    Reals(3);  // specular
    Reals(3);  // emissive
    for (;;) {
      const TToken t = Next();
      if (t.Kind == TToken::End) Refuse("unclosed material");
      if (t.Kind == TToken::Close) return name;
      if (t.Kind == TToken::Word &&
          (t.Text == "TextureFilename" || t.Text == "TextureFileName" ||
           t.Text == "NormalmapFilename" || t.Text == "NormalmapFileName"))
        TextureFilename();
      else
        Skip(t);
    }
  }

  // "[name] { "file"; }": the quote must be followed by a semicolon at once.
  void TextureFilename() {
    Head();
    SkipBlanks();
    if (At_ >= File_.size() || File_[At_] != '"') Refuse("expected a quoted file name");
    const size_t close = File_.find('"', At_ + 1);
    if (close == std::string_view::npos || close + 1 >= File_.size() || File_[close + 1] != ';')
      Refuse("file name without closing quote and semicolon");
    if (close - At_ - 1 > TXTextCheck::kMaxNameBytes) Refuse("file name too long");
    At_ = close + 2;
    Expect(TToken::Close, "a closing brace after the file name");
  }

  std::string_view File_;
  std::string& Out_;
  size_t At_ = 0;
  size_t Meshes_ = 0, Materials_ = 0, MaterialWork_ = 0;
  size_t TopFrames_ = 0, LooseMeshes_ = 0;
  bool AnyFace_ = false;
  std::set<std::string> GlobalMaterials_;
  std::vector<std::string> References_;
};

}  // namespace

bool TXTextCheck::Check(std::string_view file, std::string& importable, std::string* reason) {
  importable.assign(file);
  try {
    TWalk(file, importable).Run();
    return true;
  } catch (const TRefusal& refusal) {
    importable.clear();
    importable.shrink_to_fit();
    if (reason) *reason = refusal.Why;
    return false;
  }
}

}  // namespace nx
