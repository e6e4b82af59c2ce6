#include "battle/training/TrainingSteps.h"

#include <strings.h>

#include <cstdint>

#include "common/files/FileLookup.h"
#include "common/text/Cp932.h"
#include "common/text/FieldReader.h"
#include "common/text/LenientNumber.h"
#include "common/text/LineReader.h"
#include "media/display/VirtualKeys.h"

namespace {

constexpr size_t kShownCharacters = 80;

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Well-formed UTF-8: no stray continuation bytes, no overlong or surrogate forms, no
// code point beyond U+10FFFF.
bool IsUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    size_t extra = 0;
    uint32_t code = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      extra = 1, code = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2, code = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3, code = c & 0x07;
    } else {
      return false;
    }
    if (i + extra >= text.size()) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      if (!IsContinuation(next)) return false;
      code = (code << 6) | (next & 0x3F);
    }
    if ((extra == 2 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
        (extra == 3 && (code < 0x10000 || code > 0x10FFFF)))
      return false;
    i += extra + 1;
  }
  return true;
}

// A line as a person reads it in a trace: control bytes as "?", at most 80 characters.
std::string Shown(std::string_view line) {
  std::string shown;
  size_t characters = 0;
  for (char ch : line) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (!IsContinuation(c) && ++characters > kShownCharacters) {
      shown += "...";
      break;
    }
    shown += (c < 0x20 || c == 0x7F) ? '?' : ch;
  }
  return shown;
}

std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return "";
  const size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

// A text of the file for the screen: "\n" starts a new line, other control bytes
// become blanks.
std::string ScreenText(std::string_view value) {
  std::string text;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
      text += '\n';
      ++i;
    } else {
      const unsigned char c = static_cast<unsigned char>(value[i]);
      text += (c < 0x20 || c == 0x7F) ? ' ' : value[i];
    }
  }
  return Trimmed(text);
}

bool Is(const std::string& key, const char* name) { return strcasecmp(key.c_str(), name) == 0; }

class TReader {
 public:
  explicit TReader(TTrainingSteps& out) : out_(out) {}

  void Line(int number, std::string_view line) {
    number_ = number;
    line_ = line;
    if (number == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);  // a BOM
    if (nx::IsCommentLine(line)) return;
    if (line.size() > kTrainingLineLimit)
      return Skip("longer than " + std::to_string(kTrainingLineLimit) + " bytes");
    const nx::KeyAndRest split = nx::SplitKey(line, '=');
    if (!split.found) return Skip("no \"=\"");
    const std::string key = Trimmed(split.key);
    const std::string value = Trimmed(split.rest);
    if (Is(key, "STEP")) return Step(value);
    const bool known = Is(key, "TEXT.English") || Is(key, "TEXT.Original") ||
                       Is(key, "KEYS.English") || Is(key, "KEYS.Original") || Is(key, "DONE") ||
                       Is(key, "DO");
    if (!known) return Skip("unknown key");
    if (ignoringStep_) return Skip("more than " + std::to_string(kTrainingStepLimit) + " steps");
    if (out_.Steps.empty()) return Skip("before the first STEP");
    TTrainingStep& step = out_.Steps.back();
    if (Is(key, "TEXT.English")) step.Text.English = ScreenText(value);
    if (Is(key, "TEXT.Original")) step.Text.Original = ScreenText(value);
    if (Is(key, "KEYS.English")) step.Keys.English = ScreenText(value);
    if (Is(key, "KEYS.Original")) step.Keys.Original = ScreenText(value);
    if (Is(key, "DONE")) Condition(step, value);
    if (Is(key, "DO")) Action(step, value);
  }

  // Every step waits for something the player does.
  void Finish() {
    for (TTrainingStep& step : out_.Steps) {
      if (!step.Done.empty()) continue;
      step.Done.push_back({TConditionKind::Key, nx::VK_SPACE});
      out_.Skipped.push_back({step.Line, "STEP=" + Shown(step.Name),
                              "no condition it knows: the step waits for Space"});
    }
  }

 private:
  void Skip(std::string reason) {
    out_.Skipped.push_back({number_, Shown(line_), std::move(reason)});
  }

  void Step(const std::string& name) {
    if (out_.Steps.size() >= kTrainingStepLimit) {
      ignoringStep_ = true;
      return Skip("more than " + std::to_string(kTrainingStepLimit) + " steps");
    }
    TTrainingStep step;
    step.Name = name.empty() ? "step " + std::to_string(out_.Steps.size() + 1) : ScreenText(name);
    step.Line = number_;
    out_.Steps.push_back(std::move(step));
  }

  void Condition(TTrainingStep& step, const std::string& value) {
    if (step.Done.size() >= kTrainingConditionLimit)
      return Skip("more than " + std::to_string(kTrainingConditionLimit) + " conditions");
    std::string reason;
    if (auto condition = ParseTrainingCondition(value, reason))
      step.Done.push_back(*condition);
    else
      Skip(reason);
  }

  void Action(TTrainingStep& step, const std::string& value) {
    nx::TFieldReader words(value, ' ');
    const std::string verb = words.Next();
    const std::string kind = words.Next();
    int32_t number = 0;
    if (!Is(verb, "attack") || !words.Rest().empty()) return Skip("unknown action");
    if (!nx::TryReadInteger(kind, number) || (number != 1 && number != 2))
      return Skip("the target attacks with kind 1 or 2 only");
    step.Attack = static_cast<TWeaponKind>(number);
  }

  TTrainingSteps& out_;
  int number_ = 0;
  std::string_view line_;
  bool ignoringStep_ = false;
};

}  // namespace

TTrainingSteps ReadTrainingSteps(std::string_view text) {
  TTrainingSteps steps;
  // One encoding for the whole file: UTF-8 when it is that, else the game's Shift-JIS.
  const std::string utf8 = IsUtf8(text) ? std::string(text) : nx::Cp932ToUtf8(text);
  TReader reader(steps);
  nx::TLineReader lines(utf8);
  std::string_view line;
  while (lines.Next(line)) reader.Line(lines.LineNumber(), line);
  reader.Finish();
  return steps;
}

TTrainingSteps LoadTrainingSteps(const std::filesystem::path& dataFolder) {
  const std::filesystem::path file = nx::FindFileNoCase(dataFolder / kTrainingFileName);
  std::string text;
  std::error_code error;
  if (std::filesystem::file_size(file, error) > kTrainingFileLimit && !error) {
    TTrainingSteps steps;
    steps.Error =
        file.string() + " is larger than " + std::to_string(kTrainingFileLimit) + " bytes";
    return steps;
  }
  if (!nx::ReadWholeFile(file, text, kTrainingFileLimit)) {
    TTrainingSteps steps;
    steps.Error = "cannot read " + file.string();
    return steps;
  }
  return ReadTrainingSteps(text);
}
