#include "battle/shell/CommandLine.h"

#include <charconv>

bool ParseStageNumber(const std::string& text, int32_t& value) {
  size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return false;
  const char* first = text.data() + start;
  const char* last = text.data() + text.size();
  // from_chars takes '-' but not '+'; one sign at most.
  if (*first == '+') {
    ++first;
    if (first != last && (*first == '+' || *first == '-')) return false;
  }
  if (first == last) return false;
  int32_t parsed = 0;
  auto [end, error] = std::from_chars(first, last, parsed);
  if (error != std::errc() || end != last) return false;
  value = parsed;
  return true;
}

TRunRequest ParseCommandLine(const std::vector<std::string>& args) {
  TRunRequest request;
  std::vector<std::string> words;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--windowed") {
      request.Windowed = true;
    } else if (arg == "--training") {
      request.Training = true;
    } else if (arg == "--replay") {
      if (i + 1 < args.size())
        request.ReplayFile = args[++i];
      else
        request.ErrorText = "--replay needs the file of a recorded battle";
    } else {
      words.push_back(arg);
    }
  }
  if (words.size() < 2) return request;  // none, or a lone argument: not from the launcher

  const std::string& keyword = words[0];
  auto readStage = [&]() {
    int32_t stage = 0;
    if (ParseStageNumber(words[1], stage))
      request.StageNumber = stage;
    else
      request.ErrorText = "'" + words[1] + "' is not a valid integer value";
  };
  if (keyword == "1998") {
    request.RunMode = TRunMode::SinglePlay;
    readStage();
  } else if (keyword == "1999") {
    request.RunMode = TRunMode::NetworkHost;
    readStage();
  } else if (keyword == "1997") {
    request.RunMode = TRunMode::NetworkClient;
    readStage();
  } else if (keyword == "VIEW") {
    request.RunMode = TRunMode::SubmarineView;
  } else if (keyword == "ROLL") {
    request.RunMode = TRunMode::Credits;
  }
  return request;
}
