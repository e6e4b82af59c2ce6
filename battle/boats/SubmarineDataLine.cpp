#include "battle/boats/SubmarineDataLine.h"

#include <cmath>
#include <limits>

#include "battle/boats/FireSystem.h"
#include "battle/world/Moveobj.h"
#include "common/text/FieldReader.h"
#include "common/text/IgnoredLine.h"
#include "common/text/LenientNumber.h"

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
TSubmarineDataLine::TPlaced ReadPlaced(TLineReading& read, const std::string& value, int count) {
  TSubmarineDataLine::TPlaced result;
  const nx::KeyAndRest split = nx::SplitKey(value, ' ');
  result.Index = read.Integer(split.key);
  nx::TFieldReader fields(split.rest, ';');
  for (int i = 0; i < count; ++i) {
    // Offsets and sphere centres go to the scene as floats; a radius does not.
    result.Values[i] = i < 3 ? read.SceneReal(fields.Next()) : read.Real(fields.Next());
  }
  return result;
}

}  // namespace

TSubmarineDataLine TSubmarineDataLine::Read(std::string_view line, std::optional<int32_t> tubes) {
  TSubmarineDataLine out;
  const nx::KeyAndRest split = nx::SplitKey(line, ':');
  const std::string& key = split.key;
  const std::string& value = split.rest;
  // A key counts wherever it stands in the key field, even in what looks like a
  // comment; a line without one is a comment when it says so (";", "#") or is blank.
  if (!HasAnyKey(key)) {
    if (!nx::IsCommentLine(line)) out.Problem = "unknown key";
    return out;
  }
  TLineReading read;
  if (Has(key, "_UpDownSpeed")) out.UpDownSpeed = read.Real(value);
  if (Has(key, "_MaxSpeed")) out.MaxSpeed = read.Real(value);
  if (Has(key, "_Turnstep")) {
    // A turn needs some time: 0 or less would turn by an infinite step.
    const int32_t step = read.Integer(value);
    if (step > 0)
      out.TurnStep = step;
    else
      read.Note("a turn takes more than 0 seconds");
  }
  if (Has(key, "_LimitDepth")) out.LimitDepth = read.Integer(value);
  if (Has(key, "_MaxBitCount") && tubes) out.Capacity = read.Integer(value);
  if (Has(key, "_ShotCount") && tubes) {
    const int32_t count = read.Integer(value);
    if (count < 0 || count > kMaxTubes) {
      read.Note("tubes outside 0 to 32");  // the count stays as it was
    } else {
      out.TubeCount = count;
      tubes = count;  // for a tube later on this line
    }
  }
  if (Has(key, "_length")) out.Length = read.Integer(value);
  if (Has(key, "_width")) out.Width = read.Integer(value);
  if (Has(key, "_durability")) out.Durability = read.Integer(value);
  if (Has(key, "_ResistSpeed")) out.ResistSpeed = read.Real(value);
  if (Has(key, "_BySpeed")) out.BySpeed = read.Real(value);
  if (Has(key, "_CockPit")) {
    nx::TFieldReader fields(value, ',');
    TCockPit point;
    point.x = static_cast<float>(read.SceneReal(fields.Next()));
    point.y = static_cast<float>(read.SceneReal(fields.Next()));
    point.z = static_cast<float>(read.SceneReal(fields.Next()));
    out.CockPit = point;
  }
  if (Has(key, "_SpecialWeapon")) {
    const nx::KeyAndRest kind = nx::SplitKey(value, ';');
    const nx::KeyAndRest count = nx::SplitKey(kind.rest, ';');
    TSpecial special;
    special.Kind = read.Integer(kind.key);
    special.Count = read.Integer(count.key);
    special.Name = count.rest;  // the rest of the line, verbatim
    out.Special = std::move(special);
  }
  if (Has(key, "_PipeOffset") && tubes) {
    const TPlaced offset = ReadPlaced(read, value, 3);
    if (offset.Index >= 1 && offset.Index <= *tubes) {
      out.PipeOffset = offset;
    } else {
      read.Note("no tube " + std::to_string(offset.Index) + " (" + std::to_string(*tubes) +
                " tubes so far)");
    }
  }
  if (Has(key, "_MetaBall")) {
    const TPlaced ball = ReadPlaced(read, value, 4);
    if (ball.Index >= 0 && ball.Index < kMaxSpheres)
      out.Sphere = ball;
    else
      read.Note("sphere " + std::to_string(ball.Index) + " outside 0 to 49");
  }
  out.Problem = std::move(read.problem);
  return out;
}
