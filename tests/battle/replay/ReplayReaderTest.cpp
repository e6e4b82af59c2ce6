// A replay read as outside input: every cut, every damaged field and any changed
// byte gives a clear EReplayError naming the fault, its tick and its byte (or, for a
// file cut short and accepted as such, exactly the whole ticks before the cut).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "battle/replay/ContentHash.h"
#include "battle/replay/ReplayError.h"
#include "tests/battle/replay/ReplayFixture.h"

using namespace replaytest;
using nx::EReplayError;
using nx::TReplayReader;
namespace replay = nx::replay;

namespace {

using Bytes = std::vector<uint8_t>;

// The error reading these bytes gives; "" when they read.
std::string ReadError(const Bytes& bytes, nx::TReplayReadOptions options = {}) {
  try {
    TReplayReader reader = TReplayReader::FromBytes(bytes, "test", options);
    TTickInput tick;
    while (reader.Next(tick)) {
    }
    return "";
  } catch (const EReplayError& error) {
    return error.what();
  }
}

Bytes RecordedBytes(int64_t ticks, bool network) {
  TTestFolder folder;
  Record(folder / "r.nxreplay", SyntheticHeader(network), SyntheticBattle({ticks, network, 5}));
  return FileBytes(folder / "r.nxreplay");
}

// A file of a valid header and the body given byte by byte.
Bytes WithBody(const Bytes& body) {
  Bytes bytes = replay::EncodeHeader(SyntheticHeader(false));
  bytes.insert(bytes.end(), body.begin(), body.end());
  return bytes;
}

// The end record and trailer for a replay of that many ticks.
Bytes Trailer(uint64_t ticks, uint8_t outcome = 1) {
  Bytes t = {replay::kTagEnd};
  for (int i = 0; i < 8; ++i) t.push_back(static_cast<uint8_t>(ticks >> (8 * i)));
  t.insert(t.end(), {outcome, 0, 0, 0, 'N', 'X', 'T', 'R'});
  return t;
}

Bytes Varint(uint64_t v) {
  Bytes out;
  while (v >= 0x80) {
    out.push_back(static_cast<uint8_t>(v | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<uint8_t>(v));
  return out;
}

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

Bytes Sync(uint8_t kind, uint8_t flags = 1, uint8_t size = 16) {
  Bytes m = Cat({{replay::kTagMessage, flags}, Varint(size)});
  Bytes payload(size, 0);
  if (size > 0) payload[0] = kind;
  return Cat({m, payload});
}

TEST(ReplayReader, EveryCutIsRefusedOrReadUpToItsLastWholeTick) {
  const Bytes whole = RecordedBytes(120, true);
  const auto ticks = SyntheticBattle({120, true, 5});
  const size_t headerSize = replay::EncodeHeader(SyntheticHeader(true)).size();
  for (size_t size = 0; size < whole.size(); ++size) {
    const Bytes cut(whole.begin(), whole.begin() + size);
    const std::string strict = ReadError(cut);
    ASSERT_FALSE(strict.empty()) << "a replay cut at byte " << size << " was read as whole";
    if (size < headerSize) continue;
    // Accepted as cut short: the ticks before the cut, exactly.
    TReplayReader reader = TReplayReader::FromBytes(cut, "cut", {.AcceptCutShort = true});
    ASSERT_TRUE(reader.CutShort());
    const auto got = ReadAll(reader);
    ASSERT_LE(got.size(), ticks.size());
    for (size_t i = 0; i < got.size(); ++i) ASSERT_EQ(Describe(got[i]), Describe(ticks[i]));
  }
  EXPECT_EQ(ReadError(whole), "");
}

TEST(ReplayReader, AFaultNamesTheReplayTheTickAndTheByte) {
  const size_t headerSize = replay::EncodeHeader(SyntheticHeader(false)).size();
  const Bytes bytes = WithBody(Cat({{0x80, 0x81}, {0x0E}}));
  EXPECT_EQ(ReadError(bytes), "replay test: tick 3: an unknown record 0x0e (byte " +
                                  std::to_string(headerSize + 2) + ")");
  // A field's fault points at the field: here the second of a clock read.
  EXPECT_EQ(ReadError(WithBody({0x04, 61})),
            "replay test: tick 0: a clock read of second 61 (byte " +
                std::to_string(headerSize + 1) + ")");
}

TEST(ReplayReader, DamagedBodyRecordsAreNamed) {
  const uint64_t maxTicks = static_cast<uint64_t>(replay::kMaxTicks);
  Bytes manyEvents(4097, replay::kTagSceneReset);
  Bytes manySeconds;
  for (int i = 0; i < 65; ++i) manySeconds.insert(manySeconds.end(), {replay::kTagSecond, 1});
  struct TCase {
    const char* what;
    Bytes body;
    const char* message;
  };
  const TCase cases[] = {
      {"a slot the header does not name", {0x01, 1, 1, 0x25, 0x80}, "input slot 1"},
      {"a slot beyond the format", {0x01, 7, 1, 0x25, 0x80}, "input slot 7"},
      {"no codes in a key record", {0x01, 0, 0}, "count 0 is outside 1 to 256"},
      {"codes out of order", {0x01, 0, 2, 0x27, 0x25}, "not ascending"},
      {"a repeated code", {0x01, 0, 2, 0x25, 0x25}, "not ascending"},
      {"two key records of one slot", {0x01, 0, 1, 0x25, 0x01, 0, 1, 0x27}, "second key record"},
      {"a frame rate of 0", {0x02, 0}, "frame rate 0 is outside"},
      {"a frame rate beyond the limit", Cat({{0x02}, Varint(1001)}), "frame rate 1001"},
      {"two frame rates in one tick", {0x02, 20, 0x02, 21}, "second frame rate"},
      {"two skipped marks", {0x03, 0x03}, "second skipped mark"},
      {"second 61", {0x04, 61}, "second 61"},
      {"too many clock reads", manySeconds, "too many clock reads"},
      {"a message of kind 5", Sync(5), "kind the battle does not read"},
      {"a message shorter than a kind", Sync(0, 1, 3), "size 3 is outside 4 to 128"},
      {"a message longer than any kind", Sync(0, 1, 129), "size 129"},
      {"unknown message flags", Sync(0, 2), "unknown flags"},
      {"a repeat with nothing before it", {0x06, 1, 0}, "none before it"},
      {"a repeat of kind 9", Cat({Sync(0), {0x06, 1, 9}}), "kind 9"},
      {"unknown window-key modifiers", {0x07, 0x73, 8}, "unknown modifiers"},
      {"an unknown session event", {0x08, 9}, "unknown session event 9"},
      {"a session event 0", {0x08, 0}, "unknown session event 0"},
      {"too many events in one tick", manyEvents, "more than 4096 events"},
      {"two checksums in one tick", Cat({{0x0B}, Bytes(8, 1), {0x0B}, Bytes(8, 2)}),
       "second checksum"},
      {"a run of 0 ticks", {0x0C, 0}, "run of ticks 0 is outside"},
      {"a run beyond the limit", Cat({{0x0C}, Varint(maxTicks + 1)}), "is outside 1 to"},
      {"runs adding up beyond the limit", Cat({{0x0C}, Varint(maxTicks), {0x80}}),
       "more than 1728000 ticks"},
      {"a varint of eleven bytes", Cat({{0x0C}, Bytes(10, 0xFF), {0x01}}), "too large"},
      {"a varint beyond 64 bits", Cat({{0x0C}, Bytes(9, 0xFF), {0x02}}), "too large"},
      {"records after the last tick", Cat({{0x80, 0x04, 5}, Trailer(1)}),
       "records after the last tick"},
      {"a trailer counting other ticks", Cat({{0x80}, Trailer(2)}),
       "the trailer counts 2 ticks, the body holds 1"},
      {"an unknown outcome", Cat({{0x80}, Trailer(1, 3)}), "unknown outcome 3"},
      {"a damaged trailer",
       Cat({{0x80},
            Bytes{replay::kTagEnd, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 7, 0, 'N', 'X', 'T', 'R'}}),
       "trailer is damaged"},
      {"bytes after the end", Cat({{0x80}, Trailer(1), {0}}), "1 bytes after the end"},
      {"an end without a trailer", {0x80, replay::kTagEnd, 1}, "ends inside the trailer"},
      {"a body without an end", {0x80, 0x80}, "without its end record (cut short)"},
      {"an unknown record", {0x80, 0x7F}, "unknown record 0x7f"},
  };
  for (const TCase& c : cases) {
    const std::string error = ReadError(WithBody(c.body));
    EXPECT_NE(error.find(c.message), std::string::npos)
        << c.what << ": expected \"" << c.message << "\", got \"" << error << "\"";
  }
}

// The header's fields past its check: made by changing an encoded header and signing
// it again, as a hostile file would.
Bytes Resigned(Bytes bytes) {
  const uint32_t length = bytes[10] | bytes[11] << 8 | bytes[12] << 16 | uint32_t(bytes[13]) << 24;
  bytes.resize(replay::kHeaderPrefixSize + length);
  uint8_t check[replay::kHeaderCheckSize];
  replay::Blake2b(bytes.data(), bytes.size(), check, sizeof check);
  bytes.insert(bytes.end(), check, check + sizeof check);
  return bytes;
}

// Where text last occurs in bytes.
size_t FindLast(const Bytes& bytes, const std::string& text) {
  const auto at = std::find_end(bytes.begin(), bytes.end(), text.begin(), text.end());
  return static_cast<size_t>(at - bytes.begin());
}

TEST(ReplayReader, DamagedHeadersAreNamed) {
  const Bytes good = replay::EncodeHeader(SyntheticHeader(false));
  const Bytes body = Cat({{0x80}, Trailer(1)});
  const auto withBody = [&](Bytes header) { return Cat({header, body}); };
  const auto changed = [&](size_t at, uint8_t value) {
    Bytes b = good;
    b[at] = value;
    return b;
  };
  const size_t payload = replay::kHeaderPrefixSize;
  const size_t runMode = payload + 8 + 1 + Bytes::size_type(SyntheticHeader(false).Program.size());
  const size_t rate = runMode + 1 + 4 + 8 + 4;
  const size_t slots = rate + 2 + 2;
  Bytes unsafeName = good;
  std::memcpy(&unsafeName[FindLast(good, "SSN_01.ssx")], "../SN1.ssx", 10);
  Bytes nulValue = good;
  nulValue[FindLast(good, "Stage2") + 2] = 0;
  Bytes typeSeven = good;
  typeSeven[FindLast(good, "P1mode") + 6] = 7;
  Bytes longer = good;
  longer[10] += 1;
  longer.insert(longer.end() - replay::kHeaderCheckSize, 0);
  Bytes huge = good;
  huge[12] = 2;  // 128 KB claimed
  struct TCase {
    const char* what;
    Bytes bytes;
    const char* message;
  };
  const TCase cases[] = {
      {"no mark", {'N', 'X', 'R', 'E', 'P', 'L', 'A', 'X', 1, 0}, "not a replay file"},
      {"an empty file", {}, "not a replay file"},
      {"a newer version", changed(8, 2),
       "format version 2, newer than this program reads (up to 1)"},
      {"version 0", changed(8, 0), "version 0 does not exist"},
      {"a huge header length", huge, "the header claims 131"},
      {"a changed byte under the check", changed(payload + 3, good[payload + 3] ^ 1),
       "the header is damaged"},
      {"a run mode that does not exist", Resigned(changed(runMode, 9)), "run mode 9"},
      {"a start rate of 0", Resigned(changed(rate, 0)), "start rate 0"},
      {"slots that do not exist", Resigned(changed(slots, 4)), "slot that does not exist"},
      {"a data file outside the folder", Resigned(unsafeName), "not a plain file name"},
      {"a NUL in a value", Resigned(nulValue), "holds a NUL"},
      {"a value of an unknown type", Resigned(typeSeven), "unknown type 7"},
      {"bytes after the header's fields", Resigned(longer), "1 bytes too many"},
  };
  for (const TCase& c : cases) {
    const std::string error = ReadError(withBody(c.bytes));
    EXPECT_NE(error.find(c.message), std::string::npos)
        << c.what << ": expected \"" << c.message << "\", got \"" << error << "\"";
  }
}

// Any byte changed anywhere: the reader reads the file or names a fault, in both
// modes, and walking the ticks never fails after the check.
TEST(ReplayReader, AnyChangedByteGivesAReadOrAClearError) {
  const Bytes whole = RecordedBytes(150, true);
  for (size_t at = 0; at < whole.size(); ++at) {
    for (uint8_t mask : {0x01, 0x80, 0xFF}) {
      Bytes damaged = whole;
      damaged[at] ^= mask;
      for (bool cutShort : {false, true}) {
        try {
          TReplayReader reader =
              TReplayReader::FromBytes(damaged, "d", {.AcceptCutShort = cutShort});
          TTickInput tick;
          int64_t count = 0;
          while (reader.Next(tick)) ++count;
          ASSERT_EQ(count, reader.TickCount());
        } catch (const EReplayError& error) {
          ASSERT_GT(std::strlen(error.what()), 12u);
        }
      }
    }
  }
}

TEST(ReplayReader, OnlyARegularFileOfAReplaysSizeIsRead) {
  TTestFolder folder;
  ASSERT_EQ(mkfifo((folder / "pipe.nxreplay").c_str(), 0600), 0);
  std::filesystem::create_directory(folder / "folder.nxreplay");
  const auto big = folder / "big.nxreplay";
  WriteBytes(big, {});
  std::filesystem::resize_file(big, (33u << 20));  // sparse: nothing is written
  struct TCase {
    std::filesystem::path path;
    const char* message;
  };
  const TCase cases[] = {
      {folder / "pipe.nxreplay", "not a regular file"},
      {folder / "folder.nxreplay", "not a regular file"},
      {folder / "none.nxreplay", "cannot open it"},
      {big, "more than a replay may be (32 MB)"},
  };
  for (const TCase& c : cases) {
    try {
      TReplayReader::Open(c.path);
      ADD_FAILURE() << c.path << " was read";
    } catch (const EReplayError& error) {
      const std::string what = error.what();
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
      EXPECT_NE(what.find(c.path.filename().string()), std::string::npos) << what;
    }
  }
}

}  // namespace
