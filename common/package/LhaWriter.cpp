#include "common/package/LhaWriter.h"

#include <stdexcept>

#include "common/numeric/LittleEndian.h"
#include "common/package/Crc16.h"
#include "common/package/Lh5Encoder.h"

namespace nx {
namespace {}  // namespace

void TLhaWriter::Add(std::string_view name, std::string_view data, Method method) {
  if (name.empty() || name.size() > 1024 || name.find_first_of("/\\") != std::string_view::npos)
    throw std::invalid_argument("unusable archive member name: " + std::string(name));
  if (data.size() > 0xFFFFFFFFull) throw std::invalid_argument("archive member too large");

  std::string packed;
  const char* method_id = "-lh0-";
  if (method == Method::Lh5 && !data.empty()) {
    packed = Lh5Encode(data);
    if (packed.size() < data.size()) method_id = "-lh5-";
  }
  const std::string_view body = (method_id[3] == '5') ? std::string_view(packed) : data;

  // Fixed part (24 bytes), then the extended headers: header CRC, file name, end.
  std::string header;
  le::Append16(header, 0);  // total header size, filled below
  header.append(method_id, 5);
  le::Append32(header, static_cast<uint32_t>(body.size()));
  le::Append32(header, static_cast<uint32_t>(data.size()));
  le::Append32(header, mtime_);
  header.push_back(0x20);  // reserved (archive attribute)
  header.push_back(0x02);  // header level
  le::Append16(header, Crc16Arc(data));
  header.push_back('U');  // written by a Unix system
  const size_t crc_at = header.size() + 3;
  le::Append16(header, 5);  // size of the header-CRC extension: size, type, CRC
  header.push_back(0x00);
  le::Append16(header, 0);
  le::Append16(header, static_cast<uint32_t>(3 + name.size()));
  header.push_back(0x01);
  header.append(name);
  le::Append16(header, 0);  // no further extension
  // A header size whose low byte is 0 would read as the end mark: pad by one byte.
  if ((header.size() & 0xFF) == 0) header.push_back('\0');
  if (header.size() > 0xFFFF) throw std::invalid_argument("archive header too large");
  le::Set16(&header[0], static_cast<uint32_t>(header.size()));
  le::Set16(&header[crc_at], Crc16Arc(header));

  bytes_ += header;
  bytes_.append(body);
}

}  // namespace nx
