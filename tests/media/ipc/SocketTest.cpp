// The end-of-battle message on a real Unix socket: sender, listener, peer checks.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <vector>

#include "media/ipc/EndOfBattle.h"
#include "media/ipc/MessageListener.h"
#include "media/ipc/RuntimeFolder.h"
#include "tests/TempFolder.h"

namespace fs = std::filesystem;
using nx::TMessageListener;
using nx::TWindowMessage;

namespace {

// A raw client: connects to path and sends bytes; keeps the connection open when asked.
int RawSend(const fs::path& path, const std::vector<uint8_t>& bytes, bool keepOpen = false) {
  int s = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strcpy(addr.sun_path, path.c_str());
  EXPECT_EQ(connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
  if (!bytes.empty()) {
    EXPECT_EQ(send(s, bytes.data(), bytes.size(), 0), ssize_t(bytes.size()));
  }
  if (keepOpen) return s;
  close(s);
  return -1;
}

// A raw listener, to see exactly what the sender writes.
int RawListen(const fs::path& path) {
  int s = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strcpy(addr.sun_path, path.c_str());
  EXPECT_EQ(bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
  EXPECT_EQ(listen(s, 4), 0);
  return s;
}

// Sets an environment variable for one test.
class TEnv {
 public:
  TEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = getenv(name)) {
      old_ = old;
      had_ = true;
    }
    setenv(name, value.c_str(), 1);
  }
  ~TEnv() { had_ ? (void)setenv(name_, old_.c_str(), 1) : (void)unsetenv(name_); }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

}  // namespace

TEST(EndOfBattleSocket, PostedMessageArrivesAtTheListener) {
  TTempFolder dir;
  TEnv env("NAUTILEX_RUNTIME_DIR", (dir.Path() / "run").string());
  TMessageListener listener;
  std::string error;
  ASSERT_TRUE(listener.ListenAtLauncherSocket(&error)) << error;
  EXPECT_EQ(listener.Path(), dir.Path() / "run" / "TNautilexfm");

  struct stat st {};
  ASSERT_EQ(stat((dir.Path() / "run").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  EXPECT_TRUE(nx::PostEndOfBattle(1));
  EXPECT_TRUE(nx::PostEndOfBattle(0, 7));
  const auto got = listener.ReadPending();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], (TWindowMessage{0x801, 1, 0}));
  EXPECT_EQ(got[1], (TWindowMessage{0x801, 0, 7}));
  EXPECT_TRUE(listener.ReadPending().empty());
}

TEST(EndOfBattleSocket, SenderWritesExactlyTwelveBytesThenCloses) {
  TTempFolder dir;
  TEnv env("NAUTILEX_RUNTIME_DIR", dir.Path().string());
  int s = RawListen(dir.Path() / "TNautilexfm");
  ASSERT_TRUE(nx::PostEndOfBattle(1, 0));
  int conn = accept(s, nullptr, nullptr);
  ASSERT_GE(conn, 0);
  std::vector<uint8_t> buf(64);
  size_t got = 0;
  for (ssize_t n; (n = recv(conn, buf.data() + got, buf.size() - got, 0)) > 0;) got += n;
  buf.resize(got);
  EXPECT_EQ(buf, (std::vector<uint8_t>{0x01, 0x08, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
  close(conn);
  close(s);
}

TEST(EndOfBattleSocket, NoListenerMeansNothingSent) {
  TTempFolder dir;
  TEnv env("NAUTILEX_RUNTIME_DIR", dir.Path().string());
  EXPECT_FALSE(nx::PostEndOfBattle(1));  // no socket file at all
  EXPECT_FALSE(fs::exists(dir.Path() / "TNautilexfm"));

  // A socket file left by a launcher that died: bound, nobody listening.
  int s = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strcpy(addr.sun_path, (dir.Path() / "TNautilexfm").c_str());
  ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
  close(s);
  EXPECT_FALSE(nx::PostEndOfBattle(1));

  // A path too long for a socket address is refused, not cut.
  EXPECT_FALSE(nx::PostWindowMessage(dir.Path() / std::string(200, 'x'), {}));
}

TEST(EndOfBattleSocket, MalformedPeersAreDroppedAndDoNotBlockTheNextOne) {
  TTempFolder dir;
  TMessageListener listener;
  std::string error;
  ASSERT_TRUE(listener.Listen(dir.Path() / "sock", &error)) << error;
  const auto good = TWindowMessage{0x801, 1, 0}.Encode();
  std::vector<uint8_t> twelve(good.begin(), good.end());
  std::vector<uint8_t> thirteen = twelve;
  thirteen.push_back(9);

  RawSend(listener.Path(), {1, 8, 0, 0, 1});        // short
  RawSend(listener.Path(), thirteen);               // long
  RawSend(listener.Path(), {});                     // empty
  int silent = RawSend(listener.Path(), {}, true);  // connects and says nothing
  RawSend(listener.Path(), twelve);

  const auto start = std::chrono::steady_clock::now();
  const auto got = listener.ReadPending();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], (TWindowMessage{0x801, 1, 0}));
  close(silent);
}

TEST(EndOfBattleSocket, ListenReplacesStaleSocketButNotLiveOnesOrOtherFiles) {
  TTempFolder dir;
  const fs::path path = dir.Path() / "TNautilexfm";
  std::string error;
  {
    // Stale: bound by a process that is gone.
    int s = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strcpy(addr.sun_path, path.c_str());
    ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    close(s);
  }
  TMessageListener first;
  ASSERT_TRUE(first.Listen(path, &error)) << error;

  TMessageListener second;  // the first is alive: leave it alone
  EXPECT_FALSE(second.Listen(path, &error));
  EXPECT_NE(error.find("another launcher"), std::string::npos) << error;
  first.ReadPending();  // the probe's empty connection is dropped quietly
  EXPECT_TRUE(nx::PostWindowMessage(path, {0x801, 1, 0}));
  EXPECT_EQ(first.ReadPending().size(), 1u);

  first.Close();
  EXPECT_FALSE(fs::exists(path));

  const fs::path plain = dir.Path() / "plain";
  std::ofstream(plain) << "keep me";
  EXPECT_FALSE(second.Listen(plain, &error));
  EXPECT_TRUE(fs::exists(plain));
}

TEST(EndOfBattleSocket, CloseLeavesASocketThatReplacedOurs) {
  TTempFolder dir;
  const fs::path path = dir.Path() / "sock";
  TMessageListener listener;
  std::string error;
  ASSERT_TRUE(listener.Listen(path, &error)) << error;
  fs::remove(path);
  int other = RawListen(path);
  listener.Close();
  EXPECT_TRUE(fs::exists(path));
  close(other);
}

TEST(RuntimeFolder, EnvironmentDecidesTheFolder) {
  {
    TEnv a("NAUTILEX_RUNTIME_DIR", "/somewhere/run");
    EXPECT_EQ(nx::RuntimeFolder(), fs::path("/somewhere/run"));
    EXPECT_EQ(nx::LauncherSocketPath(), fs::path("/somewhere/run/TNautilexfm"));
  }
  TEnv a("NAUTILEX_RUNTIME_DIR", "");
  TEnv b("XDG_RUNTIME_DIR", "/run/user/1234");
  EXPECT_EQ(nx::RuntimeFolder(), fs::path("/run/user/1234/nautilex"));
}

TEST(RuntimeFolder, PrivateFolderIsCreatedTightenedAndNeverALink) {
  TTempFolder dir;
  std::string error;
  const fs::path fresh = dir.Path() / "a" / "b";
  ASSERT_TRUE(nx::EnsurePrivateFolder(fresh, &error)) << error;
  EXPECT_EQ(fs::status(fresh).permissions() & fs::perms::all, fs::perms::owner_all);

  const fs::path loose = dir.Path() / "loose";
  fs::create_directory(loose);
  fs::permissions(loose, fs::perms::all);
  ASSERT_TRUE(nx::EnsurePrivateFolder(loose, &error)) << error;
  EXPECT_EQ(fs::status(loose).permissions() & fs::perms::all, fs::perms::owner_all);

  const fs::path link = dir.Path() / "link";
  fs::create_directory_symlink(loose, link);
  EXPECT_FALSE(nx::EnsurePrivateFolder(link, &error));

  const fs::path file = dir.Path() / "file";
  std::ofstream(file) << "x";
  EXPECT_FALSE(nx::EnsurePrivateFolder(file, &error));
}

// Another user's process must neither be heard by the launcher nor hear the battle.
TEST(EndOfBattleSocket, PeersOfAnotherUserAreRefusedBothWays) {
  if (getuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  TTempFolder dir;
  fs::permissions(dir.Path(), fs::perms::all);  // so the other user can reach the socket
  const fs::path path = dir.Path() / "sock";
  TMessageListener listener;
  std::string error;
  ASSERT_TRUE(listener.Listen(path, &error)) << error;
  fs::permissions(path, fs::perms::all);

  // Another user writes a well-formed message to our listener (raw, since our own
  // sender would refuse a listener of another user): dropped.
  pid_t pid = fork();
  if (pid == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    int s = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strcpy(addr.sun_path, path.c_str());
    if (connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) _exit(2);
    const auto bytes = TWindowMessage{0x801, 1, 0}.Encode();
    _exit(send(s, bytes.data(), bytes.size(), 0) == 12 ? 0 : 2);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(listener.ReadPending().empty());
  EXPECT_TRUE(nx::PostWindowMessage(path, {0x801, 1, 0}));  // our own user is heard
  EXPECT_EQ(listener.ReadPending().size(), 1u);

  // Another user's listener: our sender refuses to hand it the outcome.
  const fs::path theirs = dir.Path() / "theirs";
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid = fork();
  if (pid == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    TMessageListener l;
    if (!l.Listen(theirs, nullptr)) _exit(3);
    chmod(theirs.c_str(), 0777);
    char c = 1;
    if (write(ready[1], &c, 1) != 1) _exit(4);
    sleep(5);
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  EXPECT_FALSE(nx::PostWindowMessage(theirs, {0x801, 1, 0}));
  kill(pid, SIGTERM);
  waitpid(pid, &status, 0);
  close(ready[0]);
  close(ready[1]);
}

namespace {

// Starts a process that posts {0x801, wParam, 0} to path once told to (a byte on
// the returned pipe), as a battle program or a forger would; returns its id.
struct TPoster {
  pid_t pid = -1;
  int go = -1;
};

TPoster StartPoster(const fs::path& path, int32_t wParam) {
  int pipeFds[2];
  EXPECT_EQ(pipe(pipeFds), 0);
  TPoster p;
  p.pid = fork();
  if (p.pid == 0) {
    close(pipeFds[1]);
    char c;
    if (read(pipeFds[0], &c, 1) != 1) _exit(3);
    _exit(nx::PostWindowMessage(path, {0x801, wParam, 0}) ? 0 : 2);
  }
  close(pipeFds[0]);
  p.go = pipeFds[1];
  return p;
}

// Lets the poster post and waits until it has.
void Post(TPoster& p) {
  const char c = 1;
  ASSERT_EQ(write(p.go, &c, 1), 1);
  close(p.go);
  int status = 0;
  ASSERT_EQ(waitpid(p.pid, &status, 0), p.pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace

TEST(EndOfBattleSocket, OnlyTheAcceptedProcessIsHeard) {
  TTempFolder dir;
  TMessageListener listener;
  std::string error;
  ASSERT_TRUE(listener.Listen(dir.Path() / "sock", &error)) << error;
  TPoster battle = StartPoster(listener.Path(), 1);
  TPoster forger = StartPoster(listener.Path(), 1);
  TPoster late = StartPoster(listener.Path(), 7);

  listener.AcceptOnlyFrom(battle.pid);
  Post(forger);
  Post(battle);
  const auto got = listener.ReadPending();
  ASSERT_EQ(got.size(), 1u);  // the forger's well-formed message is dropped
  EXPECT_EQ(got[0], (TWindowMessage{0x801, 1, 0}));

  // While no battle runs: nobody, not even this process.
  listener.AcceptOnlyFrom(0);
  EXPECT_TRUE(nx::PostWindowMessage(listener.Path(), {0x801, 1, 0}));
  Post(late);
  EXPECT_TRUE(listener.ReadPending().empty());

  listener.AcceptAnyPeer();
  EXPECT_TRUE(nx::PostWindowMessage(listener.Path(), {0x801, 0, 0}));
  EXPECT_EQ(listener.ReadPending().size(), 1u);
}

TEST(RuntimeFolder, FallbackIsAFreshPrivateFolderOfRandomName) {
  TTempFolder dir;
  struct Case {
    const char* what;
    std::string xdg;  // XDG_RUNTIME_DIR
    fs::path expectedParent;
  };
  fs::create_directory(dir.Path() / "xdg");
  fs::permissions(dir.Path() / "xdg", fs::perms::owner_all);
  fs::create_directory(dir.Path() / "open");
  fs::permissions(dir.Path() / "open", fs::perms::all);
  fs::create_directory(dir.Path() / "tmp");
  const std::vector<Case> cases = {
      {"a private runtime directory", (dir.Path() / "xdg").string(), dir.Path() / "xdg"},
      {"a runtime directory others may enter", (dir.Path() / "open").string(), dir.Path() / "tmp"},
      {"none", "", dir.Path() / "tmp"},
  };
  TEnv tmp("TMPDIR", (dir.Path() / "tmp").string());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TEnv xdg("XDG_RUNTIME_DIR", c.xdg);
    std::string error;
    const fs::path a = nx::MakeFallbackFolder(&error);
    const fs::path b = nx::MakeFallbackFolder(&error);
    ASSERT_FALSE(a.empty()) << error;
    ASSERT_FALSE(b.empty()) << error;
    EXPECT_NE(a, b);  // never the same name twice
    for (const fs::path& f : {a, b}) {
      EXPECT_EQ(f.parent_path(), c.expectedParent);
      EXPECT_EQ(f.filename().string().rfind("nautilex-", 0), 0u) << f;
      EXPECT_EQ(f.filename().string().size(), std::string("nautilex-XXXXXX").size());
      struct stat st {};
      ASSERT_EQ(lstat(f.c_str(), &st), 0);
      EXPECT_TRUE(S_ISDIR(st.st_mode));
      EXPECT_EQ(st.st_mode & 0777, 0700u);
      EXPECT_EQ(st.st_uid, getuid());
    }
  }
}
