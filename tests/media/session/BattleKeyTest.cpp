// The battle key: its text form, how the battle program finds it in its environment,
// and the battle session on loopback with real sockets keeping its second seat for
// whoever was given the key.
#include <gtest/gtest.h>

#include <set>

#include "media/session/BattleKey.h"
#include "tests/media/session/SessionTestKit.h"

namespace {

using namespace nxtest;

TEST(BattleKey, AFreshKeyEveryTimeWrittenAsSixtyFourHexDigits) {
  std::set<std::string> seen;
  for (int i = 0; i < 20; ++i) {
    const nx::TBattleKeyBytes key = nx::NewBattleKey();
    const std::string text = nx::BattleKeyText(key);
    ASSERT_EQ(text.size(), 64u);
    EXPECT_EQ(text.find_first_not_of("0123456789abcdef"), std::string::npos) << text;
    EXPECT_EQ(nx::BattleKeyOfText(text), key);
    seen.insert(text);
  }
  EXPECT_EQ(seen.size(), 20u);
}

TEST(BattleKey, OnlyAWellFormedKeyIsTakenFromTheEnvironment) {
  const std::string good(64, 'a');
  struct Case {
    std::optional<std::string> value;  // none: the variable unset
    std::optional<std::string> taken;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt},
      {"", std::nullopt},
      {good, good},
      {std::string(64, 'F'), std::string(64, 'f')},  // either case, given as written here
      {good.substr(1), std::nullopt},                // 63 digits
      {good + "a", std::nullopt},                    // 65
      {good.substr(1) + "g", std::nullopt},          // not a digit
      {good.substr(1) + " ", std::nullopt},
      {"kelp", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.value_or("(unset)"));
    if (c.value)
      setenv(nx::kBattleKeyVariable, c.value->c_str(), 1);
    else
      unsetenv(nx::kBattleKeyVariable);
    EXPECT_EQ(nx::BattleKeyFromEnvironment(), c.taken);
  }
  unsetenv(nx::kBattleKeyVariable);
}

class BattleSeat : public DXPlayLoopback {
 protected:
  // A battle program's session as it opens when started with `key` in its
  // environment ("" for none): the key, when there is one, is its join password.
  std::unique_ptr<TDXPlay> BattleProgram(const std::string& key) {
    auto play = MakePlay();
    if (key.empty()) {
      unsetenv(nx::kBattleKeyVariable);
    } else {
      TScopedEnv environment(nx::kBattleKeyVariable, key);
      if (const auto given = nx::BattleKeyFromEnvironment()) play->SetJoinPassword(*given);
    }
    return play;
  }
  // The client's side joining the host; the error text, or "" when it took the seat.
  std::string TakeSeat(TDXPlay& host, TDXPlay& client, const std::string& name) {
    try {
      WhilePumping({&host}, [&] { client.Join("NautilexBattle", name); });
    } catch (const EDXPlayError& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(BattleSeat, TheSecondSeatIsKeptForTheClientGivenTheKey) {
  const std::string key = nx::BattleKeyText(nx::NewBattleKey());
  auto host = BattleProgram(key);
  TRecorder rec;
  rec.Attach(*host);
  host->Open("NautilexBattle", "Kai");

  // Strangers who reach the battle port first: without a key, and with one of their own.
  auto stranger = BattleProgram("");
  EXPECT_EQ(TakeSeat(*host, *stranger, "Eve"), kDXPlayPasswordNeeded);
  auto guesser = BattleProgram(nx::BattleKeyText(nx::NewBattleKey()));
  EXPECT_EQ(TakeSeat(*host, *guesser, "Eve"), kDXPlayWrongPassword);
  EXPECT_FALSE(rec.Saw("add Eve 2"));

  auto client = BattleProgram(key);
  TRecorder clientRec;
  clientRec.Attach(*client);
  EXPECT_EQ(TakeSeat(*host, *client, "Mio"), "");
  EXPECT_TRUE(PumpUntil({host.get(), client.get()},
                        [&] { return rec.Saw("add Mio 2") && clientRec.Saw("add Mio 2"); }));
  // And with the seat taken, nobody else gets in, key or not.
  auto late = BattleProgram(key);
  EXPECT_NE(TakeSeat(*host, *late, "Eve"), "");
}

TEST_F(BattleSeat, ABattleStartedWithoutAKeyIsOpenAsAlways) {
  auto host = BattleProgram("");
  TRecorder rec;
  rec.Attach(*host);
  host->Open("NautilexBattle", "Kai");
  auto client = BattleProgram("");
  EXPECT_EQ(TakeSeat(*host, *client, "Mio"), "");
  EXPECT_TRUE(PumpUntil({host.get(), client.get()}, [&] { return rec.Saw("add Mio 2"); }));
}

}  // namespace
