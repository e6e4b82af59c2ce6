#include "battle/replay/ReplayFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <tuple>

#include "battle/replay/ReplayError.h"
#include "battle/replay/ReplaySummary.h"
#include "battle/replay/ReplayWriter.h"

namespace fs = std::filesystem;

namespace nx {

namespace {

constexpr int kMaxCounter = 9999;

bool IsDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsNameByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

// The order of our names: start time, then counter.
struct TAge {
  std::string time;  // "YYYYMMDD-HHMMSS" sorts as it reads
  int counter = 0;
  bool operator<(const TAge& other) const {
    return std::tie(time, counter) < std::tie(other.time, other.counter);
  }
};

TAge AgeOf(std::string_view name) {
  TAge age{std::string(name.substr(0, 15)), 0};
  if (name[15] == '-')
    age.counter = std::atoi(std::string(name.substr(16, name.find('_') - 16)).c_str());
  return age;
}

// A regular file (not a link) that starts with the replay mark.
bool StartsWithMark(const fs::path& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
  if (fd < 0) return false;
  struct stat info {};
  char mark[sizeof replay::kMagic] = {};
  const bool ours = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                    pread(fd, mark, sizeof mark, 0) == ssize_t(sizeof mark) &&
                    std::memcmp(mark, replay::kMagic, sizeof mark) == 0;
  close(fd);
  return ours;
}

}  // namespace

fs::path DefaultReplayFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && data[0] == '/') return fs::path(data) / "nautilex" / "replays";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return fs::path(home) / ".local" / "share" / "nautilex" / "replays";
  return {};
}

void EnsureReplayFolder(const fs::path& folder) {
  if (folder.empty()) throw EReplayError("no folder for replays (neither XDG_DATA_HOME nor HOME)");
  std::error_code error;
  if (fs::is_directory(folder, error)) return;
  fs::create_directories(folder, error);
  if (error || !fs::is_directory(folder))
    throw EReplayError("cannot create the replay folder " + folder.string() + ": " +
                       error.message());
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
}

std::string SafeNamePart(std::string_view text, size_t maxSize) {
  std::string part;
  for (char c : text.substr(0, maxSize)) part += IsNameByte(c) ? c : '_';
  return part.empty() ? "unknown" : part;
}

std::string ReplayFileName(int64_t startTime, const TReplayHeader& header, int counter) {
  const std::time_t time = static_cast<std::time_t>(startTime);
  std::tm utc{};
  char stamp[32] = "00000000-000000";
  if (gmtime_r(&time, &utc) && utc.tm_year + 1900 >= 0 && utc.tm_year + 1900 <= 9999)
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  const TReplaySummary summary = SummarizeHeader(header);
  std::string name = stamp;
  if (counter > 0) name += "-" + std::to_string(std::min(counter, kMaxCounter));
  name += "_" + SafeNamePart(summary.Stage) + "_" + SafeNamePart(summary.Ships[0]) + "_vs_" +
          SafeNamePart(summary.Ships[1]) + kReplayExtension;
  return name;
}

bool IsReplayFileName(std::string_view name) {
  const std::string_view extension = kReplayExtension;
  if (name.size() < 15 + 2 + extension.size() ||
      name.substr(name.size() - extension.size()) != extension)
    return false;
  if (!IsDigits(name.substr(0, 8)) || name[8] != '-' || !IsDigits(name.substr(9, 6))) return false;
  std::string_view rest = name.substr(15, name.size() - 15 - extension.size());
  if (rest[0] == '-') {
    const size_t underscore = rest.find('_');
    if (underscore == std::string_view::npos || underscore < 2 || underscore > 5 ||
        !IsDigits(rest.substr(1, underscore - 1)))
      return false;
    rest.remove_prefix(underscore);
  }
  return rest.size() >= 2 && rest[0] == '_' && std::all_of(rest.begin(), rest.end(), IsNameByte);
}

std::unique_ptr<TReplayWriter> CreateReplay(const fs::path& folder, const TReplayHeader& header) {
  EnsureReplayFolder(folder);
  for (int counter = 0; counter <= kMaxCounter; ++counter) {
    const fs::path path = folder / ReplayFileName(header.StartTime, header, counter);
    std::error_code error;
    if (fs::exists(fs::symlink_status(path, error))) continue;
    return std::make_unique<TReplayWriter>(path, header);
  }
  throw EReplayError("too many replays of one second in " + folder.string());
}

std::vector<fs::path> PruneReplays(const fs::path& folder, int keep, const fs::path& spared) {
  const auto isSpared = [&](const fs::path& path) {
    std::error_code ignored;
    return !spared.empty() && (path == spared || fs::equivalent(path, spared, ignored));
  };
  std::vector<std::pair<TAge, fs::path>> ours;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (!IsReplayFileName(name) || it->is_symlink(error) || !it->is_regular_file(error)) continue;
    if (!StartsWithMark(it->path())) continue;
    ours.emplace_back(AgeOf(name), it->path());
  }
  std::sort(ours.begin(), ours.end(),
            [](const auto& a, const auto& b) { return b.first < a.first; });
  // The spared file is one of those kept, wherever its name sorts.
  int kept =
      std::any_of(ours.begin(), ours.end(), [&](const auto& o) { return isSpared(o.second); });
  std::vector<fs::path> deleted;
  for (const auto& [age, path] : ours) {
    if (isSpared(path)) continue;
    if (kept < keep) {
      ++kept;
      continue;
    }
    std::error_code removeError;
    if (fs::remove(path, removeError)) deleted.push_back(path);
  }
  return deleted;
}

}  // namespace nx
