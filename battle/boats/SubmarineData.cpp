// The submarine's data file: its figures read line by line, leniently, with a note of
// every line that set nothing or could not be read.
#include <cmath>
#include <limits>
#include <stdexcept>

#include "battle/boats/Submarine.h"
#include "common/files/FileLookup.h"
#include "common/settings/RegUty.h"
#include "common/text/FieldReader.h"
#include "common/text/LenientNumber.h"
#include "common/text/LineReader.h"

namespace {

bool Has(const std::string& keyField, const char* key) {
  return keyField.find(key) != std::string::npos;
}

constexpr const char* kKeys[] = {
    "_UpDownSpeed", "_MaxSpeed", "_Turnstep",      "_LimitDepth", "_MaxBitCount",
    "_ShotCount",   "_length",   "_width",         "_durability", "_ResistSpeed",
    "_BySpeed",     "_CockPit",  "_SpecialWeapon", "_PipeOffset", "_MetaBall",
};

bool HasAnyKey(const std::string& keyField) {
  for (const char* key : kKeys)
    if (Has(keyField, key)) return true;
  return false;
}

// The numbers of one line, read by the lenient rules (a bad one is 0), with the first
// thing the line had to pass over.
class TLineReading {
 public:
  long double Real(std::string_view text) {
    long double value = 0;
    if (!nx::TryReadReal(text, value)) Note("not a number: \"" + nx::ShownLine(text) + "\"");
    return value;
  }
  // A figure the scene holds as a 32-bit float (a camera point, a launch point, a
  // sphere centre): a value that no such float can hold reads as 0 as well.
  long double SceneReal(std::string_view text) {
    const long double value = Real(text);
    if (std::fabs(value) <= std::numeric_limits<float>::max()) return value;
    Note("beyond a float: \"" + nx::ShownLine(text) + "\"");
    return 0;
  }
  int32_t Integer(std::string_view text) {
    int32_t value = 0;
    if (!nx::TryReadInteger(text, value))
      Note("not a whole number: \"" + nx::ShownLine(text) + "\"");
    return value;
  }
  void Note(std::string reason) {
    if (problem.empty()) problem = std::move(reason);
  }
  std::string problem;
};

// "number rest": the number before the first blank, and the three or four reals
// after it separated by ";".
struct TIndexedReals {
  int32_t index = 0;
  long double values[4] = {0, 0, 0, 0};
};
TIndexedReals ReadIndexedReals(TLineReading& read, const std::string& value, int count) {
  TIndexedReals result;
  const nx::KeyAndRest split = nx::SplitKey(value, ' ');
  result.index = read.Integer(split.key);
  nx::TFieldReader fields(split.rest, ';');
  for (int i = 0; i < count; ++i) {
    // Offsets and sphere centres go to the scene as floats; a radius does not.
    result.values[i] = i < 3 ? read.SceneReal(fields.Next()) : read.Real(fields.Next());
  }
  return result;
}

}  // namespace

std::string TSubmarine::ReadDataLine(std::string_view line) {
  const nx::KeyAndRest split = nx::SplitKey(line, ':');
  const std::string& key = split.key;
  const std::string& value = split.rest;
  // A key counts wherever it stands in the key field, even in what looks like a
  // comment; a line without one is a comment when it says so (";", "#") or is blank.
  if (!HasAnyKey(key)) return nx::IsCommentLine(line) ? "" : "unknown key";
  TLineReading read;
  if (Has(key, "_UpDownSpeed")) UpDownSpeed = read.Real(value);
  if (Has(key, "_MaxSpeed")) MaxSpeed = read.Real(value);
  if (Has(key, "_Turnstep")) {
    // A turn needs some time: 0 or less would turn by an infinite step.
    const int32_t step = read.Integer(value);
    if (step > 0)
      TurnStep = step;
    else
      read.Note("a turn takes more than 0 seconds");
  }
  if (Has(key, "_LimitDepth")) LimitDepth = read.Integer(value);
  if (Has(key, "_MaxBitCount") && FireSystem) FireSystem->SetCapacity(read.Integer(value));
  if (Has(key, "_ShotCount") && FireSystem) {
    const int32_t tubes = read.Integer(value);
    if (tubes < 0 || tubes > kMaxTubes) read.Note("tubes outside 0 to 32");
    FireSystem->SetTubeCount(tubes);
  }
  if (Has(key, "_length")) Length = read.Integer(value);
  if (Has(key, "_width")) Width = read.Integer(value);
  if (Has(key, "_durability")) {
    Durability = read.Integer(value);
    Hull = Durability;
  }
  if (Has(key, "_ResistSpeed")) ResistSpeed = read.Real(value);
  if (Has(key, "_BySpeed")) BySpeed = read.Real(value);
  if (Has(key, "_CockPit")) {
    nx::TFieldReader fields(value, ',');
    CockPit.x = static_cast<float>(read.SceneReal(fields.Next()));
    CockPit.y = static_cast<float>(read.SceneReal(fields.Next()));
    CockPit.z = static_cast<float>(read.SceneReal(fields.Next()));
  }
  if (Has(key, "_SpecialWeapon")) {
    const nx::KeyAndRest kind = nx::SplitKey(value, ';');
    const nx::KeyAndRest count = nx::SplitKey(kind.rest, ';');
    SpecialKind = read.Integer(kind.key);
    SpecialCount = read.Integer(count.key);
    SpecialName = count.rest;  // the rest of the line, verbatim
    if (FireSystem) FireSystem->SpecialStock = SpecialCount;
  }
  if (Has(key, "_PipeOffset") && FireSystem) {
    const TIndexedReals offset = ReadIndexedReals(read, value, 3);
    if (TFirePipe* tube = offset.index >= 1 ? FireSystem->Tube(offset.index) : nullptr) {
      tube->Offset = {offset.values[0], offset.values[1], offset.values[2]};
    } else {
      read.Note("no tube " + std::to_string(offset.index) + " (" +
                std::to_string(FireSystem->TubeCount) + " tubes so far)");
    }
  }
  if (Has(key, "_MetaBall")) {
    const TIndexedReals ball = ReadIndexedReals(read, value, 4);
    if (ball.index >= 0 && ball.index < kMaxSpheres) {
      Spheres[ball.index] = {ball.values[0], ball.values[1], ball.values[2], ball.values[3]};
      SphereCount = ball.index + 1;
    } else {
      read.Note("sphere " + std::to_string(ball.index) + " outside 0 to 49");
    }
  }
  return read.problem;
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
