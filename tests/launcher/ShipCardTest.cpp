// The ship cards beside the ship lists: the figures read from the game's real package
// by the battle's own rules, the picture drawn once by the real model viewer and found
// again in the cache folder, a plain card for a ship the package cannot give, and the
// cache folder's content taken as outside input.
#include <sys/stat.h>

#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <atomic>
#include <chrono>
#include <thread>

#include "battle/boats/SubmarineFigures.h"
#include "common/package/Package.h"
#include "common/package/Scramble.h"
#include "launcher/LauncherLanguage.h"
#include "launcher/MatchRules.h"
#include "launcher/ShipLibrary.h"
#include "launcher/ShipPictureCache.h"
#include "launcher/ShipPictureMaker.h"
#include "launcher/pages/ShipCard.h"
#include "tests/launcher/LauncherWindowFixture.h"

namespace {

const fs::path kBuild = NAUTILEX_BUILD_DIR;
const fs::path kGamePackage = kBuild / "ssx" / "Submarines.pck";
const fs::path kViewer = kBuild / "nautilex-view";

using TShip = TShipLibrary::TShip;

// Asks the library for a ship and waits until both its figures and its picture are
// settled.
const TShip& Settled(TShipLibrary& library, const QString& name) {
  library.Ship(name);
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        const TShip& ship = library.Ship(name);
        return ship.figuresState != TShip::TFigures::Reading &&
               ship.pictureState != TShip::TPicture::Coming;
      },
      60000))
      << name.toStdString();
  return library.Ship(name);
}

// The member of the game's package with that name, read as the launcher reads it.
std::string GameMember(const std::string& name) {
  for (auto& m : nx::ReadPackageMembers(ReadFile(kGamePackage), nx::kDefaultPackageKey, {name}))
    if (m.name == name) return m.data;
  return {};
}

// A share of pixels (0 to 1) of the picture that are not the plain sea behind the ship.
double ShipShare(const QImage& picture) {
  if (picture.isNull()) return 0;
  const QRgb corner = picture.pixel(0, 0);
  int differing = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb p = picture.pixel(x, y);
      if (std::abs(qRed(p) - qRed(corner)) + std::abs(qGreen(p) - qGreen(corner)) +
              std::abs(qBlue(p) - qBlue(corner)) >
          60)
        ++differing;
    }
  return double(differing) / (picture.width() * picture.height());
}

class ShipLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override { QtApp(); }
  std::unique_ptr<TShipLibrary> Library(fs::path package, fs::path viewer, fs::path pictures,
                                        std::string key = nx::kDefaultPackageKey) {
    return std::make_unique<TShipLibrary>(TShipLibrary::TSources{
        std::move(package), [key] { return key; }, std::move(viewer), std::move(pictures)});
  }
  TTempFolder dir;
};

TEST_F(ShipLibraryTest, FiguresAreTheDataFilesAndThePictureIsDrawnOnceThenFoundInTheCache) {
  const fs::path pictures = dir.Path() / "cache" / "ships";
  auto library = Library(kGamePackage, kViewer, pictures);
  const TShip& ship = Settled(*library, "SSN_03");
  ASSERT_EQ(ship.figuresState, TShip::TFigures::Ready);
  const TSubmarineFigures expected = TSubmarineFigures::Read(GameMember("SSN_03.ssx"));
  EXPECT_EQ(ship.figures.MaxSpeed, expected.MaxSpeed);
  EXPECT_EQ(ship.figures.LimitDepth, -1100);
  EXPECT_EQ(ship.figures.Durability, expected.Durability);
  EXPECT_EQ(ship.figures.TubeCount, 6);
  EXPECT_EQ(ship.figures.SpecialName, "Barracuda HT");

  ASSERT_EQ(ship.pictureState, TShip::TPicture::Ready);
  EXPECT_EQ(ship.picture.size(), TShipPictureCache::kPictureSize);
  // A ship shows in it, not an empty sea.
  EXPECT_GT(ShipShare(ship.picture), 0.05);
  ASSERT_EQ(FolderNames(pictures).size(), 1u);
  struct stat st {};
  ASSERT_EQ(::stat(pictures.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  // A second launcher without any viewer finds the picture kept.
  const QImage drawn = ship.picture.convertToFormat(QImage::Format_RGB32);
  library.reset();  // and the ship with it
  auto again = Library(kGamePackage, "", pictures);
  const TShip& kept = Settled(*again, "SSN_03");
  ASSERT_EQ(kept.pictureState, TShip::TPicture::Ready);
  EXPECT_EQ(kept.picture.convertToFormat(QImage::Format_RGB32), drawn);
}

// A ship the package cannot give has no figures and no picture, and nothing else
// goes wrong.
TEST_F(ShipLibraryTest, AMissingOrDamagedPackageOrShipGivesAPlainEntry) {
  const fs::path damaged = dir.Path() / "damaged.pck";
  std::string bytes = ReadFile(kGamePackage);
  bytes.resize(bytes.size() / 3);
  WriteFile(damaged, bytes);
  const fs::path garbage = dir.Path() / "garbage.pck";
  WriteFile(garbage, std::string(5000, '\x5a'));
  const fs::path bigData = dir.Path() / "big.pck";
  WriteFile(bigData,
            nx::MakePackage({{"SSN_01.ssx", std::string(TShipLibrary::kMaxDataFileBytes + 1, ' ')}},
                            nx::kDefaultPackageKey));
  struct Case {
    const char* what;
    fs::path package;
    std::string key;
    QString ship;
  } cases[] = {
      {"no package", dir.Path() / "none.pck", nx::kDefaultPackageKey, "SSN_01"},
      {"a cut package", damaged, nx::kDefaultPackageKey, "XSN_04"},
      {"garbage", garbage, nx::kDefaultPackageKey, "SSN_01"},
      {"the wrong key", kGamePackage, "zz", "SSN_01"},
      {"no key", kGamePackage, "", "SSN_01"},
      {"a ship it lacks", kGamePackage, nx::kDefaultPackageKey, "Nautilus"},
      {"a name that is a path", kGamePackage, nx::kDefaultPackageKey, "../ssx/SSN_01"},
      {"a data file too long", bigData, nx::kDefaultPackageKey, "SSN_01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto library = Library(c.package, kViewer, dir.Path() / "pictures", c.key);
    const TShip& ship = Settled(*library, c.ship);
    EXPECT_EQ(ship.figuresState, TShip::TFigures::Missing);
    EXPECT_EQ(ship.pictureState, TShip::TPicture::None);
  }
}

// The card shows the data page's figures with its own labels in the original texts
// and plain ones in English, follows the list, and shows a plain card for a ship
// without data.
class ShipCardTest : public ShipLibraryTest {
 protected:
  struct TShown {
    std::unique_ptr<TShipLibrary> library;
    std::unique_ptr<TLauncherLanguage> language;
    std::unique_ptr<TShipCard> card;
  };
  TShown Card(const std::string& language, fs::path package = kGamePackage) {
    TShown shown;
    shown.library = Library(std::move(package), kViewer, dir.Path() / "pictures");
    shown.language = std::make_unique<TLauncherLanguage>();
    shown.language->Apply(language);
    shown.card = std::make_unique<TShipCard>(*shown.library, *shown.language, *settings);
    shown.card->show();
    return shown;
  }
  void SetUp() override {
    ShipLibraryTest::SetUp();
    settings = std::make_unique<TRegUty>(dir.Path() / "settings.sqlite");
  }
  std::unique_ptr<TRegUty> settings;
};

TEST_F(ShipCardTest, TheDataPagesFiguresInEitherLanguage) {
  struct Case {
    const char* language;
    std::vector<QString> labels, values;
  } cases[] = {
      {additions::kLanguageOriginal,
       {"最高速度", "加速性能", "180度回頭時間", "圧壊危険深度", "魚雷発射管数", "魚雷搭載本数",
        "耐久度", "Special"},
       {"64.00km/h", "4.60km/h/sec", "27sec", "-1200m", "6本", "42本", "250", "Kraken Spear x3"}},
      {additions::kLanguageEnglish,
       {"Top speed", "Acceleration", "Half turn", "Crush depth", "Tubes", "Torpedoes", "Durability",
        "Special"},
       {"64 km/h", "4.6 km/h/s", "27 s", "1200 m", "6", "42", "250", "Kraken Spear x3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    TShown shown = Card(c.language);
    shown.card->ShowShip("SSN_04");
    Settled(*shown.library, "SSN_04");
    QApplication::processEvents();
    for (int i = 0; i < TShipCard::kFigures; ++i) {
      const auto figure = static_cast<TShipCard::TFigure>(i);
      EXPECT_EQ(shown.card->FigureLabel(figure), c.labels[i]);
      EXPECT_EQ(shown.card->FigureText(figure), c.values[i]);
    }
    EXPECT_EQ(shown.card->Title->text(), "SSN_04");
    EXPECT_TRUE(shown.card->ShowsPicture());
  }
}

TEST_F(ShipCardTest, ItFollowsTheListAndAShipWithoutDataShowsAPlainCard) {
  TShown shown = Card(additions::kLanguageEnglish);
  QComboBox list;
  list.addItems({"SSN_01", "Nautilus"});
  shown.card->Follow(&list);
  Settled(*shown.library, "SSN_01");
  QApplication::processEvents();
  EXPECT_EQ(shown.card->Title->text(), "SSN_01");
  EXPECT_EQ(shown.card->FigureText(TShipCard::kSpecial), "Lamprey x1");

  list.setCurrentIndex(1);
  Settled(*shown.library, "Nautilus");
  QApplication::processEvents();
  EXPECT_EQ(shown.card->Title->text(), "Nautilus");
  for (int i = 0; i < TShipCard::kFigures; ++i)
    EXPECT_EQ(shown.card->FigureText(static_cast<TShipCard::TFigure>(i)), "-");
  EXPECT_FALSE(shown.card->ShowsPicture());
  EXPECT_FALSE(shown.card->Picture->pixmap().isNull());  // the plain placeholder

  list.setCurrentIndex(-1);
  EXPECT_TRUE(shown.card->Title->text().isEmpty());
  EXPECT_TRUE(shown.card->FigureText(TShipCard::kTopSpeed).isEmpty());
}

TEST_F(ShipCardTest, WithTheOptionOffTheCardIsHidden) {
  WriteAddition(*settings, additions::kShipDetails, 0);
  TShown shown = Card(additions::kLanguageEnglish);
  shown.card->Refresh();
  EXPECT_TRUE(shown.card->isHidden());
  WriteAddition(*settings, additions::kShipDetails, 1);
  shown.card->Refresh();
  EXPECT_FALSE(shown.card->isHidden());
}

// The cache folder is the user's to change, and anyone's to plant things in when it
// is not private: each entry is checked before it is shown.
class ShipPictureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override { QtApp(); }
  QImage Picture(QColor color = Qt::darkCyan) {
    QImage picture(TShipPictureCache::kPictureSize, QImage::Format_RGB32);
    picture.fill(color);
    return picture;
  }
  TTempFolder dir;
  fs::path folder = dir.Path() / "ships";
  TShipPictureCache cache{folder};
  const std::string key = TShipPictureCache::KeyOf({{"SSN_01.x", "a model"}});
};

TEST_F(ShipPictureCacheTest, AKeptPictureComesBackAndItsKeyFollowsTheModelsBytes) {
  EXPECT_TRUE(cache.Load(key).isNull());
  cache.Store(key, Picture());
  EXPECT_EQ(cache.Load(key), Picture());
  EXPECT_NE(TShipPictureCache::KeyOf({{"SSN_01.x", "a model!"}}), key);
  EXPECT_NE(TShipPictureCache::KeyOf({{"SSN_02.x", "a model"}}), key);
  EXPECT_NE(TShipPictureCache::KeyOf({{"SSN_01.x", "a model"}, {"SSN_01.bmp", ""}}), key);
  // A picture of another size is not kept.
  const std::string other = TShipPictureCache::KeyOf({{"other.x", ""}});
  cache.Store(other, QImage(10, 10, QImage::Format_RGB32));
  EXPECT_FALSE(fs::exists(cache.EntryFor(other)));
}

TEST_F(ShipPictureCacheTest, AnEntryThatIsNotAKeptPictureIsRemovedAndNeverShown) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& entry)> plant;
  } cases[] = {
      {"garbage", [](const fs::path& e) { WriteFile(e, "not a picture"); }},
      {"empty", [](const fs::path& e) { WriteFile(e, ""); }},
      {"a picture of another size",
       [](const fs::path& e) { QImage(10, 10, QImage::Format_RGB32).save(e.c_str(), "PNG"); }},
      {"too long",
       [](const fs::path& e) {
         WriteFile(e, std::string(TShipPictureCache::kMaxEntryBytes + 1, 'x'));
       }},
      {"a link to another file",
       [this](const fs::path& e) {
         Picture().save((dir.Path() / "elsewhere.png").c_str(), "PNG");
         fs::create_symlink(dir.Path() / "elsewhere.png", e);
       }},
      {"a folder", [](const fs::path& e) { fs::create_directory(e); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder);
    cache.Store(key, Picture());  // makes the folder
    fs::remove(cache.EntryFor(key));
    c.plant(cache.EntryFor(key));
    EXPECT_TRUE(cache.Load(key).isNull());
    if (std::string(c.what) != "a folder") {
      EXPECT_FALSE(fs::is_symlink(cache.EntryFor(key)));
    }
    // Drawn again and kept.
    fs::remove_all(cache.EntryFor(key));
    cache.Store(key, Picture(Qt::red));
    EXPECT_EQ(cache.Load(key), Picture(Qt::red));
  }
  EXPECT_TRUE(fs::exists(dir.Path() / "elsewhere.png"));  // a link's target is left alone
}

TEST_F(ShipPictureCacheTest, AFolderThatIsALinkIsNotUsed) {
  fs::create_directory(dir.Path() / "real");
  fs::create_symlink(dir.Path() / "real", folder);
  cache.Store(key, Picture());
  EXPECT_TRUE(FolderNames(dir.Path() / "real").empty());
  EXPECT_TRUE(cache.Load(key).isNull());
}

TEST_F(ShipPictureCacheTest, BeyondItsBoundTheLeastRecentlyUsedGo) {
  std::vector<std::string> keys;
  for (size_t i = 0; i < TShipPictureCache::kMaxEntries + 3; ++i) {
    keys.push_back(TShipPictureCache::KeyOf({{"ship" + std::to_string(i) + ".x", ""}}));
    cache.Store(keys.back(), Picture());
    // Entry times a clear step apart, the first one used again after the fourth.
    const auto when = std::filesystem::file_time_type::clock::now() - std::chrono::hours(100) +
                      std::chrono::minutes(i);
    fs::last_write_time(cache.EntryFor(keys.back()), when);
    if (i == 3) {
      ASSERT_FALSE(cache.Load(keys[0]).isNull());  // used again now: the newest
    }
  }
  cache.Store(TShipPictureCache::KeyOf({{"last.x", ""}}), Picture());
  EXPECT_EQ(FolderNames(folder).size(), TShipPictureCache::kMaxEntries);
  EXPECT_TRUE(fs::exists(cache.EntryFor(keys[0])));
  for (size_t i = 1; i <= 4; ++i) EXPECT_FALSE(fs::exists(cache.EntryFor(keys[i]))) << i;
  EXPECT_TRUE(fs::exists(cache.EntryFor(keys[5])));
}

TEST(ShipPictureFolder, TheUsersCacheFolder) {
  struct Case {
    const char* xdg;
    const char* home;
    fs::path expected;
  } cases[] = {
      {"/x/cache", "/home/p", "/x/cache/nautilex/ships"},
      {"", "/home/p", "/home/p/.cache/nautilex/ships"},
      {"relative", "/home/p", "/home/p/.cache/nautilex/ships"},
      {nullptr, nullptr, ""},
  };
  const std::string xdg = std::getenv("XDG_CACHE_HOME") ? std::getenv("XDG_CACHE_HOME") : "";
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  for (const Case& c : cases) {
    c.xdg ? setenv("XDG_CACHE_HOME", c.xdg, 1) : unsetenv("XDG_CACHE_HOME");
    c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
    EXPECT_EQ(TShipPictureCache::UserFolder(), c.expected) << (c.xdg ? c.xdg : "(none)");
  }
  xdg.empty() ? unsetenv("XDG_CACHE_HOME") : setenv("XDG_CACHE_HOME", xdg.c_str(), 1);
  setenv("HOME", home.c_str(), 1);
}

// The viewer is another program: one that fails, hangs or is not there gives no
// picture and never holds the launcher.
class ShipPictureMakerTest : public ::testing::Test {
 protected:
  void SetUp() override { QtApp(); }
  fs::path Viewer(const std::string& script) {
    const fs::path path = dir.Path() / ("viewer" + std::to_string(++viewers_));
    WriteFile(path, "#!/bin/sh\n" + script + "\n");
    ::chmod(path.c_str(), 0755);
    return path;
  }
  TTempFolder dir;
  std::vector<nx::TPackageMember> model = {{"TSSN_01.x", GameMember("TSSN_01.x")},
                                           {"SSN_01.bmp", GameMember("SSN_01.bmp")}};
  std::atomic<bool> cancel{false};

 private:
  int viewers_ = 0;
};

TEST_F(ShipPictureMakerTest, TheRealViewerDrawsTheShip) {
  std::string why;
  const QImage picture = MakeShipPicture(kViewer, model, cancel, &why);
  ASSERT_FALSE(picture.isNull()) << why;
  EXPECT_EQ(picture.size(), TShipPictureCache::kPictureSize);
  EXPECT_GT(ShipShare(picture), 0.05);
}

TEST_F(ShipPictureMakerTest, AViewerThatFailsHangsOrLiesGivesNoPicture) {
  struct Case {
    const char* what;
    fs::path viewer;
    std::vector<nx::TPackageMember> files;
    int timeoutMs;
    std::string why;
  } cases[] = {
      {"no viewer", "", model, 5000, "no viewer"},
      {"a viewer not there", dir.Path() / "missing", model, 5000, "no viewer"},
      {"no model", kViewer, {}, 5000, "no model"},
      {"a name that is a path", kViewer, {{"../x.x", "x"}}, 5000, "a refused file name"},
      {"it fails", Viewer("exit 3"), model, 5000, "the viewer failed"},
      {"it hangs", Viewer("exec sleep 30"), model, 300, "the viewer took too long"},
      {"no picture", Viewer("exit 0"), model, 5000, "the viewer's picture could not be read"},
      {"garbage for a picture",
       Viewer("while [ \"$1\" != --screenshot ]; do shift; done; echo junk > \"$2\""), model, 5000,
       "the viewer's picture could not be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string why;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(MakeShipPicture(c.viewer, c.files, cancel, &why, c.timeoutMs).isNull());
    EXPECT_EQ(why, c.why);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
  }
  EXPECT_FALSE(fs::exists(dir.Path().parent_path() / "x.x"));
}

TEST_F(ShipPictureMakerTest, ACancelEndsTheViewerAtOnce) {
  const fs::path viewer = Viewer("exec sleep 30");
  std::thread later([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    cancel = true;
  });
  std::string why;
  const auto started = std::chrono::steady_clock::now();
  EXPECT_TRUE(MakeShipPicture(viewer, model, cancel, &why).isNull());
  later.join();
  EXPECT_EQ(why, "cancelled");
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

// In the window: every page with a ship list has its card, following its own list,
// and the training stage's target is never offered.
class ShipCardWindowTest : public TLauncherWindowTest {};

TEST_F(ShipCardWindowTest, EveryShipListHasItsCardAndNoneOffersTheTrainingTarget) {
  Open();
  const std::vector<std::pair<QComboBox*, QWidget*>> lists = {
      {window->P1ship, window->TabSheet1},
      {window->P4ship, window->TabSheet3},
      {window->SVship, window->TabSheet2},
      {window->ClientShip, window->TabSheet4}};
  int i = 0;
  for (auto [list, page] : lists) {
    SCOPED_TRACE(list->objectName().toStdString());
    EXPECT_EQ(list->findText("Target"), -1);
    auto* card = page->findChild<TShipCard*>();
    ASSERT_NE(card, nullptr);
    list->setCurrentIndex(i++);
    EXPECT_EQ(card->ShipName(), list->currentText());
  }
  EXPECT_EQ(window->P2ship->findText("Target"), -1);
  for (const std::string& ship : ShipList()) EXPECT_NE(ship, "Target");
}

}  // namespace
