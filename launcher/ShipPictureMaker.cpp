#include "launcher/ShipPictureMaker.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QRect>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <thread>

#include "common/files/FileLookup.h"
#include "common/package/LhaReader.h"
#include "launcher/ChildProcess.h"
#include "launcher/ShipPictureCache.h"

namespace fs = std::filesystem;

namespace {

// The viewer's frame is 640 x 480 with a caption line at its top; a ship turned 100
// ticks (0.02 radians a tick) shows its flank, three quarters from astern, and fills
// the middle of the frame.
constexpr int kFrames = 100;
constexpr int kFrameWidth = 640, kFrameHeight = 480;
constexpr QRect kMiddle{80, 140, 480, 200};  // of the 640 x 480 frame
constexpr size_t kMaxShotBytes = 16u << 20;

// A private folder that goes with everything in it.
class TPrivateFolder {
 public:
  TPrivateFolder() {
    const char* tmp = std::getenv("TMPDIR");
    const fs::path base = tmp && *tmp && fs::path(tmp).is_absolute() ? fs::path(tmp) : "/tmp";
    std::string pattern = (base / "nautilex-ship-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;  // mode 0700
  }
  ~TPrivateFolder() {
    std::error_code error;
    if (!path_.empty()) fs::remove_all(path_, error);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

bool Say(std::string* why, const std::string& text) {
  if (why) *why = text;
  return false;
}

// Waits for the viewer; ends it when cancelled or late. True when it ended with 0.
bool WaitForViewer(pid_t pid, const std::atomic<bool>& cancel, int timeoutMs, std::string* why) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    int status = 0;
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
      return Say(why, "the viewer failed");
    }
    if (done < 0 && errno != EINTR) return Say(why, "the viewer was lost");
    const bool late = std::chrono::steady_clock::now() >= until;
    if (cancel || late) {
      ::kill(pid, SIGKILL);
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      return Say(why, cancel ? "cancelled" : "the viewer took too long");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace

QImage MakeShipPicture(const fs::path& viewer, const std::vector<nx::TPackageMember>& files,
                       const std::atomic<bool>& cancel, std::string* why, int timeoutMs) {
  const auto fail = [why](const char* text) {
    Say(why, text);
    return QImage();
  };
  if (viewer.empty() || ::access(viewer.c_str(), X_OK) != 0) return fail("no viewer");
  if (files.empty()) return fail("no model");
  TPrivateFolder folder;
  if (folder.Path().empty()) return fail("no temporary folder");
  for (const auto& file : files) {
    // Names from the package: only bare names, so nothing lands outside the folder.
    if (!nx::IsBareFileName(file.name)) return fail("a refused file name");
    std::ofstream out(folder.Path() / file.name, std::ios::binary);
    if (!out.write(file.data.data(), static_cast<std::streamsize>(file.data.size())))
      return fail("the model could not be written");
  }
  const fs::path shot = folder.Path() / "picture.png";
  const std::vector<std::string> argv = {viewer.string(),
                                         "--windowed",
                                         "--screenshot",
                                         shot.string(),
                                         "--frames",
                                         std::to_string(kFrames),
                                         (folder.Path() / files.front().name).string()};
  const pid_t pid =
      SpawnChild(argv, {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}}, true);
  if (pid <= 0) return fail("the viewer could not be started");
  if (!WaitForViewer(pid, cancel, timeoutMs, why)) return {};
  std::string bytes;
  QImage frame;
  if (!nx::ReadWholeFile(shot, bytes, kMaxShotBytes) ||
      !frame.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                          static_cast<int>(bytes.size()), "PNG") ||
      frame.isNull())
    return fail("the viewer's picture could not be read");
  // The middle of the frame, at whatever size the viewer saved it.
  const double sx = double(frame.width()) / kFrameWidth, sy = double(frame.height()) / kFrameHeight;
  const QRect middle(qRound(kMiddle.x() * sx), qRound(kMiddle.y() * sy),
                     qRound(kMiddle.width() * sx), qRound(kMiddle.height() * sy));
  return frame.copy(middle)
      .scaled(TShipPictureCache::kPictureSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
      .convertToFormat(QImage::Format_RGB32);
}
