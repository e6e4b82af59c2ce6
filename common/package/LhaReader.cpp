#include "common/package/LhaReader.h"

#include <archive.h>
#include <archive_entry.h>
#include <locale.h>

namespace nx {
namespace {

// libarchive converts member names through the thread's locale: use UTF-8 while it
// works, whatever the program's own locale is.
class Utf8Locale {
 public:
  Utf8Locale() {
    utf8_ = newlocale(LC_ALL_MASK, "C.UTF-8", static_cast<locale_t>(0));
    if (utf8_) previous_ = uselocale(utf8_);
  }
  ~Utf8Locale() {
    if (utf8_) {
      uselocale(previous_);
      freelocale(utf8_);
    }
  }
  Utf8Locale(const Utf8Locale&) = delete;
  Utf8Locale& operator=(const Utf8Locale&) = delete;

 private:
  locale_t utf8_ = static_cast<locale_t>(0);
  locale_t previous_ = static_cast<locale_t>(0);
};

std::string Reason(struct archive* a, const char* fallback) {
  const char* text = archive_error_string(a);
  return text ? text : fallback;
}

}  // namespace

struct TLhaReader::State {
  struct archive* a = nullptr;
  std::string memory;
  ~State() {
    if (a) archive_read_free(a);
  }
};

TLhaReader::TLhaReader() : state_(std::make_unique<State>()) {
  state_->a = archive_read_new();
  if (!state_->a) throw EPackageError("out of memory");
  archive_read_support_format_lha(state_->a);
  archive_read_support_filter_none(state_->a);
  // Ignored when the system cannot convert CP932: names are then taken as they are.
  archive_read_set_format_option(state_->a, "lha", "hdrcharset", "CP932");
}

TLhaReader::TLhaReader(TLhaReader&&) noexcept = default;
TLhaReader& TLhaReader::operator=(TLhaReader&&) noexcept = default;
TLhaReader::~TLhaReader() = default;

TLhaReader TLhaReader::OpenFile(const std::filesystem::path& path) {
  Utf8Locale locale;
  TLhaReader reader;
  if (archive_read_open_filename(reader.state_->a, path.c_str(), 16384) != ARCHIVE_OK)
    throw EPackageError("cannot open archive " + path.string() + ": " +
                        Reason(reader.state_->a, "unreadable"));
  return reader;
}

TLhaReader TLhaReader::OpenMemory(std::string bytes) {
  Utf8Locale locale;
  TLhaReader reader;
  reader.state_->memory = std::move(bytes);
  if (archive_read_open_memory(reader.state_->a, reader.state_->memory.data(),
                               reader.state_->memory.size()) != ARCHIVE_OK)
    throw EPackageError("not an LHA archive: " + Reason(reader.state_->a, "unreadable"));
  return reader;
}

bool TLhaReader::Next(TLhaEntry& entry) {
  Utf8Locale locale;
  struct archive_entry* header = nullptr;
  const int result = archive_read_next_header(state_->a, &header);
  if (result == ARCHIVE_EOF) return false;
  if (result != ARCHIVE_OK && result != ARCHIVE_WARN)
    throw EPackageError("damaged archive: " + Reason(state_->a, "bad member header"));
  const char* name = archive_entry_pathname(header);
  entry.name = name ? name : "";
  entry.size =
      archive_entry_size_is_set(header) ? static_cast<uint64_t>(archive_entry_size(header)) : 0;
  return true;
}

std::string TLhaReader::ReadData(uint64_t max_bytes) {
  Utf8Locale locale;
  std::string data;
  char buffer[16384];
  for (;;) {
    const la_ssize_t n = archive_read_data(state_->a, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) throw EPackageError("damaged archive member: " + Reason(state_->a, "bad data"));
    if (data.size() + static_cast<uint64_t>(n) > max_bytes)
      throw EPackageError("archive member larger than allowed");
    data.append(buffer, static_cast<size_t>(n));
  }
  return data;
}

std::string BaseName(const std::string& name) {
  const size_t cut = name.find_last_of("/\\");
  return cut == std::string::npos ? name : name.substr(cut + 1);
}

bool SameNameNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

bool IsBareFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

}  // namespace nx
