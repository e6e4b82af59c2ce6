// Who holds a host's peer slots while connection requests pour in: a real ENet host
// on loopback, screened by TPeerAdmission, and requests made by hand that are never
// completed (half-open connections), from one loopback address or several.
#include <enet/enet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

#include "media/session/PeerAdmission.h"
#include "media/session/SessionWire.h"
#include "tests/media/session/RawConnect.h"

namespace {

using namespace std::chrono_literals;

uint64_t NowMs() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

class PeerAdmissionTest : public ::testing::Test {
 protected:
  static constexpr size_t kSlots = 8;

  void SetUp() override {
    ASSERT_EQ(enet_initialize(), 0);
    ENetAddress address{};
    address.host = ENET_HOST_ANY;
    host_ = enet_host_create(&address, kSlots, 2, 0, 0);
    ASSERT_NE(host_, nullptr);
    port_ = host_->address.port;
    current_ = this;
    host_->intercept = [](ENetHost* host, ENetEvent*) {
      return current_->admission_.Screen(host, NowMs()) ? 1 : 0;
    };
  }
  void TearDown() override {
    if (host_) enet_host_destroy(host_);
    current_ = nullptr;
  }

  // Services the host for a while, sweeping after each pass as the session does.
  void Service(std::chrono::milliseconds time = 100ms) {
    const auto end = std::chrono::steady_clock::now() + time;
    ENetEvent ev;
    while (std::chrono::steady_clock::now() < end) {
      while (enet_host_service(host_, &ev, 1) > 0) {
      }
      admission_.Sweep(host_, NowMs());
    }
  }
  // Slots held, all of them or those of one loopback address 127.0.0.`source`.
  size_t Held(uint32_t source = 0) const {
    size_t n = 0;
    for (size_t i = 0; i < host_->peerCount; ++i) {
      const ENetPeer& p = host_->peers[i];
      if (p.state == ENET_PEER_STATE_DISCONNECTED) continue;
      if (source == 0 || ntohl(p.address.host) == 0x7F000000u + source) ++n;
    }
    return n;
  }
  void Flood(uint32_t source, int count) {
    for (int i = 0; i < count; ++i) nxtest::SendConnectRequest(port_, source, next_id_++);
  }

  static inline PeerAdmissionTest* current_ = nullptr;
  std::set<const ENetPeer*> players_;
  std::vector<const ENetPeer*> forgotten_;
  TPeerAdmission admission_{nx::kSessionConnectMagic, 300,
                            [this](const ENetPeer* p) { return players_.count(p) > 0; },
                            [this](ENetPeer* p) { forgotten_.push_back(p); }};
  ENetHost* host_ = nullptr;
  uint16_t port_ = 0;
  uint32_t next_id_ = 1;
};

TEST_F(PeerAdmissionTest, ARequestWithoutTheSessionsConnectValueTakesNoSlot) {
  for (uint32_t id = 1; id <= 4; ++id) nxtest::SendConnectRequest(port_, 1, id, 12345);
  Service();
  EXPECT_EQ(Held(), 0u);
  Flood(1, 1);
  Service();
  EXPECT_EQ(Held(), 1u);
}

TEST_F(PeerAdmissionTest, OneAddressHoldsOnlyAFewSlotsAndTheNewestStay) {
  Flood(2, 30);
  Service(50ms);
  EXPECT_EQ(Held(2), TPeerAdmission::kPendingPerAddress);
  // Another address still finds room.
  Flood(3, 1);
  Service(50ms);
  EXPECT_EQ(Held(3), 1u);
  EXPECT_FALSE(forgotten_.empty());  // the owner heard of every slot it lost
}

TEST_F(PeerAdmissionTest, WhenEverySlotIsTakenTheOldestPendingPeerMakesRoom) {
  // Slot-fillers from more addresses than the slots hold, two each.
  for (uint32_t source = 2; source < 2 + kSlots; ++source) Flood(source, 2);
  Service(50ms);
  ASSERT_EQ(Held(), kSlots);
  Flood(kSlots + 5, 1);  // a newcomer
  Service(50ms);
  EXPECT_EQ(Held(kSlots + 5), 1u);
  EXPECT_EQ(Held(), kSlots);
}

TEST_F(PeerAdmissionTest, PlayersAreNeverDisplacedAndHalfOpenSlotsExpire) {
  Flood(2, 2);
  Service(50ms);
  for (size_t i = 0; i < host_->peerCount; ++i)
    if (host_->peers[i].state != ENET_PEER_STATE_DISCONNECTED) players_.insert(&host_->peers[i]);
  ASSERT_EQ(players_.size(), 2u);
  Flood(2, 20);  // the players' own address floods on
  for (uint32_t source = 3; source < 3 + kSlots; ++source) Flood(source, 2);
  Service(50ms);
  for (const ENetPeer* p : players_) EXPECT_NE(p->state, ENET_PEER_STATE_DISCONNECTED);
  EXPECT_EQ(Held(), kSlots);
  // The half-open ones go after 300 ms; the (pretend) players stay.
  players_.clear();
  Service(500ms);
  EXPECT_EQ(Held(), 0u);
}

TEST_F(PeerAdmissionTest, TheSameRequestSentAgainKeepsItsSlot) {
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port_);
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const auto request = nxtest::ConnectRequest(77);
  for (int i = 0; i < 6; ++i) {
    sendto(fd, request.data(), request.size(), 0, reinterpret_cast<const sockaddr*>(&to),
           sizeof to);
    Service(10ms);
  }
  close(fd);
  EXPECT_EQ(Held(), 1u);
  EXPECT_TRUE(forgotten_.empty());
}

}  // namespace
