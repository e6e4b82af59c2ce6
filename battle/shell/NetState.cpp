#include "battle/shell/NetState.h"

#include <cstdio>

#include "battle/texts/ShellTexts.h"

std::string NetStateText(TNetState state, int32_t frameLag, TBattleLanguage language) {
  auto say = [language](const TBattleText& text) {
    return language == TBattleLanguage::English ? text.english : text.original;
  };
  switch (state) {
    case TNetState::WaitingForClient:
      return say(texts::kWaitForConnect);
    case TNetState::Connecting:
      return say(texts::kConnecting);
    case TNetState::Connected:
      return say(texts::kConnected);
    case TNetState::PlayerLeft:
      return say(texts::kPlayerLeft);
    case TNetState::Synchronised: {
      char line[64];
      std::snprintf(line, sizeof line, say(texts::kFrameSync), frameLag);
      return line;
    }
    case TNetState::NetworkError:
      return say(texts::kNetworkError);
    default:
      return "";
  }
}
