// The window's construction: the banner, the pages in tab order, the first show and
// the driver choice.
#include "launcher/Nautilexfm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "battle/replay/ReplayFolder.h"
#include "common/files/FileLookup.h"
#include "common/package/Scramble.h"
#include "common/settings/Additions.h"
#include "common/settings/RegUty.h"
#include "launcher/Dockhand4fm.h"
#include "launcher/EndOfBattleNotifier.h"
#include "launcher/LauncherPrompter.h"
#include "launcher/Packager.h"
#include "launcher/ShipLibrary.h"
#include "launcher/ShipPictureCache.h"
#include "launcher/ShownText.h"
#include "launcher/Stagefm.h"
#include "launcher/pages/AdditionControls.h"
#include "launcher/pages/ClientPage.h"
#include "launcher/pages/ControlsPage.h"
#include "launcher/pages/LauncherPage.h"
#include "launcher/pages/OptionsPage.h"
#include "launcher/pages/ReplaysPage.h"
#include "launcher/pages/ServerPage.h"
#include "launcher/pages/ShipCard.h"
#include "launcher/pages/SinglePlayPage.h"
#include "launcher/pages/ViewPage.h"

namespace {

constexpr int kMinBannerWidth = 440;  // pixels: room for the tab captions
constexpr int kPagesHeight = 300;     // pixels: the tabs with their pages
// pixels: a banner bigger than this (it is a data file) is shrunk, so the window fits a screen
constexpr int kMaxBannerWidth = 640, kMaxBannerHeight = 110;

// The banner of the data folder ("Banner.bmp"), or one drawn here when it is missing.
QPixmap BannerPicture(const QString& dataFolder) {
  const auto file =
      nx::FindFileNoCase(std::filesystem::path(dataFolder.toStdString()) / "Banner.bmp");
  QPixmap picture;
  if (picture.load(QString::fromStdString(file.string())) && picture.width() > 0) {
    if (picture.width() > kMaxBannerWidth || picture.height() > kMaxBannerHeight)
      picture = picture.scaled(kMaxBannerWidth, kMaxBannerHeight, Qt::KeepAspectRatio,
                               Qt::SmoothTransformation);
    // A narrow one grows toward the tabs' width as far as its height allows; what
    // is still missing, the panel's margin around it makes up.
    if (picture.width() < kMinBannerWidth)
      picture = picture.scaled(kMinBannerWidth, std::max(picture.height(), kMaxBannerHeight),
                               Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return picture;
  }
  picture = QPixmap(480, 96);
  QPainter p(&picture);
  QLinearGradient sea(0, 0, 0, 96);
  sea.setColorAt(0, QColor(18, 66, 112));
  sea.setColorAt(1, QColor(4, 16, 38));
  p.fillRect(picture.rect(), sea);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QColor(255, 255, 255, 40));
  for (int i = 0; i < 6; ++i) p.drawLine(0, 14 + i * 3, 480, 10 + i * 4);
  QFont title({"C059", "Century Schoolbook", "serif"}, 1);
  title.setPixelSize(44);
  title.setBold(true);
  title.setItalic(true);
  p.setFont(title);
  p.setPen(QColor(200, 228, 255));
  p.drawText(QRect(24, 12, 440, 60), Qt::AlignLeft | Qt::AlignVCenter, "Nautilex");
  return picture;
}

}  // namespace

TLauncherSetup TLauncherSetup::FromEnvironment() {
  TLauncherSetup setup;
  setup.launcherFolder = QCoreApplication::applicationDirPath();
  const char* data = std::getenv("NAUTILEX_DATA_DIR");
  setup.dataFolder = data && *data ? QString::fromLocal8Bit(data) : setup.launcherFolder + "/ssx";
  setup.startProcess = &SpawnCommandLine;
  setup.drivers = &ListDisplayDrivers;
  setup.keepUnpackRecord = true;
  setup.replayFolder = nx::DefaultReplayFolder();
  setup.shipViewer = (setup.launcherFolder + "/nautilex-view").toStdString();
  setup.shipPictureFolder = TShipPictureCache::UserFolder();
  return setup;
}

TNautilexfm::TNautilexfm(TLauncherSetup setup, QWidget* parent)
    : QWidget(parent),
      setup_(std::move(setup)),
      settings_(setup_.settings ? *setup_.settings : RegUty()),
      packager_(setup_.packager ? *setup_.packager : Packager()) {
  setObjectName("Nautilexfm");
  setWindowTitle("Nautilex");
  // The texts are made in the language in force.
  language_.Apply(setup_.language.empty() ? ReadLanguage(settings_) : setup_.language);
  if (!setup_.prompter) ownPrompter_ = std::make_unique<TQtPrompter>();
  prompter_ = setup_.prompter ? setup_.prompter : ownPrompter_.get();
  if (!setup_.drivers) setup_.drivers = &ListDisplayDrivers;
  if (!setup_.openUrl) setup_.openUrl = &QDesktopServices::openUrl;
  packager_.SetWorkFolder(setup_.launcherFolder.toStdString());
  packager_.SetErrorBox([this](const std::string& text, const std::string& caption) {
    prompter_->Error(nullptr, ShownText(text), QString::fromStdString(caption));
  });
  dataFolder_ = setup_.dataFolder;
  CheckSettingsStore();
  if (setup_.keepUnpackRecord) {
    const int left = TPackager::RemoveLeftovers(dataFolder_.toStdString());
    if (left > 0)
      std::cerr << "Dockhand: deleted " << left << " files an earlier launcher left unpacked\n";
    packager_.KeepRecord();
  }

  ships_ = new TShipLibrary(
      {(dataFolder_ + "/Submarines.pck").toStdString(), [this] { return ShipPackageKey(); },
       setup_.shipViewer, setup_.shipPictureFolder},
      this);
  BuildTabs();
  BuildBanner();
  ShowControlsTab();
  ShowReplaysTab();
  Button2 = ActionButton(this, "Button2");
  Button2->setMinimumSize(90, 28);
  connect(Button2, &QPushButton::clicked, this, &TNautilexfm::Button2Click);

  dockhand4_ = new TDockhand4fm(this);
  Retranslate();
  try {
    currentDriver_ = QString::fromStdString(settings_.ReadString("Driver"));
  } catch (const ERegistryError&) {
    currentDriver_.clear();
  }

  if (setup_.listen) ListenForBattles();
  battleWatch_ = new QTimer(this);
  battleWatch_->setInterval(300);
  connect(battleWatch_, &QTimer::timeout, this, &TNautilexfm::CheckBattleProgram);
}

void TNautilexfm::ListenForBattles() {
  notifier_ = new TEndOfBattleNotifier(this);
  connect(notifier_, &TEndOfBattleNotifier::MessageArrived, this, &TNautilexfm::OnMessage);
  std::string error;
  const bool listening = notifier_->Listen(&error);
  // No battle of ours runs yet: nobody is heard.
  notifier_->AcceptOnlyFrom(0);
  if (!listening) {
    std::cerr << "Dockhand: the end of a battle cannot be heard: " << error << "\n";
    startNotices_ << tr("The end of a battle cannot be heard:\n%1\n\nEvery battle will "
                        "count as lost.")
                         .arg(QString::fromStdString(error));
  } else if (!notifier_->Refusal().empty()) {
    std::cerr << "Dockhand: " << notifier_->Refusal() << "; listening in "
              << notifier_->Folder().string() << " instead\n";
    startNotices_ << tr("The folder for the end of a battle was refused:\n%1\n\nAnother "
                        "program may have put it there. The launcher uses the private "
                        "folder\n%2\ninstead, and battles end as usual.")
                         .arg(QString::fromStdString(notifier_->Refusal()),
                              QString::fromStdString(notifier_->Folder().string()));
  }
}

void TNautilexfm::CheckSettingsStore() {
  const QString file = QString::fromStdString(settings_.Path().string());
  const QString problem = QString::fromStdString(settings_.Problem());
  switch (settings_.State()) {
    case TRegUty::TState::Open:
      return;
    case TRegUty::TState::Damaged: {
      const auto aside = settings_.SetDamagedAside();
      if (aside.empty()) {
        startNotices_ << tr("The settings file is damaged (%2):\n%1\n\nIt cannot be set "
                            "aside (%3). No battle can start until it is removed.")
                             .arg(file, problem, QString::fromStdString(settings_.Problem()));
      } else {
        startNotices_ << tr("The settings file was damaged (%2):\n%1\n\nIt is kept as\n%3\n"
                            "and a fresh one is used: the options are back at their "
                            "defaults.")
                             .arg(file, problem, QString::fromStdString(aside.string()));
      }
      break;
    }
    case TRegUty::TState::ReadOnly:
      startNotices_ << tr("The settings file may be read but not written:\n%1\n\nThe "
                          "options are shown as saved. No battle can start until the file "
                          "may be written.")
                           .arg(file);
      break;
    case TRegUty::TState::Unavailable:
      startNotices_ << tr("The settings file cannot be opened (%2):\n%1\n\nNo battle can "
                          "start until it can.")
                           .arg(file, problem);
      break;
  }
  std::cerr << "Dockhand: " << startNotices_.back().toStdString() << "\n";
}

void TNautilexfm::ShowStartNotices() {
  for (const QString& notice : startNotices_) ShowError(notice);
}

TNautilexfm::~TNautilexfm() {
  stage_.reset();
  packager_.RemoveUnpacked();
  SetBusy(false);
}

QCheckBox* TNautilexfm::OptionBox(const std::string& name) const {
  return options_->OptionBox(name);
}

void TNautilexfm::BuildBanner() {
  Panel1 = new QFrame(this);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameShape(QFrame::Panel);
  Panel1->setFrameShadow(QFrame::Sunken);
  Image1 = new QLabel(Panel1);
  Image1->setObjectName("Image1");
  const QPixmap picture = BannerPicture(dataFolder_);
  Image1->setPixmap(picture);
  Panel1->setStyleSheet("QFrame#Panel1 { background: #07162e; }");
  Label3 = new QLabel(Panel1);
  Label3->setObjectName("Label3");
  Label3->setStyleSheet("color: #dfefff; background: transparent;");
  QFont small = Label3->font();
  small.setItalic(true);
  Label3->setFont(small);
}

template <class TPage>
TPage* TNautilexfm::AddPage(TPage* page) {
  PageControl1->addTab(page, page->Caption());
  pages_.push_back(page);
  return page;
}

void TNautilexfm::Retranslate() {
  for (TLauncherPage* page : pages_) {
    page->Retranslate();
    if (page->ShipCard()) page->ShipCard()->Retranslate();
    const int index = PageControl1->indexOf(page);
    if (index >= 0) PageControl1->setTabText(index, page->Caption());
  }
  Label3->setText(tr("Ver 1.05  "));
  Button2->setText(tr("Exit"));
  dockhand4_->Retranslate();
  if (stage_) stage_->Retranslate();
  if (shown_) Arrange();  // the captions' widths have changed
}

void TNautilexfm::Arrange() {
  // The banner wide enough for the tab captions (a narrower one sits centred), the
  // panel fitting the banner, the tabs the panel, the window the panel.
  const QSize picture = Image1->pixmap().size();
  const int needed = std::max(picture.width() + 4, PageControl1->tabBar()->sizeHint().width() + 24);
  Image1->setGeometry((needed - picture.width()) / 2, 2, picture.width(), picture.height());
  Label3->adjustSize();
  Label3->move(Image1->geometry().right() - Label3->width() - 4,
               Image1->geometry().bottom() - Label3->height() - 2);
  const QRect image = Image1->geometry();
  const int margin = 10;
  Panel1->setGeometry(margin, margin, 2 * image.left() + image.width(),
                      2 * image.top() + image.height());
  const int tabsTop = Panel1->geometry().bottom() + 1 + 8;
  PageControl1->setGeometry(margin, tabsTop, Panel1->width(), kPagesHeight);
  const int exitTop = PageControl1->geometry().bottom() + 1 + 8;
  Button2->setGeometry(margin + Panel1->width() - 100, exitTop, 100, 30);
  setFixedSize(2 * Panel1->x() + Panel1->width(), exitTop + 30 + margin);
}

void TNautilexfm::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange && dockhand4_) Retranslate();
  QWidget::changeEvent(event);
}

void TNautilexfm::ChooseLanguage(const QString& language) {
  if (!language_.Apply(language.toStdString()))
    ShowError(tr("The English texts cannot be loaded: the game's own texts stay."));
  Retranslate();  // at once; Qt's own notice of the change comes later
}

void TNautilexfm::ShowReplaysTab() {
  if (!replays_) return;
  const bool wanted = AdditionOn(settings_, additions::kReplayRecord);
  const int index = PageControl1->indexOf(replays_);
  if (wanted && index < 0)
    PageControl1->addTab(replays_, replays_->Caption());
  else if (!wanted && index >= 0)
    PageControl1->removeTab(index);
  if (shown_) Arrange();
}

TShipCard* TNautilexfm::MakeShipCard() { return new TShipCard(*ships_, language_, settings_); }

std::string TNautilexfm::PackageKey() {
  const std::string key = settings_.ReadString(nx::kPackageKeySetting);
  return key.size() >= 2 ? key : nx::kDefaultPackageKey;
}

std::string TNautilexfm::ShipPackageKey() {
  try {
    return PackageKey();
  } catch (const ERegistryError&) {
    return {};  // no key, no figures: the cards show none
  }
}

void TNautilexfm::ShowControlsTab() {
  if (!controls_) return;
  const bool wanted = AdditionOn(settings_, additions::kKeyBindings);
  const int index = PageControl1->indexOf(controls_);
  if (wanted && index < 0)
    PageControl1->insertTab(PageControl1->indexOf(options_) + 1, controls_, controls_->Caption());
  else if (!wanted && index >= 0)
    PageControl1->removeTab(index);
  if (shown_) Arrange();
}

void TNautilexfm::BuildTabs() {
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  singlePlay_ = AddPage(new TSinglePlayPage(settings_, MakeShipCard()));
  view_ = AddPage(new TViewPage(MakeShipCard()));
  server_ = AddPage(new TServerPage(MakeShipCard()));
  client_ = AddPage(new TClientPage(settings_, MakeShipCard()));
  options_ = AddPage(new TOptionsPage(settings_, language_));
  if (setup_.controlsPage) controls_ = AddPage(new TControlsPage(settings_));
  if (!setup_.replayFolder.empty())
    replays_ = AddPage(new TReplaysPage(setup_.replayFolder, *prompter_, setup_.openUrl));
  BindControls();

  connect(Button1, &QPushButton::clicked, this, &TNautilexfm::Button1Click);
  connect(btn_Training, &QPushButton::clicked, this, &TNautilexfm::btn_TrainingClick);
  connect(Button3, &QPushButton::clicked, this, &TNautilexfm::Button3Click);
  connect(view_, &TViewPage::Label10Clicked, this, &TNautilexfm::Label10Click);
  connect(btn_CreateGame, &QPushButton::clicked, this, &TNautilexfm::btn_CreateGameClick);
  connect(btn_JoinGame, &QPushButton::clicked, this, &TNautilexfm::btn_JoinGameClick);
  connect(Button4, &QPushButton::clicked, this, &TNautilexfm::Button4Click);
  connect(client_, &TClientPage::JoinRequested, this, &TNautilexfm::btn_JoinGameClick);
  connect(options_, &TOptionsPage::LanguageChosen, this, &TNautilexfm::ChooseLanguage);
  connect(&options_->Additions(), &TAdditionControls::Changed, this, [this](const QString& name) {
    if (name == additions::kReplayRecord) ShowReplaysTab();
    if (name == additions::kKeyBindings) ShowControlsTab();
  });
  if (replays_) connect(replays_, &TReplaysPage::WatchRequested, this, &TNautilexfm::WatchReplay);
}

void TNautilexfm::BindControls() {
  TabSheet1 = singlePlay_;
  P1ship = singlePlay_->P1ship;
  P2ship = singlePlay_->P2ship;
  Comlevels = singlePlay_->Comlevels;
  Button1 = singlePlay_->Button1;
  btn_Training = singlePlay_->btn_Training;
  TabSheet3 = view_;
  P4ship = view_->P4ship;
  Label10 = view_->Label10;
  Button3 = view_->Button3;
  TabSheet2 = server_;
  Ed_Playername = server_->Ed_Playername;
  SVship = server_->SVship;
  btn_CreateGame = server_->btn_CreateGame;
  TabSheet4 = client_;
  Ed_clientNeme = client_->Ed_clientNeme;
  ClientShip = client_->ClientShip;
  Ed_ServerAddress = client_->Ed_ServerAddress;
  btn_JoinGame = client_->btn_JoinGame;
  TabSheet5 = options_;
  Button4 = options_->Button4;
  cb_Debugmode = options_->cb_Debugmode;
  cb_alwaysWin = options_->cb_alwaysWin;
  cb_textur = options_->cb_textur;
}

void TNautilexfm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shown_) return;
  shown_ = true;
  FormShow();
  // Once the window is up: what went wrong with the launcher's own files, then the
  // display surface initialises, and a first start asks for a driver.
  QTimer::singleShot(0, this, [this] {
    ShowStartNotices();
    DXDraw1Initializing();
  });
}

void TNautilexfm::FormShow() {
  PageControl1->setCurrentWidget(TabSheet1);
  Arrange();

  // Each page fills its lists; the Options page restores its boxes from the store.
  for (TLauncherPage* page : pages_) page->FormShow();
}

void TNautilexfm::SaveOptions() { options_->SaveOptions(); }

void TNautilexfm::Label10Click() { options_->ShowDebugOptions(); }

void TNautilexfm::DXDraw1Initializing() {
  if (currentDriver_.isEmpty()) Button4Click();
}

void TNautilexfm::Button4Click() {
  const std::vector<TDisplayDriver> drivers = setup_.drivers();
  // One driver (or none) leaves nothing to choose.
  if (drivers.size() <= 1) {
    Button4->setEnabled(false);
    return;
  }
  const int current = CurrentDriverIndex(drivers, currentDriver_.toStdString());
  dockhand4_->Fill(drivers, current);
  if (!prompter_->RunDriverSelect(*dockhand4_)) return;
  const int chosen = dockhand4_->SelectedIndex();
  if (chosen < 0 || chosen >= static_cast<int>(drivers.size())) return;  // nothing selected
  currentDriver_ = QString::fromStdString(drivers[chosen].name);
  try {
    settings_.WriteString("Driver", drivers[chosen].name);
  } catch (const std::exception& e) {
    ShowError(ShownText(e.what()));
  }
}

void TNautilexfm::Button2Click() { close(); }

void TNautilexfm::closeEvent(QCloseEvent* event) {
  // While the battle program runs on the unpacked files the window stays, as a
  // disabled window would; the end-of-battle message gives it back.
  if (battleRunning_) {
    event->ignore();
    return;
  }
  stage_.reset();
  packager_.RemoveUnpacked();
  QWidget::closeEvent(event);
}

void TNautilexfm::ShowError(const QString& text) { prompter_->Error(this, text, "Nautilex"); }

void TNautilexfm::SetBusy(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}
