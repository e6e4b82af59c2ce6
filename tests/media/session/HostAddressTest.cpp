#include <gtest/gtest.h>

#include "media/session/HostAddress.h"

namespace {

TEST(HostAddress, ReadsHostAndOptionalPort) {
  struct Case {
    const char* text;
    const char* host;
    uint16_t port;
  } cases[] = {
      {"192.168.0.7", "192.168.0.7", 27501},
      {"192.168.0.7:4000", "192.168.0.7", 4000},
      {"  gamebox :65535 ", "gamebox", 65535},
      {"", "127.0.0.1", 27501},
      {":4000", "127.0.0.1", 4000},
  };
  for (const Case& c : cases) {
    auto a = nx::ParseHostAddress(c.text, 27501);
    ASSERT_TRUE(a) << c.text;
    EXPECT_EQ(a->host, c.host) << c.text;
    EXPECT_EQ(a->port, c.port) << c.text;
  }
}

TEST(HostAddress, RefusesBadPortsAndIpv6) {
  for (const char* bad :
       {"host:", "host:0", "host:65536", "host:12x", "host:123456", "::1", "a:1:2"}) {
    EXPECT_FALSE(nx::ParseHostAddress(bad, 27501)) << bad;
  }
  EXPECT_FALSE(nx::ParseHostAddress("host", 0));  // no port anywhere
}

}  // namespace
