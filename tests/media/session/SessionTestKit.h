#pragma once
// What the session tests share: a free port, a recorder of one component's events,
// pumping several components until something holds, and a loopback fixture.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "media/session/DXPlay.h"
#include "media/session/SessionPorts.h"
#include "tests/e2e/lobby/FreeUdpPort.h"

namespace nxtest {

using namespace std::chrono_literals;

// A UDP port nobody holds at this moment.
inline uint16_t FreePort() { return static_cast<uint16_t>(e2e::FreeUdpPort()); }

// What one component saw, in order.
struct TRecorder {
  std::vector<std::string> events;
  std::vector<std::pair<uint32_t, std::vector<uint8_t>>> messages;

  void Attach(TDXPlay& play) {
    play.OnOpen = [this](TDXPlay&) { events.push_back("open"); };
    play.OnClose = [this](TDXPlay&) { events.push_back("close"); };
    play.OnSessionLost = [this](TDXPlay&) { events.push_back("lost"); };
    play.OnAddPlayer = [this](TDXPlay& p, const TDXPlayPlayer& who) {
      events.push_back("add " + who.Name + " " + std::to_string(p.Players().size()));
    };
    play.OnDeletePlayer = [this](TDXPlay&, const TDXPlayPlayer& who) {
      events.push_back("delete " + who.Name);
    };
    play.OnMessage = [this](TDXPlay&, uint32_t from, const uint8_t* data, size_t size) {
      messages.push_back({from, std::vector<uint8_t>(data, data + size)});
    };
  }
  bool Saw(const std::string& e) const {
    return std::find(events.begin(), events.end(), e) != events.end();
  }
};

// Polls every component until done() or the time is up.
inline bool PumpUntil(std::vector<TDXPlay*> plays, const std::function<bool()>& done,
                      std::chrono::milliseconds limit = 2000ms) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    for (TDXPlay* p : plays) p->Poll();
    if (done()) return true;
    std::this_thread::sleep_for(2ms);
  }
  return false;
}

// Runs a blocking call (Join, Sessions) while other components are serviced on a
// helper thread, as they would be by their own programs. The helper is the only one
// touching them until it is joined.
template <typename F>
void WhilePumping(std::vector<TDXPlay*> plays, F&& call) {
  std::atomic<bool> stop{false};
  std::thread pump([&] {
    while (!stop) {
      for (TDXPlay* p : plays) p->Poll();
      std::this_thread::sleep_for(1ms);
    }
  });
  try {
    call();
  } catch (...) {
    stop = true;
    pump.join();
    throw;
  }
  stop = true;
  pump.join();
}

class DXPlayLoopback : public ::testing::Test {
 protected:
  void SetUp() override { port_ = FreePort(); }

  std::unique_ptr<TDXPlay> MakePlay(const char* app = nx::kBattleAppId, int max_players = 2) {
    auto p = std::make_unique<TDXPlay>(nx::GuidOf(app), max_players);
    p->Port = port_;
    p->TCPIPHostName = "127.0.0.1";
    p->TCPIPEnabled = true;
    p->SelectProvider(nx::kTcpIpProviderName);
    p->Timings.EnumerateMs = 300;
    p->Timings.JoinMs = 1000;
    return p;
  }

  // A host "P1" with a joined client "P2", both having seen each other.
  void OpenPair() {
    host_ = MakePlay();
    host_rec_.Attach(*host_);
    host_->Open("NautilexBattle", "P1");
    client_ = MakePlay();
    client_rec_.Attach(*client_);
    WhilePumping({host_.get()}, [&] { client_->Join("NautilexBattle", "P2"); });
    ASSERT_TRUE(PumpUntil({host_.get(), client_.get()}, [&] {
      return host_rec_.Saw("add P2 2") && client_rec_.Saw("add P2 2");
    }));
  }

  uint16_t port_ = 0;
  std::unique_ptr<TDXPlay> host_, client_;
  TRecorder host_rec_, client_rec_;
};

// Sets an environment variable for one test; the hosts read it on their threads, so
// it is set before they open and put back after they closed.
class TScopedEnv {
 public:
  TScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~TScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace nxtest
