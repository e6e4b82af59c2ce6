#include "battle/replay/ReplayHeader.h"

#include <algorithm>
#include <cstring>

#include "battle/replay/ByteSink.h"
#include "battle/replay/ByteSource.h"
#include "battle/replay/ContentHash.h"
#include "battle/replay/ReplayError.h"
#include "common/numeric/LittleEndian.h"

namespace nx {

using namespace replay;

TReplayValue TReplayValue::String(std::string name, std::string text) {
  TReplayValue value;
  value.Name = std::move(name);
  value.Type = TType::String;
  value.Text = std::move(text);
  return value;
}

TReplayValue TReplayValue::DWord(std::string name, uint32_t number) {
  TReplayValue value;
  value.Name = std::move(name);
  value.Type = TType::DWord;
  value.Number = number;
  return value;
}

TReplayValue TReplayValue::Absent(std::string name) {
  TReplayValue value;
  value.Name = std::move(name);
  return value;
}

namespace {

const TReplayValue* Find(const std::vector<TReplayValue>& values, std::string_view name) {
  for (const TReplayValue& value : values)
    if (SameNoCase(value.Name, name)) return &value;
  return nullptr;
}

// A setting's name: printable ASCII without blanks.
bool IsValueName(std::string_view name) {
  return !name.empty() && name.size() <= kMaxNameSize &&
         std::all_of(name.begin(), name.end(), [](char c) { return c > 0x20 && c < 0x7F; });
}

void Refuse(const std::string& what) { throw EReplayError(what); }

void EncodeValues(TByteSink& out, const std::vector<TReplayValue>& values, const char* list) {
  if (values.size() > kMaxValues)
    Refuse(std::string("too many ") + list + " (" + std::to_string(values.size()) + ")");
  out.Varint(values.size());
  for (const TReplayValue& value : values) {
    if (!IsValueName(value.Name)) Refuse(std::string("bad name in ") + list);
    out.String(value.Name);
    out.U8(static_cast<uint8_t>(value.Type));
    if (value.Type == TReplayValue::TType::String) {
      if (value.Text.size() > kMaxValueSize || value.Text.find('\0') != std::string::npos)
        Refuse("the value of " + value.Name + " is too long or holds a NUL");
      out.String(value.Text);
    } else if (value.Type == TReplayValue::TType::DWord) {
      out.U32(value.Number);
    }
  }
}

std::vector<TReplayValue> DecodeValues(TByteSource& in, const char* list) {
  const uint64_t count = in.Varint(list, 0, kMaxValues);
  std::vector<TReplayValue> values;
  values.reserve(count);
  for (uint64_t i = 0; i < count; ++i) {
    TReplayValue value;
    const std::string_view name = in.String("a value's name", kMaxNameSize);
    if (!IsValueName(name))
      in.Fail(std::string("a name in the ") + list + " is empty or not printable: \"" +
              Printable(name) + "\"");
    value.Name = std::string(name);
    const uint8_t type = in.U8("a value's type");
    switch (type) {
      case uint8_t(TReplayValue::TType::Absent):
        break;
      case uint8_t(TReplayValue::TType::String): {
        const std::string_view text = in.String("a string value", kMaxValueSize);
        if (text.find('\0') != std::string_view::npos)
          in.Fail("the value of " + value.Name + " holds a NUL byte");
        value.Text = std::string(text);
        break;
      }
      case uint8_t(TReplayValue::TType::DWord):
        value.Number = in.U32("a whole-number value");
        break;
      default:
        in.Fail("the value of " + value.Name + " has the unknown type " + std::to_string(type));
    }
    value.Type = static_cast<TReplayValue::TType>(type);
    values.push_back(std::move(value));
  }
  return values;
}

}  // namespace

const TReplayValue* TReplayHeader::Setting(std::string_view name) const {
  return Find(Settings, name);
}
const TReplayValue* TReplayHeader::Option(std::string_view name) const {
  return Find(Options, name);
}

bool replay::SameNoCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

bool replay::IsSafeFileName(std::string_view name) {
  if (name.empty() || name.size() > kMaxFileNameSize || name == "." || name == "..") return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F || c == '/' || c == '\\';
  });
}

std::string replay::Printable(std::string_view text) {
  static const char kDigits[] = "0123456789abcdef";
  std::string shown;
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7F && c != '\\') {
      shown += c;
    } else {
      shown += "\\x";
      shown += kDigits[u >> 4];
      shown += kDigits[u & 15];
    }
  }
  return shown;
}

std::vector<uint8_t> replay::EncodeHeader(const TReplayHeader& header) {
  if (header.Program.size() > kMaxProgramSize) Refuse("the program name is too long");
  if (header.RunMode > kMaxRunMode) Refuse("unknown run mode");
  if (header.StartRate < 1 || header.StartRate > kMaxRate) Refuse("the start rate is out of range");
  if (header.TickIntervalMs < 1 || header.TickIntervalMs > kMaxTickInterval)
    Refuse("the tick interval is out of range");
  if (header.Slots >= (1u << kSlots)) Refuse("unknown input slots");
  if (header.Files.size() > kMaxFiles) Refuse("too many data files");

  TByteSink payload;
  payload.U64(static_cast<uint64_t>(header.StartTime));
  payload.String(header.Program);
  payload.U8(header.RunMode);
  payload.U32(static_cast<uint32_t>(header.StageNumber));
  payload.U64(header.Seed);
  payload.U32(static_cast<uint32_t>(header.StartFrame));
  payload.U16(static_cast<uint16_t>(header.StartRate));
  payload.U16(header.TickIntervalMs);
  payload.U8(header.Slots);
  EncodeValues(payload, header.Settings, "settings");
  EncodeValues(payload, header.Options, "options");
  payload.Varint(header.Files.size());
  for (const TDataFileHash& file : header.Files) {
    if (!IsSafeFileName(file.Name)) Refuse("not a plain file name: " + Printable(file.Name));
    payload.String(file.Name);
    payload.U8(file.Present ? 1 : 0);
    if (file.Present) payload.Raw(file.Hash.data(), file.Hash.size());
  }
  if (payload.Size() > kMaxHeaderPayload) Refuse("the header is too large");

  TByteSink out;
  out.Raw(reinterpret_cast<const uint8_t*>(kMagic), sizeof kMagic);
  out.U16(kVersion);
  out.U32(static_cast<uint32_t>(payload.Size()));
  out.Raw(payload.Bytes().data(), payload.Size());
  uint8_t check[kHeaderCheckSize];
  Blake2b(out.Bytes().data(), out.Size(), check, sizeof check);
  out.Raw(check, sizeof check);
  return std::move(out.Bytes());
}

TReplayHeader replay::DecodeHeader(const uint8_t* data, size_t size, size_t& headerSize) {
  TByteSource prefix(data, size);
  if (size < sizeof kMagic || std::memcmp(data, kMagic, sizeof kMagic) != 0)
    throw EReplayError("not a replay file (no replay mark at its start)");
  prefix.Raw("the mark", sizeof kMagic);
  TReplayHeader header;
  header.Version = prefix.U16("the format version");
  if (header.Version > kVersion)
    throw EReplayError("the replay is of format version " + std::to_string(header.Version) +
                       ", newer than this program reads (up to " + std::to_string(kVersion) +
                       "): a newer Nautilex recorded it");
  if (header.Version == 0) throw EReplayError("the replay's format version 0 does not exist");
  const uint32_t length = prefix.U32("the header length");
  if (length > kMaxHeaderPayload)
    throw EReplayError("the header claims " + std::to_string(length) + " bytes (at most " +
                       std::to_string(kMaxHeaderPayload) + ")");
  const uint8_t* payloadBytes = prefix.Raw("the header", length);
  const uint8_t* check = prefix.Raw("the header's check", kHeaderCheckSize);
  uint8_t expected[kHeaderCheckSize];
  Blake2b(data, kHeaderPrefixSize + length, expected, sizeof expected);
  if (std::memcmp(check, expected, sizeof expected) != 0)
    throw EReplayError("the header is damaged (its check does not match)");
  headerSize = prefix.Position();

  TByteSource in(payloadBytes, length, kHeaderPrefixSize);
  header.StartTime = static_cast<int64_t>(in.U64("the start time"));
  header.Program = std::string(in.String("the program", kMaxProgramSize));
  header.RunMode = in.U8("the run mode");
  if (header.RunMode > kMaxRunMode)
    in.Fail("the run mode " + std::to_string(header.RunMode) + " does not exist");
  header.StageNumber = static_cast<int32_t>(in.U32("the stage number"));
  header.Seed = in.U64("the seed");
  header.StartFrame = static_cast<int32_t>(in.U32("the start frame"));
  header.StartRate = in.U16("the start rate");
  if (header.StartRate < 1 || header.StartRate > kMaxRate)
    in.Fail("the start rate " + std::to_string(header.StartRate) + " is outside 1 to " +
            std::to_string(kMaxRate));
  header.TickIntervalMs = in.U16("the tick interval");
  if (header.TickIntervalMs < 1 || header.TickIntervalMs > kMaxTickInterval)
    in.Fail("the tick interval " + std::to_string(header.TickIntervalMs) + " ms is out of range");
  header.Slots = in.U8("the input slots");
  if (header.Slots >= (1u << kSlots)) in.Fail("the input slots name a slot that does not exist");
  header.Settings = DecodeValues(in, "settings");
  header.Options = DecodeValues(in, "options");
  const uint64_t files = in.Varint("the data file count", 0, kMaxFiles);
  header.Files.reserve(files);
  for (uint64_t i = 0; i < files; ++i) {
    TDataFileHash file;
    const std::string_view name = in.String("a data file's name", kMaxFileNameSize);
    if (!IsSafeFileName(name))
      in.Fail("a data file's name is not a plain file name: \"" + Printable(name) + "\"");
    file.Name = std::string(name);
    const uint8_t state = in.U8("a data file's state");
    if (state > 1)
      in.Fail("data file " + Printable(name) + " has the unknown state " + std::to_string(state));
    file.Present = state == 1;
    if (file.Present)
      std::memcpy(file.Hash.data(), in.Raw("a data file's hash", kHashSize), kHashSize);
    header.Files.push_back(std::move(file));
  }
  if (!in.AtEnd()) in.Fail("the header has " + std::to_string(in.Remaining()) + " bytes too many");
  return header;
}

}  // namespace nx
