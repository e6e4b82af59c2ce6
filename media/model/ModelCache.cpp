#include "media/model/ModelCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xxhash.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "common/numeric/LittleEndian.h"

namespace nx {

namespace fs = std::filesystem;

namespace {

// Arrays are kept as the host lays them out, which is the entry's little-endian
// form; a big-endian host keeps no cache at all.
constexpr bool kLittleEndian = std::endian::native == std::endian::little;
static_assert(sizeof(TVector) == 12 && sizeof(TMeshBuilder::TTexCoord) == 8);
static_assert(sizeof(TFaceCorner) == 8 && sizeof(TModelData::TFaceData) == 12);

constexpr char kMagic[4] = {'N', 'X', 'M', 'C'};
constexpr size_t kHeader = 4 + 4 + 16 + 8 + 8 + 16;  // magic, format, key, sizes, payload hash
// Items of one kind in an entry (vertices, corners, ...); far above any model's.
constexpr uint32_t kMaxItems = 1u << 26;

void PutHash(std::string& out, const XXH128_hash_t& h) {
  le::AppendN(out, h.low64, 8);
  le::AppendN(out, h.high64, 8);
}

XXH128_hash_t Hash(std::string_view bytes) { return XXH3_128bits(bytes.data(), bytes.size()); }

std::string Hex(const XXH128_hash_t& h) {
  constexpr const char* digits = "0123456789abcdef";
  std::string s;
  for (uint64_t part : {h.high64, h.low64})
    for (int shift = 60; shift >= 0; shift -= 4) s += digits[(part >> shift) & 15];
  return s;
}

template <typename T>
void PutArray(std::string& out, const std::vector<T>& items) {
  le::Append32(out, static_cast<uint32_t>(items.size()));
  out.append(reinterpret_cast<const char*>(items.data()), items.size() * sizeof(T));
}

void PutFloat(std::string& out, float v) { le::Append32(out, std::bit_cast<uint32_t>(v)); }

void PutColor(std::string& out, const TColorRGBA& c) {
  for (float v : {c.r, c.g, c.b, c.a}) PutFloat(out, v);
}

// Reads the payload front to back; every read past its end fails.
class TReader {
 public:
  explicit TReader(std::string_view bytes) : Bytes_(bytes) {}
  bool U32(uint32_t& v) {
    if (Bytes_.size() - At_ < 4) return false;
    v = le::Get32(Bytes_.data() + At_);
    At_ += 4;
    return true;
  }
  bool U64(uint64_t& v) {
    if (Bytes_.size() - At_ < 8) return false;
    v = le::Get64(Bytes_.data() + At_);
    At_ += 8;
    return true;
  }
  bool Float(float& v) {
    uint32_t bits = 0;
    if (!U32(bits)) return false;
    v = std::bit_cast<float>(bits);
    return true;
  }
  bool Color(TColorRGBA& c) { return Float(c.r) && Float(c.g) && Float(c.b) && Float(c.a); }
  bool Text(std::string& s, size_t max) {
    uint32_t n = 0;
    if (!U32(n) || n > max || Bytes_.size() - At_ < n) return false;
    s.assign(Bytes_.data() + At_, n);
    At_ += n;
    return true;
  }
  template <typename T>
  bool Array(std::vector<T>& items) {
    uint32_t n = 0;
    if (!U32(n) || n > kMaxItems || (Bytes_.size() - At_) / sizeof(T) < n) return false;
    items.resize(n);
    if (n == 0) return true;  // an empty vector's data() may be null, which memcpy must not see
    std::memcpy(items.data(), Bytes_.data() + At_, n * sizeof(T));
    At_ += n * sizeof(T);
    return true;
  }
  bool AtEnd() const { return At_ == Bytes_.size(); }

 private:
  std::string_view Bytes_;
  size_t At_ = 0;
};

}  // namespace

TModelCache::TModelCache(fs::path folder, uint64_t maxFolderBytes)
    : MaxFolderBytes_(maxFolderBytes) {
  if (kLittleEndian) Folder_ = std::move(folder);
}

fs::path TModelCache::UserCacheFolder() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "nautilex";
  const char* home = std::getenv("HOME");
  if (home && *home && fs::path(home).is_absolute()) return fs::path(home) / ".cache" / "nautilex";
  return {};
}

TModelCache TModelCache::ForUser() {
  const fs::path folder = UserCacheFolder();
  return folder.empty() ? TModelCache() : TModelCache(folder / "models");
}

fs::path TModelCache::EntryFor(std::string_view file) const {
  return Folder_ / (Hex(Hash(file)) + ".nxm");
}

std::string TModelCache::Encode(std::string_view file, const TModelData& model) {
  std::string payload;
  le::AppendN(payload, model.SourceVertices, 8);
  PutArray(payload, model.Vertices);
  PutArray(payload, model.TexCoords);
  PutArray(payload, model.Normals);
  le::Append32(payload, static_cast<uint32_t>(model.Materials.size()));
  for (const auto& m : model.Materials) {
    PutColor(payload, m.Color);
    PutColor(payload, m.Emissive);
    PutColor(payload, m.Specular);
    PutFloat(payload, m.Power);
    le::Append32(payload, static_cast<uint32_t>(m.Texture.size()));
    payload += m.Texture;
  }
  PutArray(payload, model.Corners);
  PutArray(payload, model.Faces);
  return Seal(file, payload);
}

std::string TModelCache::Seal(std::string_view file, std::string_view payload) {
  std::string entry(kMagic, sizeof kMagic);
  le::Append32(entry, kFormat);
  PutHash(entry, Hash(file));
  le::AppendN(entry, file.size(), 8);
  le::AppendN(entry, payload.size(), 8);
  PutHash(entry, Hash(payload));
  entry += payload;
  return entry;
}

bool TModelCache::Decode(std::string_view entry, std::string_view file, TModelData& model) {
  if (!kLittleEndian || entry.size() < kHeader || entry.substr(0, 4) != std::string_view(kMagic, 4))
    return false;
  const char* h = entry.data();
  const XXH128_hash_t key = Hash(file);
  const uint64_t payloadSize = le::Get64(h + 32);
  if (le::Get32(h + 4) != kFormat || le::Get64(h + 8) != key.low64 ||
      le::Get64(h + 16) != key.high64 || le::Get64(h + 24) != file.size() ||
      payloadSize != entry.size() - kHeader)
    return false;
  const std::string_view payload = entry.substr(kHeader);
  const XXH128_hash_t sum = Hash(payload);
  if (le::Get64(h + 40) != sum.low64 || le::Get64(h + 48) != sum.high64) return false;

  TModelData read;
  TReader r(payload);
  uint32_t materials = 0;
  if (!r.U64(read.SourceVertices) || !r.Array(read.Vertices) || !r.Array(read.TexCoords) ||
      !r.Array(read.Normals) || !r.U32(materials) || materials > kMaxItems)
    return false;
  for (uint32_t i = 0; i < materials; ++i) {
    TModelData::TMaterialData m;
    if (!r.Color(m.Color) || !r.Color(m.Emissive) || !r.Color(m.Specular) || !r.Float(m.Power) ||
        !r.Text(m.Texture, 4096))
      return false;
    read.Materials.push_back(std::move(m));
  }
  if (!r.Array(read.Corners) || !r.Array(read.Faces) || !r.AtEnd() || !read.Consistent())
    return false;
  model = std::move(read);
  return true;
}

bool TModelCache::Load(std::string_view file, TModelData& model) const {
  if (!Enabled()) return false;
  const fs::path path = EntryFor(file);
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return false;
  const uintmax_t size = fs::file_size(path, error);
  if (error || size > kMaxEntryBytes) return false;
  std::string entry(static_cast<size_t>(size), '\0');
  {
    std::ifstream in(path, std::ios::binary);
    if (!in.read(entry.data(), static_cast<std::streamsize>(entry.size()))) return false;
  }
  if (!Decode(entry, file, model)) {
    fs::remove(path, error);  // made again from the file, below
    return false;
  }
  fs::last_write_time(path, fs::file_time_type::clock::now(), error);  // recently used
  return true;
}

void TModelCache::Store(std::string_view file, const TModelData& model) const {
  if (!Enabled()) return;
  std::error_code error;
  if (!fs::is_directory(Folder_, error)) {
    fs::create_directories(Folder_, error);
    if (error) return;
    ::chmod(Folder_.c_str(), 0700);
  }
  const std::string entry = Encode(file, model);
  if (entry.size() > kMaxEntryBytes) return;
  const fs::path path = EntryFor(file);
  std::string temporary = (Folder_ / ("." + path.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return;
  size_t written = 0;
  while (written < entry.size()) {
    const ssize_t n = ::write(fd, entry.data() + written, entry.size() - written);
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  const bool ok = ::close(fd) == 0 && written == entry.size();
  if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return;
  }
  Prune();
}

void TModelCache::Prune() const {
  struct TEntry {
    fs::path Path;
    fs::file_time_type Used;
    uintmax_t Size;
  };
  std::vector<TEntry> entries;
  uintmax_t total = 0;
  std::error_code error;
  for (fs::directory_iterator it(Folder_, error), end; !error && it != end; it.increment(error)) {
    if (it->path().extension() != ".nxm" || !it->is_regular_file(error)) continue;
    const uintmax_t size = it->file_size(error);
    if (error) continue;
    entries.push_back({it->path(), it->last_write_time(error), size});
    total += size;
  }
  if (total <= MaxFolderBytes_) return;
  std::sort(entries.begin(), entries.end(),
            [](const TEntry& a, const TEntry& b) { return a.Used < b.Used; });
  for (const TEntry& e : entries) {
    if (total <= MaxFolderBytes_) break;
    if (fs::remove(e.Path, error)) total -= e.Size;
  }
}

}  // namespace nx
