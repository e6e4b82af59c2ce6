#include "common/package/Unlha.h"

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "common/package/FlatExtractor.h"

namespace nx {
namespace {

struct Token {
  std::string text;
  bool quoted = false;
};

bool Tokenize(const std::string& command, std::vector<Token>& tokens) {
  size_t i = 0;
  while (i < command.size()) {
    if (command[i] == ' ' || command[i] == '\t') {
      ++i;
      continue;
    }
    Token token;
    if (command[i] == '"') {
      const size_t close = command.find('"', i + 1);
      if (close == std::string::npos) return false;
      token.text = command.substr(i + 1, close - i - 1);
      token.quoted = true;
      i = close + 1;
    } else {
      const size_t end = command.find_first_of(" \t", i);
      token.text = command.substr(i, end == std::string::npos ? std::string::npos : end - i);
      i = end == std::string::npos ? command.size() : end;
    }
    tokens.push_back(std::move(token));
  }
  return true;
}

int Report(std::string* output, int code, const std::string& text) {
  if (output) *output += text + "\n";
  return code;
}

}  // namespace

int Unlha(const std::string& command, std::string* output) {
  if (output) output->clear();
  std::vector<Token> tokens;
  if (!Tokenize(command, tokens)) return Report(output, kUnlhaBadCommand, "unclosed quote");
  size_t at = 0;
  if (tokens.empty() || (tokens[0].text != "e" && tokens[0].text != "E"))
    return Report(output, kUnlhaBadCommand, "only the command e is known");
  ++at;
  while (at < tokens.size() && !tokens[at].quoted && tokens[at].text.starts_with("-")) ++at;
  if (at >= tokens.size()) return Report(output, kUnlhaBadCommand, "no archive named");
  const std::filesystem::path archive = tokens[at++].text;

  std::filesystem::path destination = ".";
  if (at < tokens.size()) {
    std::string text = tokens[at].text;
    std::error_code error;
    const bool ends_with_separator = !text.empty() && (text.back() == '/' || text.back() == '\\');
    if (ends_with_separator || std::filesystem::is_directory(text, error)) {
      while (text.size() > 1 && (text.back() == '/' || text.back() == '\\')) text.pop_back();
      destination = text.empty() ? "." : text;
      ++at;
    }
  }
  std::vector<std::string> names;
  for (; at < tokens.size(); ++at) names.push_back(tokens[at].text);
  if (names.empty()) return Report(output, kUnlhaBadCommand, "no file named");
  for (const auto& name : names)
    if (!IsBareFileName(name))
      return Report(output, kUnlhaRefusedName, "refused name \"" + name + "\"");

  std::error_code error;
  if (!std::filesystem::is_directory(destination, error))
    return Report(output, kUnlhaWriteFailed, "no folder " + destination.string());

  if (!std::filesystem::is_regular_file(archive, error) || ::access(archive.c_str(), R_OK) != 0)
    return Report(output, kUnlhaCannotOpen, "cannot open archive " + archive.string());
  std::optional<TLhaReader> reader;
  try {
    reader.emplace(TLhaReader::OpenFile(archive));
  } catch (const EPackageError& e) {
    return Report(output, kUnlhaDamaged, e.what());  // there, but no archive
  }
  TExtractResult result;
  try {
    result = ExtractFlat(*reader, destination, names);
  } catch (const EExtractWriteError& e) {
    return Report(output, kUnlhaWriteFailed, e.what());
  } catch (const EPackageError& e) {
    return Report(output, kUnlhaDamaged, e.what());
  }
  for (const auto& name : result.written) Report(output, 0, "extracted " + name);
  if (!result.missing.empty()) {
    for (const auto& name : result.missing) Report(output, 0, "not in archive: " + name);
    return kUnlhaNotFound;
  }
  return kUnlhaOk;
}

}  // namespace nx
