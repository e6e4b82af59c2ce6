// Recording and reading back: a battle's ticks come back exactly as they were fed,
// every kind of event in its order, at the size the format promises; a recording
// that ends without its close, or cannot be written, loses only what it must.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdio>
#include <stdexcept>

#include "battle/replay/ReplayError.h"
#include "tests/battle/replay/ReplayFixture.h"

using namespace replaytest;
using nx::TReplayOutcome;
using nx::TReplayReader;
using nx::TReplayWriter;

namespace {

TTickInput EmptyTick(int64_t t, int32_t rate = 20) {
  TTickInput tick;
  tick.Tick = t;
  tick.Rate = rate;
  return tick;
}

TReplayEvent Message(std::vector<uint8_t> bytes, bool fromHost) {
  TReplayEvent e;
  e.Kind = TReplayEvent::TKind::Message;
  e.FromHost = fromHost;
  e.Size = static_cast<uint8_t>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), e.Bytes.begin());
  return e;
}

TReplayEvent Event(TReplayEvent::TKind kind) {
  TReplayEvent e;
  e.Kind = kind;
  return e;
}

void ExpectSameTicks(const std::vector<TTickInput>& expected, const std::vector<TTickInput>& got) {
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(Describe(got[i]), Describe(expected[i])) << "at tick " << i;
  }
}

TEST(ReplayWriter, SyntheticBattlesReadBackTickForTick) {
  for (bool network : {false, true}) {
    SCOPED_TRACE(network ? "network battle" : "single play");
    TTestFolder folder;
    const auto header = SyntheticHeader(network);
    const auto ticks = SyntheticBattle({.ticks = 6000, .network = network, .seed = 7});
    Record(folder / "battle.nxreplay", header, ticks, TReplayOutcome::Lost);

    TReplayReader reader = TReplayReader::Open(folder / "battle.nxreplay");
    EXPECT_EQ(reader.Header(), header);
    EXPECT_EQ(reader.TickCount(), 6000);
    EXPECT_EQ(reader.Outcome(), TReplayOutcome::Lost);
    EXPECT_FALSE(reader.CutShort());
    std::vector<nx::TChecksumAt> checksums;
    for (const TTickInput& tick : ticks)
      if (tick.Checksum) checksums.push_back({tick.Tick, *tick.Checksum});
    EXPECT_EQ(reader.Checksums(), checksums);
    ExpectSameTicks(ticks, ReadAll(reader));
    // A second walk after Rewind gives the same.
    reader.Rewind();
    ExpectSameTicks(ticks, ReadAll(reader));
  }
}

TEST(ReplayWriter, EveryEventKindKeepsItsPlaceAndOrder) {
  auto header = SyntheticHeader(true);
  header.Slots = 3;  // two players at this machine
  std::vector<TTickInput> ticks;
  TTickInput first = EmptyTick(0, 1000);
  std::vector<uint8_t> sync(16, 0);
  sync[8] = 42;
  std::vector<uint8_t> keys(28, 0);
  keys[0] = 1;
  keys[12] = 1;
  keys[16] = 0x25;
  first.Events = {Message(sync, true), Message(keys, false), Message(keys, false)};
  TReplayEvent windowKey = Event(TReplayEvent::TKind::WindowKey);
  windowKey.Key = 0x73;
  windowKey.Modifiers = nx::kModShift;
  first.Events.push_back(windowKey);
  TReplayEvent lost = Event(TReplayEvent::TKind::Session);
  lost.Session = nx::TSessionEvent::SessionLost;
  first.Events.push_back(lost);
  first.Events.push_back(Event(TReplayEvent::TKind::SceneReset));
  first.Events.push_back(Event(TReplayEvent::TKind::MatchSetUp));
  first.Events.push_back(Message(keys, true));  // the same bytes from the other sender
  first.Skipped = true;
  first.Keys[0].set();  // every code from 0 to 255
  first.Keys[1].set(0);
  first.Keys[1].set(255);
  first.Seconds = {0, 60, 59};
  first.Checksum = 0;
  ticks.push_back(first);
  // 300 empty ticks (more than one short run), then everything released.
  for (int64_t t = 1; t <= 300; ++t) {
    ticks.push_back(EmptyTick(t, 1000));
    ticks.back().Keys = first.Keys;
  }
  TTickInput last = EmptyTick(301, 1);
  last.Checksum = ~uint64_t{0};
  ticks.push_back(last);

  TTestFolder folder;
  const auto path = folder / "events.nxreplay";
  {
    TReplayWriter writer(path, header);
    for (const TTickInput& tick : ticks) {
      writer.Keys(1, tick.Keys[1]);  // Feed gives slot 0 only
      Feed(writer, tick);
    }
    writer.Finish(TReplayOutcome::Won);
  }
  TReplayReader reader = TReplayReader::Open(path);
  ExpectSameTicks(ticks, ReadAll(reader));
}

TEST(ReplayWriter, MessagesTheBattleIgnoresAreLeftOutAndLongOnesKeptToTheLimit) {
  TTestFolder folder;
  const auto path = folder / "messages.nxreplay";
  std::vector<uint8_t> longState(200, 9);
  longState[0] = 2;
  longState[1] = longState[2] = longState[3] = 0;
  std::vector<uint8_t> unknownKind(16, 0);
  unknownKind[0] = 5;
  std::vector<uint8_t> negativeKind(16, 0xFF);
  {
    TReplayWriter writer(path, SyntheticHeader(true));
    writer.Message(longState.data(), longState.size(), true);
    writer.Message(unknownKind.data(), unknownKind.size(), true);
    writer.Message(negativeKind.data(), negativeKind.size(), true);
    writer.Message(longState.data(), 3, true);  // shorter than any kind
    writer.Message(nullptr, 0, true);
    writer.EndTick();
    writer.Finish(TReplayOutcome::Unfinished);
  }
  TReplayReader reader = TReplayReader::Open(path);
  TTickInput tick;
  ASSERT_TRUE(reader.Next(tick));
  ASSERT_EQ(tick.Events.size(), 1u);
  EXPECT_EQ(tick.Events[0].Size, nx::replay::kMaxMessageSize);
  EXPECT_TRUE(
      std::equal(tick.Events[0].Bytes.begin(), tick.Events[0].Bytes.end(), longState.begin()));
}

TEST(ReplayWriter, EventsAfterTheLastFrameAreLeftOut) {
  TTestFolder folder;
  const auto path = folder / "end.nxreplay";
  std::vector<uint8_t> sync(16, 0);
  {
    TReplayWriter writer(path, SyntheticHeader(true));
    writer.Message(sync.data(), sync.size(), true);
    writer.EndTick();
    writer.Message(sync.data(), sync.size(), true);  // no frame followed these
    writer.Session(nx::TSessionEvent::PeerLeft);
    writer.Finish(TReplayOutcome::Won);
    EXPECT_TRUE(writer.Ok()) << writer.Error();
    EXPECT_EQ(writer.Ticks(), 1);
  }
  TReplayReader reader = TReplayReader::Open(path);
  EXPECT_EQ(reader.TickCount(), 1);
  EXPECT_EQ(reader.Outcome(), TReplayOutcome::Won);
}

// The file on disk always holds every tick but those of the last second, so a crash
// of the battle program loses at most that second; a recording never closed reads
// as cut short, and only when asked for.
TEST(ReplayWriter, ACrashLosesAtMostTheLastSecond) {
  TTestFolder folder;
  const auto path = folder / "crash.nxreplay";
  const auto ticks = SyntheticBattle({.ticks = 400, .seed = 3});
  {
    TReplayWriter writer(path, SyntheticHeader(false));
    int32_t rate = 20;
    for (const TTickInput& tick : ticks) {
      Feed(writer, tick);
      rate = tick.Rate;
      if (tick.Tick % 37 != 0) continue;
      const TReplayReader onDisk = TReplayReader::Open(path, {.AcceptCutShort = true});
      EXPECT_GE(onDisk.TickCount(), tick.Tick + 1 - rate) << "after tick " << tick.Tick;
      EXPECT_LE(onDisk.TickCount(), tick.Tick + 1);
    }
  }  // destroyed without Finish: the program ended without closing it
  try {
    TReplayReader::Open(path);
    FAIL() << "a replay without its end was read as whole";
  } catch (const nx::EReplayError& error) {
    EXPECT_NE(std::string(error.what()).find("cut short"), std::string::npos) << error.what();
  }
  TReplayReader reader = TReplayReader::Open(path, {.AcceptCutShort = true});
  EXPECT_TRUE(reader.CutShort());
  EXPECT_EQ(reader.Outcome(), TReplayOutcome::Unfinished);
  ExpectSameTicks(ticks, ReadAll(reader));
}

TEST(ReplayWriter, NeverReplacesAFile) {
  TTestFolder folder;
  const auto path = folder / "taken.nxreplay";
  WriteBytes(path, {1, 2, 3});
  EXPECT_THROW(TReplayWriter(path, SyntheticHeader(false)), nx::EReplayError);
  EXPECT_EQ(FileBytes(path), (std::vector<uint8_t>{1, 2, 3}));
}

// A full disk (here a file size limit) stops the recording; the battle's calls go on
// without an exception and the writer says why it stopped.
TEST(ReplayWriter, AWriteFailureStopsRecordingQuietly) {
  TTestFolder folder;
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 2000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  bool ok = true;
  std::string error;
  {
    TReplayWriter writer(folder / "full.nxreplay", SyntheticHeader(true));
    for (const TTickInput& tick : SyntheticBattle({.ticks = 2000, .network = true}))
      Feed(writer, tick);
    writer.Finish(TReplayOutcome::Won);
    ok = writer.Ok();
    error = writer.Error();
  }
  // Not even the header fits: the writer is refused and leaves no file behind.
  small.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  EXPECT_THROW(TReplayWriter(folder / "header.nxreplay", SyntheticHeader(true)), nx::EReplayError);
  EXPECT_FALSE(std::filesystem::exists(folder / "header.nxreplay"));
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(ok);
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

TEST(ReplayWriter, CallsOutsideTheContractAreRefused) {
  TTestFolder folder;
  TReplayWriter writer(folder / "contract.nxreplay", SyntheticHeader(false));  // slot 0 only
  TKeySet keys;
  keys.set(0x25);
  EXPECT_THROW(writer.Keys(1, keys), std::invalid_argument);
  EXPECT_THROW(writer.Keys(-1, keys), std::invalid_argument);
  EXPECT_THROW(writer.Second(61), std::invalid_argument);
  EXPECT_THROW(writer.Second(-1), std::invalid_argument);
  EXPECT_THROW(writer.Rate(0), std::invalid_argument);
  EXPECT_THROW(writer.WindowKey(256, 0), std::invalid_argument);
  EXPECT_THROW(writer.WindowKey(0x1B, 8), std::invalid_argument);
  EXPECT_TRUE(writer.Ok());
}

// The size goal: a 20-minute battle (24,000 ticks, keys held most of the time) well
// under 1 MB. The figures are printed for the benchmark notes.
TEST(ReplaySize, TwentyMinuteBattleStaysWellUnderAMegabyte) {
  for (bool network : {false, true}) {
    TTestFolder folder;
    const auto path = folder / "twenty.nxreplay";
    const auto ticks = SyntheticBattle({.ticks = 24000, .network = network});
    size_t held = 0;
    for (const TTickInput& tick : ticks) held += tick.Keys[0].any();
    Record(path, SyntheticHeader(network), ticks);
    const auto size = std::filesystem::file_size(path);
    std::printf(
        "20-minute %s battle: %ju bytes (%.0f bytes a minute; keys held in %.0f %% of ticks)\n",
        network ? "network (client side)" : "single-play", static_cast<uintmax_t>(size),
        size / 20.0, 100.0 * held / ticks.size());
    ::testing::Test::RecordProperty(network ? "network_bytes" : "single_bytes",
                                    std::to_string(size));
    EXPECT_GT(held, ticks.size() / 2);
    EXPECT_LT(size, network ? 512u << 10 : 128u << 10);
  }
}

}  // namespace
