// The sound collection stream: round trip through the writer, the other item forms
// the reader accepts, and every kind of malformed input as a clear error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "media/sound/WaveCollection.h"
#include "media/sound/WaveFile.h"

namespace nx {
namespace {

using TBytes = std::vector<std::uint8_t>;

TBytes Wave(int samples) {
  std::vector<std::int16_t> s(static_cast<std::size_t>(samples));
  for (int i = 0; i < samples; ++i) s[std::size_t(i)] = std::int16_t(i * 300);
  return MakePcm16Wave(s, 22050);
}

void Put(TBytes& out, std::string_view s) { out.insert(out.end(), s.begin(), s.end()); }
void PutShort(TBytes& out, std::string_view s) {
  out.push_back(std::uint8_t(s.size()));
  Put(out, s);
}
void Put32(TBytes& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

// The stream up to and including the List collection's type byte.
TBytes Head() {
  TBytes b;
  Put(b, "TPF0");
  PutShort(b, "TWaveCollectionComponent");
  PutShort(b, "");
  PutShort(b, "List");
  b.push_back(14);
  return b;
}
void PutWaveProperty(TBytes& b, const TBytes& wave) {
  PutShort(b, "Wave.WAVE");
  b.push_back(10);
  Put32(b, std::uint32_t(wave.size()));
  b.insert(b.end(), wave.begin(), wave.end());
}
// Collection end, component properties end, children end.
void Tail(TBytes& b) { b.insert(b.end(), {0, 0, 0}); }

const std::vector<TWaveCollectionItem> kItems = {
    {"Engine", true, Wave(40)},
    {"", false, Wave(3)},                  // defaults: no Name, no Looped written
    {"\x8b\x9b\x97\x8b", false, Wave(1)},  // Shift-JIS bytes kept as they are
};

TEST(WaveCollection, RoundTripsThroughTheWriter) {
  TBytes bytes = WriteWaveCollection(kItems);
  EXPECT_EQ(ReadWaveCollection(bytes), kItems);
  EXPECT_TRUE(ReadWaveCollection(WriteWaveCollection(std::vector<TWaveCollectionItem>{})).empty());
  // Defaults are left out: the second item holds its wave only.
  std::string text(bytes.begin(), bytes.end());
  EXPECT_EQ(text.find("Looped"), text.rfind("Looped"));
}

TEST(WaveCollection, WriterOutputIsTheDocumentedLayout) {
  TBytes wave = Wave(2);
  TBytes want = Head();
  PutShort(want, "Name");
  want.push_back(6);
  PutShort(want, "Ping");
  PutShort(want, "Looped");
  want.push_back(9);
  PutWaveProperty(want, wave);
  want.push_back(0);  // item end
  Tail(want);
  EXPECT_EQ(WriteWaveCollection(std::vector<TWaveCollectionItem>{{"Ping", true, wave}}), want);
}

TEST(WaveCollection, ReadsMarkedItemsIndexedItemsAndSkipsOtherProperties) {
  TBytes wave = Wave(2);
  TBytes b = Head();
  // Item 0: list marker, an unknown integer property, Looped false written out.
  b.push_back(1);
  PutShort(b, "Volume");
  b.push_back(3);
  b.insert(b.end(), {0x18, 0xFC});
  PutShort(b, "Looped");
  b.push_back(8);
  PutWaveProperty(b, wave);
  b.push_back(0);
  // Item 1: an order index (8-bit) before the marker; unknown string and ident values.
  b.insert(b.end(), {2, 7, 1});
  PutShort(b, "Name");
  b.push_back(6);
  PutShort(b, "Alarm");
  PutShort(b, "Kind");
  b.push_back(7);
  PutShort(b, "wkOneShot");
  PutWaveProperty(b, wave);
  b.push_back(0);
  // Item 2: a 32-bit index, then a bare-form item follows as item 3.
  b.push_back(4);
  Put32(b, 2);
  b.push_back(1);
  PutShort(b, "Looped");
  b.push_back(9);
  b.push_back(0);
  PutShort(b, "Name");
  b.push_back(6);
  PutShort(b, "Bare");
  b.push_back(0);
  Tail(b);

  auto items = ReadWaveCollection(b);
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0], (TWaveCollectionItem{"", false, wave}));
  EXPECT_EQ(items[1], (TWaveCollectionItem{"Alarm", false, wave}));
  EXPECT_EQ(items[2], (TWaveCollectionItem{"", true, {}}));
  EXPECT_EQ(items[3], (TWaveCollectionItem{"Bare", false, {}}));
}

TEST(WaveCollection, EveryTruncationIsAnError) {
  TBytes whole = WriteWaveCollection(kItems);
  for (std::size_t n = 0; n < whole.size(); ++n) {
    TBytes cut(whole.begin(), whole.begin() + long(n));
    EXPECT_THROW(ReadWaveCollection(cut), EWaveCollectionError) << "cut at " << n;
  }
}

TEST(WaveCollection, MalformedStreamsAreErrorsNamingTheFault) {
  TBytes wave = Wave(2);
  struct Case {
    const char* name;
    TBytes bytes;
    const char* message;
  };
  auto item = [&](auto fill) {
    TBytes b = Head();
    fill(b);
    b.push_back(0);
    Tail(b);
    return b;
  };
  TBytes wrong_class;
  Put(wrong_class, "TPF0");
  PutShort(wrong_class, "TDXImageList");
  PutShort(wrong_class, "");
  wrong_class.insert(wrong_class.end(), {0, 0});
  // A class name with control bytes: the message shows them escaped, never raw.
  TBytes raw_class;
  Put(raw_class, "TPF0");
  PutShort(raw_class, "T\n\x1b[2J");
  PutShort(raw_class, "");
  raw_class.insert(raw_class.end(), {0, 0});
  TBytes not_collection = Head();
  not_collection.back() = 1;
  not_collection.insert(not_collection.end(), {0, 0, 0});
  TBytes child = WriteWaveCollection(std::vector<TWaveCollectionItem>{});
  child.back() = 5;

  const Case cases[] = {
      {"signature", TBytes{'T', 'P', 'F', '1', 0}, "TPF0"},
      {"class", wrong_class, "TDXImageList"},
      {"class with control bytes", raw_class, "component is \"T\\x0A\\x1B[2J\""},
      {"List type", not_collection, "List is not a collection"},
      {"Name type", item([](TBytes& b) {
         PutShort(b, "Name");
         b.push_back(10);
         Put32(b, 0);
       }),
       "Name is not a string"},
      {"Looped type", item([](TBytes& b) {
         PutShort(b, "Looped");
         b.push_back(2);
         b.push_back(1);
       }),
       "Looped is not a boolean"},
      {"Wave type", item([](TBytes& b) {
         PutShort(b, "Wave.WAVE");
         b.push_back(6);
         PutShort(b, "x");
       }),
       "Wave.WAVE is not binary"},
      {"unknown type", item([](TBytes& b) {
         PutShort(b, "Other");
         b.push_back(99);
       }),
       "unknown value type 99"},
      {"huge wave", item([](TBytes& b) {
         PutShort(b, "Wave.WAVE");
         b.push_back(10);
         Put32(b, 0xFFFFFFFF);
       }),
       "exceeds"},
      {"huge skipped binary", item([](TBytes& b) {
         PutShort(b, "Data");
         b.push_back(10);
         Put32(b, 0x7FFFFFFF);
       }),
       "truncated"},
      {"not a wave", item([](TBytes& b) {
         PutWaveProperty(b, TBytes{'R', 'I', 'F', 'X', 1, 2, 3});
       }),
       "bad wave"},
      {"child component", child, "child"},
  };
  for (const Case& c : cases) {
    try {
      ReadWaveCollection(c.bytes);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const EWaveCollectionError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << c.name << ": " << e.what();
    }
  }
}

TEST(WaveCollection, DeeplyNestedSkippedValuesAreRefusedNotRecursedWithoutEnd) {
  TBytes b = Head();
  PutShort(b, "Other");
  b.insert(b.end(), 100000, std::uint8_t(1));  // lists within lists
  EXPECT_THROW(ReadWaveCollection(b), EWaveCollectionError);
}

TEST(WaveCollection, LoadsAFileWhateverTheCaseOfItsName) {
  auto dir = std::filesystem::temp_directory_path() / "nx-wavecollection-test";
  std::filesystem::create_directories(dir);
  TBytes bytes = WriteWaveCollection(kItems);
  std::ofstream(dir / "Soundslist.dxw", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
  EXPECT_EQ(LoadWaveCollection(dir / "SOUNDSLIST.DXW"), kItems);
  try {
    LoadWaveCollection(dir / "missing.dxw");
    ADD_FAILURE() << "no error";
  } catch (const EWaveCollectionError& e) {
    EXPECT_NE(std::string(e.what()).find("missing.dxw"), std::string::npos);
  }
  std::filesystem::remove_all(dir);
}

TEST(WaveCollection, WriterRefusesWhatTheFormatCannotHold) {
  EXPECT_THROW(WriteWaveCollection(
                   std::vector<TWaveCollectionItem>{{std::string(256, 'x'), false, Wave(1)}}),
               EWaveCollectionError);
}

}  // namespace
}  // namespace nx
