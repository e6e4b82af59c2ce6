#include "battle/aids/MarkerLegendPage.h"

#include "battle/sensing/ContactMarkers.h"
#include "battle/texts/AidTexts.h"

std::string TMarkerLegendPage::Title() const { return Say(texts::kLegendTitle); }

void TMarkerLegendPage::Draw(nx::TCanvas& canvas, const THelpBox& box) const {
  DrawMarkerLegend(canvas, box.Left + 8, box.Top + 8);
}
