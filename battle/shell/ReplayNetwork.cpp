#include "battle/shell/ReplayNetwork.h"

TReplayNetwork::~TReplayNetwork() {
  if (net_.Session == &session_) net_.Session = nullptr;
}

void TReplayNetwork::Start(bool isHost) {
  net_.Session = &session_;
  net_.Active = true;
  net_.IsHost = isHost;
}

void TReplayNetwork::Deliver(const nx::TReplayEvent& message) {
  net_.Receive(message.FromHost ? kHostPlayer : kGuestPlayer, message.Bytes.data(), message.Size);
}

void TReplayNetwork::Reset() { net_.Reset(); }
