#include "battle/shell/NetStateText.h"

std::string NetStateText(uint8_t state, int32_t frameLag) {
  switch (state) {
    case 1:
      return "Wait for Connect";
    case 2:
      return "Connecting";
    case 3:
      return "Connected";
    case 5:
      return "Player Left";
    case 6:
      return "FrameSync:" + std::to_string(frameLag);
    case 7:
      return "NetWork Error";
    default:
      return "";
  }
}
