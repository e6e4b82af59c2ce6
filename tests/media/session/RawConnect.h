#pragma once
// An ENet connection request made by hand, as a session peer makes it (the session's
// connect value included) but never to be followed by the acknowledgement of the
// host's answer: a half-open connection. Used by the unit tests and the attack tool.
#include <arpa/inet.h>
#include <enet/enet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "media/session/SessionWire.h"

namespace nxtest {

inline std::vector<uint8_t> ConnectRequest(uint32_t connect_id,
                                           uint32_t connect_value = nx::kSessionConnectMagic) {
  std::vector<uint8_t> out(sizeof(ENetProtocolHeader) + sizeof(ENetProtocolConnect));
  ENetProtocolHeader header{};
  header.peerID = htons(static_cast<uint16_t>(ENET_PROTOCOL_MAXIMUM_PEER_ID) |
                        static_cast<uint16_t>(ENET_PROTOCOL_HEADER_FLAG_SENT_TIME));
  header.sentTime = htons(static_cast<uint16_t>(connect_id));
  ENetProtocolConnect c{};
  c.header.command = static_cast<uint8_t>(ENET_PROTOCOL_COMMAND_CONNECT) |
                     static_cast<uint8_t>(ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE);
  c.header.channelID = 0xFF;
  c.header.reliableSequenceNumber = htons(1);
  c.incomingSessionID = 0xFF;
  c.outgoingSessionID = 0xFF;
  c.mtu = htonl(ENET_HOST_DEFAULT_MTU);
  c.windowSize = htonl(ENET_PROTOCOL_MAXIMUM_WINDOW_SIZE);
  c.channelCount = htonl(2);
  c.packetThrottleInterval = htonl(ENET_PEER_PACKET_THROTTLE_INTERVAL);
  c.packetThrottleAcceleration = htonl(ENET_PEER_PACKET_THROTTLE_ACCELERATION);
  c.packetThrottleDeceleration = htonl(ENET_PEER_PACKET_THROTTLE_DECELERATION);
  c.connectID = connect_id;
  c.data = htonl(connect_value);
  std::memcpy(out.data(), &header, sizeof header);
  std::memcpy(out.data() + sizeof header, &c, sizeof c);
  return out;
}

// Sends one request to port on 127.0.0.1 from a fresh source port of the loopback
// address 127.0.0.`source` (1: the usual one).
inline void SendConnectRequest(uint16_t port, uint32_t source, uint32_t connect_id,
                               uint32_t connect_value = nx::kSessionConnectMagic) {
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in from{};
  from.sin_family = AF_INET;
  from.sin_addr.s_addr = htonl(0x7F000000u + source);
  bind(fd, reinterpret_cast<const sockaddr*>(&from), sizeof from);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const std::vector<uint8_t> request = ConnectRequest(connect_id, connect_value);
  sendto(fd, request.data(), request.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  close(fd);
}

}  // namespace nxtest
