#include "battle/shell/NetState.h"

std::string NetStateText(TNetState state, int32_t frameLag) {
  switch (state) {
    case TNetState::WaitingForClient:
      return "Wait for Connect";
    case TNetState::Connecting:
      return "Connecting";
    case TNetState::Connected:
      return "Connected";
    case TNetState::PlayerLeft:
      return "Player Left";
    case TNetState::Synchronised:
      return "FrameSync:" + std::to_string(frameLag);
    case TNetState::NetworkError:
      return "NetWork Error";
    default:
      return "";
  }
}
