// The credits roll of a won campaign: one line a line, headings tagged by size.
#include "tools/makedata/MakeData.h"

namespace nx {

std::string CreditsText() {
  const char* lines[] = {
      "<H1>NAUTILEX",
      "",
      "<H3>A submarine duel in the deep",
      "",
      "",
      "<H2>Design",
      "the Nautilex team",
      "",
      "<H2>Programming",
      "the Nautilex team",
      "",
      "<H2>Boats and Sea Floors",
      "the Nautilex team",
      "",
      "<H2>Sound",
      "the Nautilex team",
      "",
      "<H2>Testing",
      "every captain who went down with the ship",
      "",
      "",
      "<H3>The boats",
      "Practice",
      "SSN 01  SSN 02  SSN 03  SSN 04",
      "XSN 01  XSN 02  XSN 03  XSN 04",
      "BossShip",
      "",
      "",
      "<H2>Thank you for playing",
      "",
      "<H1>NAUTILEX",
      "the Nautilex team",
  };
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\r\n";
  // The roll stops once its last line has entered at the bottom edge: blank lines at
  // the end carry the closing lines up onto the screen first.
  for (int i = 0; i < 15; ++i) text += "\r\n";
  return text;
}

}  // namespace nx
