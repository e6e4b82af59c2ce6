#pragma once
// TAidsAddition: the aids on the battle screen as one addition to the battle window's
// frame. After each tick's sensing it reads what the boat the console shows senses (so
// it follows a switch of the shown boat) and draws, after the console: the tactical
// display, the arrows towards sensed contacts off the view, and the event list with
// the shaken countdown and hit markers; over the outcome banner, its outline. It also
// keeps the battle's summary and writes it at the end for the launcher and the
// history. It changes nothing of the battle: it only reads.
#include <ctime>
#include <functional>

#include "battle/aids/AidOptions.h"
#include "battle/aids/BattleRecorder.h"
#include "battle/aids/EventWatch.h"
#include "battle/aids/OutcomeOutline.h"
#include "battle/aids/TacticalDisplay.h"
#include "battle/shell/FrameAddition.h"

class TRegUty;

class TAidsAddition : public IFrameAddition {
 public:
  // summaryFile: where the end-of-battle summary goes (beside the launcher's socket);
  // history: the store the history is kept in, none to keep none.
  TAidsAddition(const TAidOptions& options, std::filesystem::path summaryFile, TRegUty* history);

  void SceneSetUp(TMainForm& form) override;
  void MatchSetUp(TMainForm& form) override;
  void DrawOverlay(TMainForm& form, nx::TCanvas& canvas) override;
  void DrawTop(TMainForm& form, nx::TCanvas& canvas) override;
  void Closing(TMainForm& form, int won) override;

  const TAidOptions& Options() const { return options_; }
  const TEventWatch& Events() const { return events_; }
  // The wall clock of the summary's end (a test's own clock).
  std::function<int64_t()> Now = [] { return static_cast<int64_t>(std::time(nullptr)); };

 private:
  // Battle runs only: single play and network (not the viewer, the credits or the error).
  static bool Battle(const TMainForm& form);

  TAidOptions options_;
  std::filesystem::path summaryFile_;
  TRegUty* history_;
  TTacticalDisplay tactical_;
  TEventWatch events_;
  TOutcomeOutline outline_;
  TBattleRecorder recorder_;
  bool written_ = false;
};
