#include "media/ipc/BattleSummary.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <system_error>
#include <vector>

#include "media/ipc/RuntimeFolder.h"

namespace nx {
namespace {

constexpr std::string_view kMagic = "NXB1";
constexpr int64_t kMaxEndedAt = int64_t(1) << 40;

constexpr std::array<std::pair<TBattleResult, const char*>, 4> kResults{{
    {TBattleResult::Won, "won"},
    {TBattleResult::Lost, "lost"},
    {TBattleResult::Left, "left"},
    {TBattleResult::PeerGone, "peer-gone"},
}};
constexpr std::array<std::pair<TBattleCause, const char*>, 3> kCauses{{
    {TBattleCause::None, "none"},
    {TBattleCause::Torpedo, "torpedo"},
    {TBattleCause::Crushed, "crushed"},
}};

// The fields of a line, in the order they are written; each must come exactly once.
constexpr std::array<std::string_view, 12> kKeys{"result", "cause", "seconds", "shots",
                                                 "hits",   "hull",  "stage",   "level",
                                                 "net",    "own",   "enemy",   "ended"};

bool ShipCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == '.';
}

// A decimal number of at most 13 digits within [0, maximum].
std::optional<int64_t> Number(std::string_view text, int64_t maximum) {
  if (text.empty() || text.size() > 13) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > maximum) return std::nullopt;
  return value;
}

std::optional<std::string> Ship(std::string_view text) {
  if (text.size() > kSummaryMaxShipName) return std::nullopt;
  if (!std::all_of(text.begin(), text.end(), ShipCharacter)) return std::nullopt;
  return std::string(text);
}

int32_t Held(int64_t value, int64_t low, int64_t high) {
  return static_cast<int32_t>(std::clamp(value, low, high));
}

}  // namespace

const char* ResultToken(TBattleResult result) {
  for (const auto& [value, token] : kResults)
    if (value == result) return token;
  return "left";
}

const char* CauseToken(TBattleCause cause) {
  for (const auto& [value, token] : kCauses)
    if (value == cause) return token;
  return "none";
}

std::string SummaryShipName(std::string_view name) {
  std::string out;
  for (char c : name) {
    if (out.size() == kSummaryMaxShipName) break;
    if (ShipCharacter(c)) out += c;
  }
  return out;
}

std::string EncodeBattleSummary(const TBattleSummary& summary) {
  const int32_t shots = Held(summary.Shots, 0, kSummaryMaxShots);
  char numbers[200];
  std::snprintf(numbers, sizeof numbers,
                " seconds=%d shots=%d hits=%d hull=%d stage=%d level=%d net=%d",
                Held(summary.Seconds, 0, kSummaryMaxSeconds), shots, Held(summary.Hits, 0, shots),
                Held(summary.HullPercent, 0, 100), Held(summary.Stage, 0, 99),
                Held(summary.Level, 0, 3), summary.Network ? 1 : 0);
  return std::string(kMagic) + " result=" + ResultToken(summary.Result) +
         " cause=" + CauseToken(summary.Cause) + numbers +
         " own=" + SummaryShipName(summary.OwnShip) +
         " enemy=" + SummaryShipName(summary.EnemyShip) +
         " ended=" + std::to_string(std::clamp<int64_t>(summary.EndedAt, 0, kMaxEndedAt));
}

std::optional<TBattleSummary> DecodeBattleSummary(std::string_view text) {
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  if (text.size() > kBattleSummaryMaxBytes) return std::nullopt;
  for (char c : text)
    if (c < 0x20 || c > 0x7E) return std::nullopt;  // one line of plain ASCII

  std::vector<std::string_view> words;
  for (size_t at = 0; at <= text.size();) {
    const size_t space = std::min(text.find(' ', at), text.size());
    words.push_back(text.substr(at, space - at));
    at = space + 1;
  }
  if (words.size() != kKeys.size() + 1 || words[0] != kMagic) return std::nullopt;

  TBattleSummary summary;
  bool seen[kKeys.size()] = {};
  for (size_t i = 1; i < words.size(); ++i) {
    const std::string_view word = words[i];
    const size_t eq = word.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const std::string_view key = word.substr(0, eq), value = word.substr(eq + 1);
    const auto known = std::find(kKeys.begin(), kKeys.end(), key);
    if (known == kKeys.end() || seen[known - kKeys.begin()]) return std::nullopt;
    seen[known - kKeys.begin()] = true;

    std::optional<int64_t> number;
    auto bounded = [&](int64_t maximum) {
      number = Number(value, maximum);
      return number.has_value();
    };
    if (key == "result") {
      const auto it = std::find_if(kResults.begin(), kResults.end(),
                                   [&](const auto& entry) { return value == entry.second; });
      if (it == kResults.end()) return std::nullopt;
      summary.Result = it->first;
    } else if (key == "cause") {
      const auto it = std::find_if(kCauses.begin(), kCauses.end(),
                                   [&](const auto& entry) { return value == entry.second; });
      if (it == kCauses.end()) return std::nullopt;
      summary.Cause = it->first;
    } else if (key == "own" || key == "enemy") {
      std::optional<std::string> ship = Ship(value);
      if (!ship) return std::nullopt;
      (key == "own" ? summary.OwnShip : summary.EnemyShip) = *ship;
    } else if (key == "seconds") {
      if (!bounded(kSummaryMaxSeconds)) return std::nullopt;
      summary.Seconds = static_cast<int32_t>(*number);
    } else if (key == "shots") {
      if (!bounded(kSummaryMaxShots)) return std::nullopt;
      summary.Shots = static_cast<int32_t>(*number);
    } else if (key == "hits") {
      if (!bounded(kSummaryMaxShots)) return std::nullopt;
      summary.Hits = static_cast<int32_t>(*number);
    } else if (key == "hull") {
      if (!bounded(100)) return std::nullopt;
      summary.HullPercent = static_cast<int32_t>(*number);
    } else if (key == "stage") {
      if (!bounded(99)) return std::nullopt;
      summary.Stage = static_cast<int32_t>(*number);
    } else if (key == "level") {
      if (!bounded(3)) return std::nullopt;
      summary.Level = static_cast<int32_t>(*number);
    } else if (key == "net") {
      if (!bounded(1)) return std::nullopt;
      summary.Network = *number == 1;
    } else {  // ended
      if (!bounded(kMaxEndedAt)) return std::nullopt;
      summary.EndedAt = *number;
    }
  }
  // A decided battle names what sank; an undecided one nothing. No more hits than shots.
  const bool decided =
      summary.Result == TBattleResult::Won || summary.Result == TBattleResult::Lost;
  if (decided != (summary.Cause != TBattleCause::None)) return std::nullopt;
  if (summary.Hits > summary.Shots) return std::nullopt;
  return summary;
}

std::filesystem::path BattleSummaryPath() { return RuntimeFolder() / "BattleSummary"; }

bool WriteBattleSummary(const std::filesystem::path& file, const TBattleSummary& summary) {
  const std::filesystem::path folder = file.parent_path();
  std::error_code error;
  // Only beside a launcher's socket: the folder must be there already, and private.
  if (folder.empty() ||
      !std::filesystem::is_directory(std::filesystem::symlink_status(folder, error)))
    return false;
  if (!EnsurePrivateFolder(folder, nullptr)) return false;
  const std::string line = EncodeBattleSummary(summary) + "\n";
  std::string pattern = (folder / (file.filename().string() + ".XXXXXX")).string();
  const int fd = mkostemp(pattern.data(), O_CLOEXEC);  // mode 0600
  if (fd < 0) return false;
  bool written = true;
  for (size_t at = 0; written && at < line.size();) {
    const ssize_t n = write(fd, line.data() + at, line.size() - at);
    if (n > 0)
      at += static_cast<size_t>(n);
    else if (n < 0 && errno == EINTR)
      continue;
    else
      written = false;
  }
  written = close(fd) == 0 && written;
  if (written) written = std::rename(pattern.c_str(), file.c_str()) == 0;
  if (!written) unlink(pattern.c_str());
  return written;
}

std::optional<TBattleSummary> ReadBattleSummary(const std::filesystem::path& file) {
  const int fd = open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  std::string text;
  struct stat info {};
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == getuid() &&
      info.st_size >= 0 && static_cast<size_t>(info.st_size) <= kBattleSummaryMaxBytes + 1) {
    char buffer[kBattleSummaryMaxBytes + 2];
    size_t length = 0;
    for (;;) {
      const ssize_t n = read(fd, buffer + length, sizeof buffer - length);
      if (n > 0) {
        length += static_cast<size_t>(n);
        if (length == sizeof buffer) break;  // longer than any summary
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else {
        break;
      }
    }
    if (length < sizeof buffer) text.assign(buffer, length);
  }
  close(fd);
  if (text.empty()) return std::nullopt;
  return DecodeBattleSummary(text);
}

std::optional<TBattleSummary> TakeBattleSummary(const std::filesystem::path& file) {
  std::optional<TBattleSummary> summary = ReadBattleSummary(file);
  RemoveBattleSummary(file);
  return summary;
}

void RemoveBattleSummary(const std::filesystem::path& file) {
  std::error_code error;
  std::filesystem::remove(file, error);  // removes a link itself, never what it points to
}

}  // namespace nx
