#include "tools/sim/SimVerify.h"

#include <ostream>

#include "battle/replay/ReplayHeader.h"
#include "battle/shell/MainForm.h"
#include "battle/shell/ReplayedBattle.h"
#include "tools/sim/SimData.h"
#include "tools/sim/SimPlatform.h"

namespace nx {

int VerifyReplay(const TSimOptions& options, std::ostream& out, std::ostream& err) {
  const TSimData data(options.dataDir);
  std::unique_ptr<TReplayedBattle> replay;
  try {
    TReplayedBattle::TOpenOptions open;
    open.Installed = data.DataDir();
    open.ViewerSettings = false;
    replay = TReplayedBattle::Open(options.replayFile, open);
  } catch (const std::exception& error) {
    err << "nautilex-sim: " << error.what() << "\n";
    return kVerifyRefused;
  }
  const std::string name = "replay " + replay::Printable(options.replayFile);
  TReplayedBattle& battle = *replay;
  // Rate and keys come from the replay; the machine only carries the window.
  TSimPlatform platform(battle.Header().StartRate, battle.Header().Seed);
  TMainForm form(platform);
  form.ProgramName = "nautilex-sim";
  form.ProgramAdditions = false;
  form.PlayReplay(std::move(replay));
  form.FormCreate({});
  form.DX3DInitialize();  // the scene, then the match at the recorded clock
  while (battle.Step(form, false)) {
  }
  const TVerifyResult result = battle.Result();
  const std::string cut =
      battle.CutShort() ? " (the file was cut short: " + battle.CutReason() + ")" : "";
  if (!result.Matched) {
    err << "nautilex-sim: " << name << ": " << result.Message << cut << "\n";
    return kVerifyDiffers;
  }
  out << name << ": " << result.Message << cut << "\n";
  return kVerifyMatched;
}

}  // namespace nx
