// The submarine's data file: its figures read line by line, leniently (by the rules of
// TSubmarineDataLine), with a note of every line that set nothing or could not be read.
#include <optional>
#include <stdexcept>

#include "battle/boats/Submarine.h"
#include "common/files/FileLookup.h"
#include "common/settings/RegUty.h"
#include "common/text/LineReader.h"

std::string TSubmarine::ReadDataLine(std::string_view line) {
  const TSubmarineDataLine read = TSubmarineDataLine::Read(
      line, FireSystem ? std::optional<int32_t>(FireSystem->TubeCount) : std::nullopt);
  if (read.UpDownSpeed) UpDownSpeed = *read.UpDownSpeed;
  if (read.MaxSpeed) MaxSpeed = *read.MaxSpeed;
  if (read.TurnStep) TurnStep = *read.TurnStep;
  if (read.LimitDepth) LimitDepth = *read.LimitDepth;
  // The fire control's figures come only for a boat that has one.
  if (read.Capacity) FireSystem->SetCapacity(*read.Capacity);
  if (read.TubeCount) FireSystem->SetTubeCount(*read.TubeCount);
  if (read.Length) Length = *read.Length;
  if (read.Width) Width = *read.Width;
  if (read.Durability) {
    Durability = *read.Durability;
    Hull = Durability;
  }
  if (read.ResistSpeed) ResistSpeed = *read.ResistSpeed;
  if (read.BySpeed) BySpeed = *read.BySpeed;
  if (read.CockPit) CockPit = *read.CockPit;
  if (read.Special) {
    SpecialKind = read.Special->Kind;
    SpecialCount = read.Special->Count;
    SpecialName = read.Special->Name;
    if (FireSystem) FireSystem->SpecialStock = SpecialCount;
  }
  if (read.PipeOffset) {
    const auto& at = read.PipeOffset->Values;
    FireSystem->Tube(read.PipeOffset->Index)->Offset = {at[0], at[1], at[2]};
  }
  if (read.Sphere) {
    const auto& ball = read.Sphere->Values;
    Spheres[read.Sphere->Index] = {ball[0], ball[1], ball[2], ball[3]};
    SphereCount = read.Sphere->Index + 1;
  }
  return read.Problem;
}

std::vector<nx::TIgnoredLine> TSubmarine::ReadDataText(std::string_view text) {
  std::vector<nx::TIgnoredLine> ignored;
  nx::TLineReader lines(text);
  std::string_view line;
  while (lines.Next(line)) {
    std::string problem = ReadDataLine(line);
    if (!problem.empty())
      ignored.push_back({lines.LineNumber(), nx::ShownLine(line), std::move(problem)});
  }
  return ignored;
}

void TSubmarine::LoadFromFile(const std::filesystem::path& path) {
  // An absent or unreadable setting means plain models.
  LoadFromFile(path, RegUty().ReadBoolOr("cb_textur", false));
}

void TSubmarine::LoadFromFile(const std::filesystem::path& path, bool textures) {
  const std::filesystem::path found = nx::FindFileNoCase(path);
  std::error_code error;
  if (!std::filesystem::exists(found, error)) return;
  Loaded = true;
  std::string text;
  if (!nx::ReadWholeFile(found, text, 1u << 20)) {
    throw std::runtime_error("cannot read submarine data file " + found.string());
  }
  Ignored = ReadDataText(text);
  std::filesystem::path mesh = found;
  mesh.replace_extension(".x");
  if (textures) mesh = mesh.parent_path() / ("T" + mesh.filename().string());
  // Relative texture names in the model are found beside it by the model loader.
  LoadMesh(nx::FindFileNoCase(mesh).string());
  DataFile = path;
  TagMesh(kBoatTag);
}
