#include "battle/aids/Aids.h"

#include <algorithm>

#include "battle/aids/AidsAddition.h"
#include "battle/aids/SoundMixAddition.h"
#include "common/settings/RegUty.h"
#include "media/ipc/BattleSummary.h"

std::vector<std::unique_ptr<IFrameAddition>> MakeAidAdditions(TRegUty& settings, bool replay) {
  std::vector<std::unique_ptr<IFrameAddition>> additions;
  additions.push_back(std::make_unique<TSoundMixAddition>(ReadSoundMix(settings)));
  TAidOptions options = TAidOptions::Read(settings);
  if (replay) options.BattleSummary = false;
  if (options.AnyOnScreen() || options.BattleSummary)
    additions.push_back(
        std::make_unique<TAidsAddition>(options, nx::BattleSummaryPath(), &settings));
  return additions;
}

std::vector<std::unique_ptr<IFrameAddition>> MakeAidAdditions(
    const std::vector<std::string>& args) {
  const bool noSummary = std::find(args.begin(), args.end(), "--replay") != args.end() ||
                         std::find(args.begin(), args.end(), "--training") != args.end();
  return MakeAidAdditions(RegUty(), noSummary);
}
