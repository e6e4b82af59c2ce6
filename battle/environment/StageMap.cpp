#include "battle/environment/StageMap.h"

#include "common/text/FieldReader.h"
#include "common/text/LenientNumber.h"
#include "common/text/LineReader.h"

namespace {

// The fields of one line, read by the lenient rules (a bad number is 0), with the
// first field that could not be read.
class TFields {
 public:
  explicit TFields(const std::string& rest) : fields_(rest, ',') {}
  std::string Text() { return fields_.Next(); }
  int32_t Integer() {
    const std::string text = fields_.Next();
    int32_t value = 0;
    if (!nx::TryReadInteger(text, value) && problem.empty())
      problem = "not a whole number: \"" + nx::ShownLine(text) + "\"";
    return value;
  }
  long double Real() {
    const std::string text = fields_.Next();
    long double value = 0;
    if (!nx::TryReadReal(text, value) && problem.empty())
      problem = "not a number: \"" + nx::ShownLine(text) + "\"";
    return value;
  }
  std::string problem;

 private:
  nx::TFieldReader fields_;
};

}  // namespace

TStageMap TStageMap::Parse(std::string_view text) {
  TStageMap map;
  nx::TLineReader lines(text);
  std::string_view line;
  while (lines.Next(line)) {
    const nx::KeyAndRest split = nx::SplitKey(line, '=');
    std::string problem;
    if (!split.found) {
      if (!nx::IsCommentLine(line)) problem = "no \"=\"";
    } else {
      TFields fields(split.rest);
      if (split.key == "XFILE") {
        map.TerrainFile = fields.Text();
        map.Extent = fields.Integer();
        map.Reserved = fields.Integer();
        map.Scale = fields.Integer();
        map.HeightRange = fields.Integer();
        map.HeightBase = fields.Integer();
      } else if (split.key == "DEPTH") {
        map.Depth = fields.Integer();
      } else if (split.key == "TEXTURE") {
        map.TextureFile = fields.Text();
        map.TextureScale = fields.Real();
      } else if (!nx::IsCommentLine(line)) {
        fields.problem = "unknown key";
      }
      problem = fields.problem;
    }
    if (!problem.empty())
      map.Ignored.push_back({lines.LineNumber(), nx::ShownLine(line), std::move(problem)});
  }
  return map;
}
