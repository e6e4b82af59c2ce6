#include "battle/boats/SubmarineFigures.h"

#include "battle/boats/SubmarineDataLine.h"
#include "common/text/LineReader.h"

TSubmarineFigures TSubmarineFigures::Read(std::string_view text) {
  TSubmarineFigures figures;
  nx::TLineReader lines(text);
  std::string_view line;
  while (lines.Next(line)) {
    TSubmarineDataLine read = TSubmarineDataLine::Read(line, figures.TubeCount);
    if (read.UpDownSpeed) figures.UpDownSpeed = *read.UpDownSpeed;
    if (read.MaxSpeed) figures.MaxSpeed = *read.MaxSpeed;
    if (read.TurnStep) figures.TurnStep = *read.TurnStep;
    if (read.LimitDepth) figures.LimitDepth = *read.LimitDepth;
    if (read.Capacity) figures.Capacity = *read.Capacity;
    if (read.TubeCount) figures.TubeCount = *read.TubeCount;
    if (read.Length) figures.Length = *read.Length;
    if (read.Width) figures.Width = *read.Width;
    if (read.Durability) figures.Durability = *read.Durability;
    if (read.ResistSpeed) figures.ResistSpeed = *read.ResistSpeed;
    if (read.BySpeed) figures.BySpeed = *read.BySpeed;
    if (read.Special) {
      figures.SpecialKind = read.Special->Kind;
      figures.SpecialCount = read.Special->Count;
      figures.SpecialName = std::move(read.Special->Name);
    }
    if (!read.Problem.empty())
      figures.Ignored.push_back({lines.LineNumber(), nx::ShownLine(line), std::move(read.Problem)});
  }
  return figures;
}
