#include "tools/sim/KeyScript.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string_view>

namespace nx {

namespace {

const TKeyScript::TKeySet kNoKeys;

// A whole token as an unsigned number, decimal or 0x hex; false when it is not one.
bool ReadNumber(std::string_view token, uint64_t& value) {
  int base = 10;
  if (token.size() > 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X')) {
    token.remove_prefix(2);
    base = 16;
  }
  if (token.empty()) return false;
  const auto result = std::from_chars(token.data(), token.data() + token.size(), value, base);
  return result.ec == std::errc() && result.ptr == token.data() + token.size();
}

}  // namespace

TKeyScript TKeyScript::Parse(std::istream& in, const std::string& name) {
  TKeyScript script;
  std::string line;
  int lineNumber = 0;
  const auto fail = [&](const std::string& what) {
    throw EKeyScriptError(name + ":" + std::to_string(lineNumber) + ": " + what);
  };
  while (std::getline(in, line)) {
    ++lineNumber;
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream fields(line);
    std::string token;
    if (!(fields >> token)) continue;
    uint64_t tick = 0;
    if (!ReadNumber(token, tick) || tick > static_cast<uint64_t>(INT64_MAX)) {
      fail("\"" + token + "\" is not a tick number");
    }
    TStep step{static_cast<int64_t>(tick), {}};
    while (fields >> token) {
      uint64_t code = 0;
      if (!ReadNumber(token, code)) fail("\"" + token + "\" is not a key code");
      if (code < 1 || code > 255) fail("key code " + token + " is outside 1 to 255");
      step.keys.set(code);
    }
    if (!script.steps_.empty() && step.tick < script.steps_.back().tick) {
      fail("tick " + std::to_string(step.tick) + " comes after tick " +
           std::to_string(script.steps_.back().tick));
    }
    if (!script.steps_.empty() && step.tick == script.steps_.back().tick) {
      script.steps_.back() = step;
    } else {
      script.steps_.push_back(step);
    }
  }
  if (in.bad()) throw EKeyScriptError(name + ": read error");
  return script;
}

TKeyScript TKeyScript::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw EKeyScriptError(path + ": cannot open the key script");
  return Parse(in, path);
}

const TKeyScript::TKeySet& TKeyScript::HeldAt(int64_t tick) const {
  const auto after = std::upper_bound(steps_.begin(), steps_.end(), tick,
                                      [](int64_t t, const TStep& step) { return t < step.tick; });
  if (after == steps_.begin()) return kNoKeys;
  return std::prev(after)->keys;
}

bool TKeyScript::IsHeld(int64_t tick, int code) const {
  return code >= 0 && code < 256 && HeldAt(tick).test(static_cast<size_t>(code));
}

}  // namespace nx
