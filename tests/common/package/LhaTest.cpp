#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/package/Crc16.h"
#include "common/package/Lh5Encoder.h"
#include "common/package/LhaReader.h"
#include "common/package/LhaWriter.h"

namespace {

using Method = nx::TLhaWriter::Method;

std::string Random(size_t size, uint32_t seed) {
  std::string s(size, '\0');
  for (auto& c : s) {
    seed = seed * 1664525u + 1013904223u;
    c = static_cast<char>(seed >> 24);
  }
  return s;
}

std::string Text(size_t size) {
  const std::string words = "_MetaBall:3 0.0;0.0;14.7;4.2\r\n_PipeOffset:1 -1.2;38.0;-0.4\r\n";
  std::string s;
  while (s.size() < size) s += words + std::to_string(s.size() % 977);
  s.resize(size);
  return s;
}

struct Member {
  std::string name, data;
};

std::vector<Member> ReadAll(const std::string& archive) {
  nx::TLhaReader reader = nx::TLhaReader::OpenMemory(archive);
  std::vector<Member> members;
  nx::TLhaEntry entry;
  while (reader.Next(entry)) {
    members.push_back({entry.name, reader.ReadData(1u << 26)});
    EXPECT_EQ(entry.size, members.back().data.size()) << entry.name;
  }
  return members;
}

TEST(LhaWriter, MembersReadBackThroughLibarchive) {
  // Data that exercises the coder: empty, tiny, incompressible, long runs, repeats
  // farther back than the window, more codes than one block holds, every byte value.
  std::string all_bytes;
  for (int i = 0; i < 256; ++i) all_bytes.push_back(static_cast<char>(i));
  const std::string far = Random(5000, 1) + Random(9000, 2) + Random(5000, 1);
  std::string few = Random(400000, 6);  // eight byte values: compressible, yet many codes
  for (auto& c : few) c = static_cast<char>('a' + (static_cast<unsigned char>(c) & 7));
  const std::vector<Member> cases = {
      {"empty.dat", ""},
      {"one.dat", "x"},
      {"noise.dat", Random(70000, 3)},
      {"zeros.dat", std::string(300000, '\0')},
      {"text.ssx", Text(200000)},
      {"far.dat", far},
      {"bytes.dat", all_bytes + all_bytes},
      {"mixed.x", Text(30000) + Random(30000, 4) + Text(30000)},
      {"blocks.dat", few},
  };
  for (Method method : {Method::Stored, Method::Lh5}) {
    nx::TLhaWriter writer;
    for (const auto& c : cases) writer.Add(c.name, c.data, method);
    const auto members = ReadAll(writer.Finish());
    ASSERT_EQ(members.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
      EXPECT_EQ(members[i].name, cases[i].name);
      EXPECT_TRUE(members[i].data == cases[i].data) << cases[i].name;
    }
  }
}

TEST(LhaWriter, SpreadsManyCodesOverSeveralBlocks) {
  std::string few = Random(400000, 6);
  for (auto& c : few) c = static_cast<char>('a' + (static_cast<unsigned char>(c) & 7));
  const std::string packed = nx::Lh5Encode(few);
  EXPECT_LT(packed.size(), few.size() / 2);
  // The first 16 bits count the codes of the first block, at most 65535 of them; a
  // stream this long holds more than one block.
  const unsigned first =
      (static_cast<unsigned char>(packed[0]) << 8) | static_cast<unsigned char>(packed[1]);
  EXPECT_EQ(first, 65535u);
  nx::TLhaWriter writer;
  writer.Add("blocks", few);
  const std::string archive = writer.Finish();
  EXPECT_NE(archive.find("-lh5-"), std::string::npos);
  EXPECT_TRUE(ReadAll(archive).at(0).data == few);
}

TEST(LhaWriter, CompressesWhatRepeats) {
  const std::string text = Text(200000);
  EXPECT_LT(nx::Lh5Encode(text).size(), text.size() / 5);
  nx::TLhaWriter packed, stored;
  packed.Add("a", text, Method::Lh5);
  stored.Add("a", text, Method::Stored);
  EXPECT_LT(packed.Finish().size(), stored.Finish().size() / 5);
  // Noise does not shrink: it is stored, and still reads back.
  nx::TLhaWriter noise;
  noise.Add("n", Random(10000, 9), Method::Lh5);
  EXPECT_NE(noise.Finish().find("-lh0-"), std::string::npos);
}

TEST(LhaWriter, PadsAHeaderWhoseSizeWouldReadAsTheEndMark) {
  // 34 header bytes plus the name: a 222-byte name makes a 256-byte header.
  const std::string name(222, 'n');
  nx::TLhaWriter writer;
  writer.Add(name, "payload");
  writer.Add("second", "more");
  const std::string archive = writer.Finish();
  EXPECT_EQ(static_cast<unsigned char>(archive[0]), 1);  // 257 = 0x0101
  const auto members = ReadAll(archive);
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(members[0].name, name);
  EXPECT_EQ(members[1].data, "more");
}

TEST(LhaWriter, RefusesNamesThatAreNotBare) {
  nx::TLhaWriter writer;
  for (const char* name : {"", "a/b", "..\\b"})
    EXPECT_THROW(writer.Add(name, "x"), std::invalid_argument);
  EXPECT_THROW(writer.Add(std::string(1025, 'a'), "x"), std::invalid_argument);
}

TEST(LhaWriter, IsDeterministic) {
  auto make = [] {
    nx::TLhaWriter writer;
    writer.Add("a.x", Text(50000));
    return writer.Finish();
  };
  EXPECT_EQ(make(), make());
}

TEST(LhaReader, DamageIsAnErrorNotACrash) {
  nx::TLhaWriter writer;
  writer.Add("first.txt", Text(20000), Method::Lh5);
  writer.Add("second.txt", Text(3000), Method::Stored);
  const std::string good = writer.Finish();

  std::string body_flip = good;  // a data byte of the stored member: CRC mismatch
  body_flip[good.size() - 100] ^= 0x40;
  std::string header_flip = good;  // the first member's original size: header CRC mismatch
  header_flip[11] ^= 0x01;
  std::string packed_flip = good;  // inside the compressed stream
  packed_flip[200] ^= 0x5A;

  for (const auto& [label, bytes] : std::vector<std::pair<std::string, std::string>>{
           {"truncated header", good.substr(0, 20)},
           {"truncated body", good.substr(0, good.size() / 2)},
           {"data CRC", body_flip},
           {"header CRC", header_flip},
           {"compressed stream", packed_flip},
           {"not an archive", std::string(4096, 'Z')}}) {
    EXPECT_THROW(ReadAll(bytes), nx::EPackageError) << label;
  }
}

TEST(LhaReader, StopsAtTheByteLimit) {
  nx::TLhaWriter writer;
  writer.Add("big", std::string(100000, 'a'));
  nx::TLhaReader reader = nx::TLhaReader::OpenMemory(writer.Finish());
  nx::TLhaEntry entry;
  ASSERT_TRUE(reader.Next(entry));
  EXPECT_THROW(reader.ReadData(1000), nx::EPackageError);
}

// The independent check: Debian's bsdtar lists and extracts what we write.
TEST(LhaWriter, BsdtarReadsOurArchives) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("nx-lha-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "out");
  nx::TLhaWriter writer;
  const std::string text = Text(100000), noise = Random(20000, 5);
  writer.Add("Text.ssx", text, Method::Lh5);
  writer.Add("Noise.bmp", noise, Method::Lh5);
  writer.Add("Stored.Map", "XFILE=a.x,1,0,1,1,1\r\n", Method::Stored);
  { std::ofstream(dir / "a.lzh", std::ios::binary) << writer.Finish(); }
  const std::string cmd =
      "cd '" + dir.string() + "' && bsdtar -tf a.lzh > list.txt && bsdtar -xf a.lzh -C out";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream list(dir / "list.txt");
  std::string listed((std::istreambuf_iterator<char>(list)), {});
  EXPECT_EQ(listed, "Text.ssx\nNoise.bmp\nStored.Map\n");
  auto read = [&](const char* name) {
    std::ifstream in(dir / "out" / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  };
  EXPECT_TRUE(read("Text.ssx") == text);
  EXPECT_TRUE(read("Noise.bmp") == noise);
  EXPECT_EQ(read("Stored.Map"), "XFILE=a.x,1,0,1,1,1\r\n");
  std::filesystem::remove_all(dir);
}

TEST(LhaNames, BareNamesAndCaseFolding) {
  EXPECT_TRUE(nx::SameNameNoCase("Bossship.ssx", "BossShip.SSX"));
  EXPECT_FALSE(nx::SameNameNoCase("BossShip.ssx", "BossShip.ss"));
  EXPECT_FALSE(nx::SameNameNoCase("a", "b"));
  for (const char* bad : {"", ".", "..", "a/b", "a\\b", "/abs"})
    EXPECT_FALSE(nx::IsBareFileName(bad)) << bad;
  EXPECT_FALSE(nx::IsBareFileName(std::string("a\0b", 3)));
  EXPECT_TRUE(nx::IsBareFileName("..hidden"));
  EXPECT_EQ(nx::BaseName("dir/sub\\File.x"), "File.x");
}

}  // namespace
