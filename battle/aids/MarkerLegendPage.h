#pragma once
// TMarkerLegendPage: the pause menu's page that names each of the console's distinct
// contact markers (submarine, decoy, jammer, own and enemy torpedo, estimate) beside
// its shape and colour.
#include "battle/controls/HelpPage.h"

class TMarkerLegendPage : public IHelpPage {
 public:
  std::string Title() const override;
  void Draw(nx::TCanvas& canvas, const THelpBox& box) const override;
};
