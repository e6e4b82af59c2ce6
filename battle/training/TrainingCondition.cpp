#include "battle/training/TrainingCondition.h"

#include <strings.h>

#include <cctype>
#include <vector>

#include "common/text/LenientNumber.h"
#include "media/display/VirtualKeys.h"

namespace {

enum class TArgument { None, Number, Kind, OptionalKind, KeyName };

struct TForm {
  const char* words;
  TConditionKind kind;
  TArgument argument;
};

// Every condition as it is written, its words first, then its one argument if any.
constexpr TForm kForms[] = {
    {"key", TConditionKind::Key, TArgument::KeyName},
    {"throttle above", TConditionKind::ThrottleAbove, TArgument::Number},
    {"throttle below", TConditionKind::ThrottleBelow, TArgument::Number},
    {"speed above", TConditionKind::SpeedAbove, TArgument::Number},
    {"speed below", TConditionKind::SpeedBelow, TArgument::Number},
    {"turned", TConditionKind::Turned, TArgument::Number},
    {"depth below", TConditionKind::DepthBelow, TArgument::Number},
    {"depth above", TConditionKind::DepthAbove, TArgument::Number},
    {"pinged", TConditionKind::Pinged, TArgument::None},
    {"contact", TConditionKind::Contact, TArgument::None},
    {"estimate", TConditionKind::Estimate, TArgument::None},
    {"analysis off", TConditionKind::AnalysisOff, TArgument::None},
    {"selected", TConditionKind::Selected, TArgument::Kind},
    {"tube ready", TConditionKind::TubeReady, TArgument::OptionalKind},
    {"fired", TConditionKind::Fired, TArgument::Kind},
    {"armed", TConditionKind::Armed, TArgument::Kind},
    {"steered", TConditionKind::Steered, TArgument::Number},
    {"lured", TConditionKind::Lured, TArgument::None},
    {"hit", TConditionKind::Hit, TArgument::None},
};

struct TKeyName {
  const char* name;
  int code;
};

constexpr TKeyName kKeyNames[] = {
    {"Space", nx::VK_SPACE},   {"Enter", nx::VK_RETURN},   {"Tab", nx::VK_TAB},
    {"Left", nx::VK_LEFT},     {"Right", nx::VK_RIGHT},    {"Up", nx::VK_UP},
    {"Down", nx::VK_DOWN},     {"PageUp", nx::VK_PRIOR},   {"PageDown", nx::VK_NEXT},
    {"Insert", nx::VK_INSERT}, {"Delete", nx::VK_DELETE},  {"Home", nx::VK_HOME},
    {"End", nx::VK_END},       {"Backspace", nx::VK_BACK},
};

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

bool Same(const std::string& a, const std::string& b) {
  return strcasecmp(a.c_str(), b.c_str()) == 0;
}

// How many of the form's words the text begins with: all of them, or 0.
size_t Matches(const TForm& form, const std::vector<std::string>& words) {
  const std::vector<std::string> wanted = Words(form.words);
  if (words.size() < wanted.size()) return 0;
  for (size_t i = 0; i < wanted.size(); ++i)
    if (!Same(words[i], wanted[i])) return 0;
  return wanted.size();
}

}  // namespace

int TrainingKeyCode(std::string_view name) {
  const std::string text(name);
  if (text.size() == 1) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
  }
  if (text.size() >= 2 && (text[0] == 'F' || text[0] == 'f')) {
    int32_t n = 0;
    if (nx::TryReadInteger(text.substr(1), n) && n >= 1 && n <= 12 &&
        text.find_first_not_of("0123456789", 1) == std::string::npos)
      return nx::VK_F1 + n - 1;
  }
  for (const TKeyName& key : kKeyNames)
    if (Same(text, key.name)) return key.code;
  return 0;
}

std::optional<TTrainingCondition> ParseTrainingCondition(std::string_view text,
                                                         std::string& reason) {
  const std::vector<std::string> words = Words(text);
  const TForm* form = nullptr;
  size_t used = 0;
  for (const TForm& candidate : kForms) {
    const size_t n = Matches(candidate, words);
    if (n > used) form = &candidate, used = n;
  }
  if (!form) {
    reason = "unknown condition";
    return std::nullopt;
  }
  const size_t given = words.size() - used;
  const bool optional = form->argument == TArgument::OptionalKind;
  const size_t wanted = form->argument == TArgument::None ? 0 : 1;
  if (given > wanted || (given < wanted && !optional)) {
    reason = given > wanted ? "more words than \"" + std::string(form->words) + "\" takes"
                            : "\"" + std::string(form->words) + "\" needs a figure";
    return std::nullopt;
  }
  TTrainingCondition condition{form->kind, 0};
  if (given == 0) return condition;
  const std::string& argument = words[used];
  if (form->argument == TArgument::KeyName) {
    condition.Value = TrainingKeyCode(argument);
    if (condition.Value == 0) {
      reason = "no key named \"" + argument + "\"";
      return std::nullopt;
    }
    return condition;
  }
  if (!nx::TryReadInteger(argument, condition.Value)) {
    reason = "not a whole number: \"" + argument + "\"";
    return std::nullopt;
  }
  if (form->argument != TArgument::Number && (condition.Value < 1 || condition.Value > 6)) {
    reason = "no weapon kind " + argument + " (1 to 6)";
    return std::nullopt;
  }
  return condition;
}

std::string DescribeCondition(const TTrainingCondition& condition) {
  for (const TForm& form : kForms) {
    if (form.kind != condition.Kind) continue;
    std::string text = form.words;
    switch (form.argument) {
      case TArgument::None:
        break;
      case TArgument::KeyName: {
        std::string name;
        for (const TKeyName& key : kKeyNames)
          if (key.code == condition.Value) name = key.name;
        if (name.empty() && condition.Value >= nx::VK_F1 && condition.Value <= nx::VK_F12)
          name = "F" + std::to_string(condition.Value - nx::VK_F1 + 1);
        if (name.empty()) name = std::string(1, static_cast<char>(condition.Value));
        text += " " + name;
        break;
      }
      case TArgument::OptionalKind:
        if (condition.Value != 0) text += " " + std::to_string(condition.Value);
        break;
      default:
        text += " " + std::to_string(condition.Value);
    }
    return text;
  }
  return "";
}
