#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "common/settings/RegUty.h"

namespace fs = std::filesystem;

namespace {

class RegUtyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("nx-settings-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    path_ = dir_ / "sub" / "settings.sqlite";
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
  fs::path path_;
};

TEST_F(RegUtyTest, WritesAndReadsEachTypeWithNamesIgnoringCase) {
  TRegUty reg(path_);
  ASSERT_TRUE(reg.IsOpen());
  reg.WriteString("Datapath", "/games/ssx");
  reg.WriteInteger("P2mode", 3);
  reg.WriteBool("cb_SeaTop", true);
  reg.WriteBool("cb_slowframe", false);
  reg.WriteInteger("Negative", -5);
  EXPECT_EQ(reg.ReadString("DataPath"), "/games/ssx");
  EXPECT_EQ(reg.ReadInteger("p2MODE"), 3);
  EXPECT_TRUE(reg.ReadBool("cb_Seatop"));
  EXPECT_FALSE(reg.ReadBool("cb_slowFrame"));
  EXPECT_EQ(reg.ReadInteger("negative"), -5);
  // Writing under another spelling replaces the one value.
  reg.WriteString("DATAPATH", "/other");
  EXPECT_EQ(reg.ReadString("Datapath"), "/other");
  EXPECT_EQ(reg.List().size(), 5u);
  // A fresh instance sees what the first one wrote.
  TRegUty again(path_);
  EXPECT_EQ(again.ReadInteger("P2MODE"), 3);
}

TEST_F(RegUtyTest, AbsentAndMistypedValuesFailWithTheStoreMessages) {
  TRegUty reg(path_);
  EXPECT_EQ(reg.ReadString("StageNo"), "");
  try {
    reg.ReadInteger("P1mode");
    FAIL() << "absent number must raise";
  } catch (const ERegistryError& e) {
    EXPECT_STREQ(e.what(), "'P1mode' の取得に失敗しました");
  }
  EXPECT_THROW(reg.ReadBool("cb_Fog"), ERegistryError);
  reg.WriteInteger("StageNo", 1);
  try {
    reg.ReadString("StageNo");
    FAIL() << "a number read as a string must raise";
  } catch (const ERegistryError& e) {
    EXPECT_STREQ(e.what(), "'StageNo' のﾃﾞｰﾀ型が不正です");
  }
  reg.WriteString("P1", "x.ssx");
  EXPECT_THROW(reg.ReadInteger("P1"), ERegistryError);
  reg.WriteString("Empty", "");
  EXPECT_EQ(reg.ReadString("Empty"), "");
}

TEST_F(RegUtyTest, StringsEndAtTheirFirstNul) {
  TRegUty reg(path_);
  reg.WriteString("Driver", std::string("DISPLAY1\0junk", 13));
  EXPECT_EQ(reg.ReadString("Driver"), "DISPLAY1");
}

TEST_F(RegUtyTest, RawDwordBytesAndForeignRowsDecodeSafely) {
  {
    TRegUty reg(path_);
    reg.WriteInteger("Seed", 0);
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
  const char* key = TRegUty::kKeyPath;
  auto insert = [&](const char* name, int type, const void* data, int size) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO reg_values VALUES (?1, ?2, ?3, ?4)", -1, &stmt,
                       nullptr);
    sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
    sqlite3_bind_text(stmt, 2, name, -1, SQLITE_STATIC);
    sqlite3_bind_int(stmt, 3, type);
    sqlite3_bind_blob(stmt, 4, data, size, SQLITE_STATIC);
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
    sqlite3_finalize(stmt);
  };
  const unsigned char four[] = {0x01, 0x02, 0x00, 0x80};
  insert("Raw", 4, four, 4);
  insert("Short", 4, four, 3);
  insert("Binary", 3, four, 4);
  insert("EmptyBinary", 3, four, 0);
  insert("EmptyDword", 4, nullptr, 0);
  // Whole numbers stored as integers: a DWORD holds 32 bits, nothing wider.
  auto insertNumber = [&](const char* name, sqlite3_int64 number) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO reg_values VALUES (?1, ?2, 4, ?3)", -1, &stmt,
                       nullptr);
    sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
    sqlite3_bind_text(stmt, 2, name, -1, SQLITE_STATIC);
    sqlite3_bind_int64(stmt, 3, number);
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
    sqlite3_finalize(stmt);
  };
  insertNumber("AllBits", 0xFFFFFFFFll);
  insertNumber("Lowest", -2147483648ll);
  insertNumber("Wide", 1ll << 40);
  insertNumber("WideNegative", -2147483649ll);
  sqlite3_close(db);
  TRegUty reg(path_);
  EXPECT_EQ(reg.ReadInteger("raw"), static_cast<int32_t>(0x80000201u));
  EXPECT_THROW(reg.ReadInteger("Short"), ERegistryError);
  EXPECT_THROW(reg.ReadString("Binary"), ERegistryError);
  EXPECT_THROW(reg.ReadInteger("Binary"), ERegistryError);
  // A value of size zero reads as the empty string whatever its type; as a number it
  // is still refused.
  EXPECT_EQ(reg.ReadString("EmptyBinary"), "");
  EXPECT_EQ(reg.ReadString("EmptyDword"), "");
  EXPECT_THROW(reg.ReadInteger("EmptyDword"), ERegistryError);
  EXPECT_EQ(reg.ReadInteger("AllBits"), -1);
  EXPECT_EQ(reg.ReadInteger("Lowest"), INT32_MIN);
  EXPECT_THROW(reg.ReadInteger("Wide"), ERegistryError);
  EXPECT_THROW(reg.ReadBool("WideNegative"), ERegistryError);
  EXPECT_NO_THROW(reg.List());
}

TEST_F(RegUtyTest, ListingPassesOverARowWithoutAName) {
  // A store another program made, with a looser table than ours.
  fs::create_directories(path_.parent_path());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
  const std::string key = TRegUty::kKeyPath;
  const std::string sql =
      "CREATE TABLE reg_values (key_path TEXT, name TEXT, type INTEGER, data BLOB);"
      "INSERT INTO reg_values VALUES ('" +
      key + "', NULL, 1, x'41'), ('" + key + "', 'P1', 1, x'41');";
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  TRegUty reg(path_);
  const auto values = reg.List();
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0].name, "P1");
}

TEST_F(RegUtyTest, StoreThatCannotBeOpenedReadsEmptyStringsAndRaisesOtherwise) {
  fs::create_directories(dir_);
  const fs::path blocked = dir_ / "file-not-folder";
  {
    FILE* f = std::fopen(blocked.c_str(), "w");
    std::fclose(f);
  }
  TRegUty reg(blocked / "settings.sqlite");
  EXPECT_FALSE(reg.IsOpen());
  EXPECT_EQ(reg.ReadString("Datapath"), "");
  EXPECT_THROW(reg.ReadInteger("P1mode"), ERegistryError);
  try {
    reg.WriteString("P1", "x");
    FAIL();
  } catch (const ERegistryError& e) {
    EXPECT_STREQ(e.what(), "'P1' の設定に失敗しました");
  }
}

TEST_F(RegUtyTest, FileIsPrivateToItsOwner) {
  TRegUty reg(path_);
  reg.WriteString("P1", "x");
  struct stat st {};
  ASSERT_EQ(stat(path_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(RegUtyTest, TwoProcessesWritingAndReadingAtOnceLoseNothing) {
  { TRegUty create(path_); }
  constexpr int kWrites = 300;
  auto work = [&](const char* prefix) {
    TRegUty reg(path_);
    for (int i = 0; i < kWrites; ++i) {
      const std::string name = std::string(prefix) + std::to_string(i);
      reg.WriteInteger(name, i);
      reg.WriteString("Shared", name);
      if (reg.ReadInteger(name) != i) return false;
      reg.ReadString("shared");
    }
    return true;
  };
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    bool ok = false;
    try {
      ok = work("child");
    } catch (...) {
    }
    _exit(ok ? 0 : 1);
  }
  bool parent_ok = false;
  EXPECT_NO_THROW(parent_ok = work("parent"));
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(parent_ok);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the other process saw a failure";
  TRegUty reg(path_);
  for (int i = 0; i < kWrites; ++i) {
    EXPECT_EQ(reg.ReadInteger("child" + std::to_string(i)), i);
    EXPECT_EQ(reg.ReadInteger("parent" + std::to_string(i)), i);
  }
}

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void PutBytes(const fs::path& path, const std::string& bytes, std::streamoff at = 0) {
  std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
  if (!out) out.open(path, std::ios::binary | std::ios::out);
  out.seekp(at);
  out << bytes;
}

// A store with many values, closed (so everything is in the main file).
void MakeStore(const fs::path& path, int values) {
  TRegUty reg(path);
  for (int i = 0; i < values; ++i)
    reg.WriteString("Value" + std::to_string(i), std::string(40, 'a' + i % 26));
}

TEST_F(RegUtyTest, ADamagedStoreIsFoundAndSetAsideForAFreshOne) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> damage;
  };
  const std::vector<Case> cases = {
      {"not a database",
       [](const fs::path& p) { PutBytes(p, std::string(3000, 'x') + "not a settings store"); }},
      {"broken pages",
       [](const fs::path& p) {
         MakeStore(p, 300);
         PutBytes(p, std::string(3000, '\xff'), 4096 + 8);  // the table's first page
       }},
      {"cut short",
       [](const fs::path& p) {
         MakeStore(p, 300);
         fs::resize_file(p, 3 * 4096);
       }},
      {"a table the programs cannot read",
       [](const fs::path& p) {
         sqlite3* db = nullptr;
         sqlite3_open(p.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE reg_values (what TEXT)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
  };
  const std::regex asideName(R"(settings\.sqlite\.damaged-\d{8}-\d{6})");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    fs::create_directories(path_.parent_path());
    c.damage(path_);
    const std::string damaged = Bytes(path_);
    TRegUty reg(path_);
    EXPECT_EQ(reg.State(), TRegUty::TState::Damaged);
    EXPECT_FALSE(reg.Problem().empty());
    EXPECT_FALSE(reg.IsOpen());
    EXPECT_EQ(reg.ReadString("Datapath"), "");
    EXPECT_THROW(reg.WriteBool("cb_shead", true), ERegistryError);

    const fs::path aside = reg.SetDamagedAside();
    ASSERT_FALSE(aside.empty()) << reg.Problem();
    EXPECT_EQ(aside.parent_path(), path_.parent_path());
    EXPECT_TRUE(std::regex_match(aside.filename().string(), asideName)) << aside;
    EXPECT_TRUE(Bytes(aside) == damaged);  // kept as it was
    EXPECT_EQ(reg.State(), TRegUty::TState::Open);
    reg.WriteBool("cb_shead", true);
    EXPECT_TRUE(reg.ReadBool("cb_shead"));
    EXPECT_EQ(reg.List().size(), 1u);
    TRegUty again(path_);
    EXPECT_EQ(again.State(), TRegUty::TState::Open);
    EXPECT_TRUE(again.ReadBool("CB_SHEAD"));
  }
}

TEST_F(RegUtyTest, SettingAsideKeepsTheEarlierDamagedFiles) {
  fs::create_directories(path_.parent_path());
  std::vector<fs::path> asides;
  for (int i = 0; i < 2; ++i) {  // twice within the same second
    PutBytes(path_, "damaged " + std::to_string(i) + std::string(2000, '#'));
    TRegUty reg(path_);
    ASSERT_EQ(reg.State(), TRegUty::TState::Damaged);
    asides.push_back(reg.SetDamagedAside());
    ASSERT_FALSE(asides.back().empty()) << reg.Problem();
    reg.WriteString("P1", "x");
    EXPECT_EQ(reg.ReadString("P1"), "x");
    fs::remove(path_);
    fs::remove(path_.string() + "-wal");
    fs::remove(path_.string() + "-shm");
  }
  EXPECT_NE(asides[0], asides[1]);
  EXPECT_EQ(Bytes(asides[0]).substr(0, 9), "damaged 0");
  EXPECT_EQ(Bytes(asides[1]).substr(0, 9), "damaged 1");
  // An empty file is a fresh store, not a damaged one; a sound one is never set aside.
  PutBytes(path_, "");
  TRegUty fresh(path_);
  EXPECT_EQ(fresh.State(), TRegUty::TState::Open);
  EXPECT_TRUE(fresh.SetDamagedAside().empty());
  EXPECT_TRUE(fs::exists(path_));
}

// Runs checks as a user who may not write the store: this user, or (as root, who
// may write anything) the unprivileged "nobody" in a child process. checks returns
// what failed, "" for nothing.
void AsAnotherUser(const std::function<std::string()>& checks) {
  if (getuid() != 0) {
    const std::string failed = checks();
    EXPECT_EQ(failed, "");
    return;
  }
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    std::string failed = "could not become nobody";
    if (setgid(65534) == 0 && setuid(65534) == 0) failed = checks();
    if (!failed.empty() && write(pipeFds[1], failed.data(), failed.size()) < 0) _exit(3);
    _exit(failed.empty() ? 0 : 1);
  }
  close(pipeFds[1]);
  std::string failed;
  char buf[256];
  for (ssize_t n; (n = read(pipeFds[0], buf, sizeof(buf))) > 0;) failed.append(buf, n);
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(failed, "");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(RegUtyTest, AReadOnlyStoreIsReadAndRefusesWritesWithTheStoreMessage) {
  struct Case {
    const char* what;
    const char* folder;
    bool folderReadOnly;
  };
  for (const Case& c :
       {Case{"the file", "sub", false}, Case{"the file and its folder", "odd ?#% name", true}}) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    const fs::path path = dir_ / c.folder / "settings.sqlite";
    {
      TRegUty reg(path);
      reg.WriteString("Datapath", "/games/ssx");
      reg.WriteInteger("P2mode", 3);
      reg.WriteBool("cb_Fog", true);
    }
    const fs::path folder = path.parent_path();
    if (getuid() == 0) {
      ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
      ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
    }
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    if (c.folderReadOnly) {
      ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    }
    const std::string before = Bytes(path);
    AsAnotherUser([&]() -> std::string {
      TRegUty reg(path);
      if (reg.State() != TRegUty::TState::ReadOnly)
        return "state " + std::to_string(int(reg.State())) + ": " + reg.Problem();
      if (reg.ReadString("DataPath") != "/games/ssx") return "string";
      if (reg.ReadInteger("p2mode") != 3) return "number";
      if (!reg.ReadBool("cb_fog")) return "flag";
      if (reg.List().size() != 3) return "list";
      try {
        reg.WriteBool("cb_shead", true);
        return "a write went through";
      } catch (const ERegistryError& e) {
        if (std::string(e.what()) != "'cb_shead' の設定に失敗しました") return e.what();
      }
      return "";
    });
    EXPECT_EQ(Bytes(path), before);
    chmod(folder.c_str(), 0755);
  }
}

TEST(RegUtyPath, HonoursTheEnvironment) {
  setenv("NAUTILEX_SETTINGS", "/tmp/explicit.sqlite", 1);
  EXPECT_EQ(TRegUty::DefaultPath(), fs::path("/tmp/explicit.sqlite"));
  unsetenv("NAUTILEX_SETTINGS");
  setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
  EXPECT_EQ(TRegUty::DefaultPath(), fs::path("/tmp/cfg/nautilex/settings.sqlite"));
  unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
