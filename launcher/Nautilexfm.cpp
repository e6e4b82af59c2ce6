// The window's construction, its first show, the Options page and the driver choice.
#include "launcher/Nautilexfm.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "common/files/FileLookup.h"
#include "common/settings/RegUty.h"
#include "launcher/Dockhand4fm.h"
#include "launcher/EndOfBattleNotifier.h"
#include "launcher/LauncherPrompter.h"
#include "launcher/MatchRules.h"
#include "launcher/OptionFlags.h"
#include "launcher/Packager.h"
#include "launcher/Stagefm.h"
#include "media/ipc/ProcessStart.h"

namespace {

constexpr int kMinBannerWidth = 440;  // pixels: room for the five tab captions
// pixels: a banner bigger than this (it is a data file) is shrunk, so the window fits a screen
constexpr int kMaxBannerWidth = 640, kMaxBannerHeight = 160;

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

QComboBox* ShipCombo(QWidget* parent, const char* name) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->setPlaceholderText("Choose a submarine");
  combo->setMinimumWidth(180);
  return combo;
}

QPushButton* ActionButton(QWidget* parent, const char* name, const QString& text) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setMinimumSize(130, 30);
  return button;
}

}  // namespace

TLauncherSetup TLauncherSetup::FromEnvironment() {
  TLauncherSetup setup;
  setup.launcherFolder = QCoreApplication::applicationDirPath();
  const char* data = std::getenv("NAUTILEX_DATA_DIR");
  setup.dataFolder = data && *data ? QString::fromLocal8Bit(data) : setup.launcherFolder + "/ssx";
  setup.startProcess = [](const std::string& line, std::function<void(int)> ended) {
    return nx::StartProcess(line, std::move(ended));
  };
  setup.drivers = &ListDisplayDrivers;
  return setup;
}

TNautilexfm::TNautilexfm(TLauncherSetup setup, QWidget* parent)
    : QWidget(parent),
      setup_(std::move(setup)),
      settings_(setup_.settings ? *setup_.settings : RegUty()),
      packager_(setup_.packager ? *setup_.packager : Packager()) {
  setObjectName("Nautilexfm");
  setWindowTitle("Nautilex");
  if (!setup_.prompter) ownPrompter_ = std::make_unique<TQtPrompter>();
  prompter_ = setup_.prompter ? setup_.prompter : ownPrompter_.get();
  if (!setup_.drivers) setup_.drivers = &ListDisplayDrivers;
  packager_.SetWorkFolder(setup_.launcherFolder.toStdString());
  packager_.SetErrorBox([this](const std::string& text, const std::string& caption) {
    prompter_->Error(nullptr, QString::fromStdString(text), QString::fromStdString(caption));
  });
  dataFolder_ = setup_.dataFolder;

  BuildTabs();
  BuildBanner();
  Button2 = ActionButton(this, "Button2", "Exit");
  Button2->setMinimumSize(90, 28);
  connect(Button2, &QPushButton::clicked, this, &TNautilexfm::Button2Click);
  // The two flags the player never changes: kept, disabled and out of sight.
  cb_shead = new QCheckBox(OptionFlags()[0].caption, this);
  cb_Light = new QCheckBox(OptionFlags()[1].caption, this);
  for (QCheckBox* box : {cb_shead, cb_Light}) {
    box->setEnabled(false);
    box->setChecked(true);
    box->setVisible(false);
  }
  options_["cb_shead"] = cb_shead;
  options_["cb_Light"] = cb_Light;

  dockhand4_ = new TDockhand4fm(this);
  try {
    currentDriver_ = QString::fromStdString(settings_.ReadString("Driver"));
  } catch (const ERegistryError&) {
    currentDriver_.clear();
  }

  if (setup_.listen) {
    notifier_ = new TEndOfBattleNotifier(this);
    std::string error;
    if (!notifier_->Listen(&error))
      std::cerr << "Dockhand: the end of a battle cannot be heard: " << error << "\n";
    connect(notifier_, &TEndOfBattleNotifier::MessageArrived, this, &TNautilexfm::OnMessage);
  }
  battleWatch_ = new QTimer(this);
  battleWatch_->setInterval(300);
  connect(battleWatch_, &QTimer::timeout, this, &TNautilexfm::CheckBattleProgram);
}

TNautilexfm::~TNautilexfm() {
  stage_.reset();
  packager_.RemoveUnpacked();
  SetBusy(false);
}

QCheckBox* TNautilexfm::OptionBox(const std::string& name) const {
  auto it = options_.find(name);
  return it == options_.end() ? nullptr : it->second;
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
  // Wide enough for the five tab captions: a narrower banner sits centred.
  const int needed = std::max(picture.width() + 4, PageControl1->tabBar()->sizeHint().width() + 24);
  Panel1->setStyleSheet("QFrame#Panel1 { background: #07162e; }");
  Image1->setGeometry((needed - picture.width()) / 2, 2, picture.width(), picture.height());
  Label3 = new QLabel("Ver 1.05  ", Panel1);
  Label3->setObjectName("Label3");
  Label3->setStyleSheet("color: #dfefff; background: transparent;");
  QFont small = Label3->font();
  small.setItalic(true);
  Label3->setFont(small);
  Label3->adjustSize();
  Label3->move(Image1->geometry().right() - Label3->width() - 4,
               Image1->geometry().bottom() - Label3->height() - 2);
}

void TNautilexfm::BuildTabs() {
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  TabSheet1 = BuildSinglePlay();
  TabSheet3 = BuildViewTab();
  TabSheet2 = BuildServerTab();
  TabSheet4 = BuildClientTab();
  TabSheet5 = BuildOptionsTab();
  PageControl1->addTab(TabSheet1, "Single Play");
  PageControl1->addTab(TabSheet3, "View Submarie info");
  PageControl1->addTab(TabSheet2, "MultiPlay Server");
  PageControl1->addTab(TabSheet4, "MultiPlay Client");
  PageControl1->addTab(TabSheet5, "Options");
}

QWidget* TNautilexfm::BuildSinglePlay() {
  auto* page = new QWidget;
  page->setObjectName("TabSheet1");
  auto* form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignRight);
  P1ship = ShipCombo(page, "P1ship");
  form->addRow("Submarine", P1ship);

  auto* level = new QWidget(page);
  auto* levelLayout = new QVBoxLayout(level);
  levelLayout->setContentsMargins(0, 0, 0, 0);
  levelLayout->setSpacing(0);
  Comlevels = new QSlider(Qt::Horizontal, level);
  Comlevels->setObjectName("Comlevels");
  Comlevels->setRange(1, 3);
  Comlevels->setValue(2);
  Comlevels->setPageStep(1);
  Comlevels->setTickPosition(QSlider::TicksBelow);
  Comlevels->setTickInterval(1);
  Comlevels->setFixedWidth(200);
  levelLayout->addWidget(Comlevels);
  auto* marks = new QHBoxLayout;
  for (const char* text : {"Easy", "Normal", "Hard"}) {
    auto* mark = new QLabel(text, level);
    mark->setAlignment(text[0] == 'E'   ? Qt::AlignLeft
                       : text[0] == 'N' ? Qt::AlignHCenter
                                        : Qt::AlignRight);
    marks->addWidget(mark);
  }
  auto* markBox = new QWidget(level);
  markBox->setFixedWidth(200);
  markBox->setLayout(marks);
  marks->setContentsMargins(0, 0, 0, 0);
  levelLayout->addWidget(markBox);
  form->addRow("Computer", level);

  P2ship = new QComboBox(page);
  P2ship->setObjectName("P2ship");
  P2ship->setVisible(false);
  Button1 = ActionButton(page, "Button1", "Game Start");
  connect(Button1, &QPushButton::clicked, this, &TNautilexfm::Button1Click);

  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(24, 18, 24, 14);
  outer->addLayout(form);
  outer->addStretch();
  outer->addWidget(Button1, 0, Qt::AlignRight);
  return page;
}

QWidget* TNautilexfm::BuildViewTab() {
  auto* page = new QWidget;
  page->setObjectName("TabSheet3");
  // The list as wide as on the other tabs, the hidden label just beside it.
  auto* form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignRight);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  P4ship = ShipCombo(page, "P4ship");
  Label10 = new QLabel(page);
  Label10->setObjectName("Label10");
  Label10->setFixedSize(6, 9);
  Label10->setAttribute(Qt::WA_TranslucentBackground);
  Label10->installEventFilter(this);
  row->addWidget(P4ship, 1);
  row->addWidget(Label10, 0, Qt::AlignVCenter);
  form->addRow("Submarine", row);
  Button3 = ActionButton(page, "Button3", "View Information");
  connect(Button3, &QPushButton::clicked, this, &TNautilexfm::Button3Click);
  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(24, 18, 24, 14);
  outer->addLayout(form);
  outer->addStretch();
  outer->addWidget(Button3, 0, Qt::AlignRight);
  return page;
}

QWidget* TNautilexfm::BuildServerTab() {
  auto* page = new QWidget;
  page->setObjectName("TabSheet2");
  auto* form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignRight);
  Ed_Playername = new QLineEdit(page);
  Ed_Playername->setObjectName("Ed_Playername");
  Ed_Playername->setMaxLength(64);
  SVship = ShipCombo(page, "SVship");
  form->addRow("Player name", Ed_Playername);
  form->addRow("Submarine", SVship);
  btn_CreateGame = ActionButton(page, "btn_CreateGame", "Create Game");
  connect(btn_CreateGame, &QPushButton::clicked, this, &TNautilexfm::btn_CreateGameClick);
  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(24, 18, 24, 14);
  outer->addLayout(form);
  outer->addStretch();
  outer->addWidget(btn_CreateGame, 0, Qt::AlignRight);
  return page;
}

QWidget* TNautilexfm::BuildClientTab() {
  auto* page = new QWidget;
  page->setObjectName("TabSheet4");
  auto* form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignRight);
  Ed_clientNeme = new QLineEdit(page);
  Ed_clientNeme->setObjectName("Ed_clientNeme");
  Ed_clientNeme->setMaxLength(64);
  ClientShip = ShipCombo(page, "ClientShip");
  Ed_ServerAddress = new QComboBox(page);
  Ed_ServerAddress->setObjectName("Ed_ServerAddress");
  Ed_ServerAddress->setEditable(true);
  Ed_ServerAddress->setInsertPolicy(QComboBox::NoInsert);  // only Join adds an address
  Ed_ServerAddress->setMinimumWidth(180);
  form->addRow("Player name", Ed_clientNeme);
  form->addRow("Submarine", ClientShip);
  form->addRow("Server address", Ed_ServerAddress);
  btn_JoinGame = ActionButton(page, "btn_JoinGame", "Join Gamet");
  connect(btn_JoinGame, &QPushButton::clicked, this, &TNautilexfm::btn_JoinGameClick);
  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(24, 18, 24, 14);
  outer->addLayout(form);
  outer->addStretch();
  outer->addWidget(btn_JoinGame, 0, Qt::AlignRight);
  return page;
}

QWidget* TNautilexfm::BuildOptionsTab() {
  auto* page = new QWidget;
  page->setObjectName("TabSheet5");
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(24);
  grid->setVerticalSpacing(4);
  // Two columns of six; the hidden debug pair last, so hiding leaves no gap.
  const char* placing[] = {"cb_Flea",  "cb_bomflea",     "cb_textur",           "cb_SeaTop",
                           "cb_Fog",   "cb_Perspective", "cb_SeabottomTexture", "cb_slowframe",
                           "Windowed", "cb_Debugmode",   "cb_alwaysWin"};
  int at = 0;
  for (const char* name : placing) {
    for (const auto& flag : OptionFlags()) {
      if (std::string(flag.name) != name) continue;
      auto* box = new QCheckBox(QString::fromUtf8(flag.caption), page);
      box->setObjectName(flag.name);
      box->setChecked(flag.byDefault);
      options_[name] = box;
      grid->addWidget(box, at % 6, at / 6);
    }
    ++at;
  }
  cb_Debugmode = options_["cb_Debugmode"];
  cb_alwaysWin = options_["cb_alwaysWin"];
  cb_textur = options_["cb_textur"];
  cb_Debugmode->setVisible(false);
  cb_alwaysWin->setVisible(false);
  Button4 = ActionButton(page, "Button4", "Driver Select");
  connect(Button4, &QPushButton::clicked, this, &TNautilexfm::Button4Click);
  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(20, 12, 20, 12);
  outer->addLayout(grid);
  outer->addStretch();
  outer->addWidget(Button4, 0, Qt::AlignRight);
  return page;
}

void TNautilexfm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shown_) return;
  shown_ = true;
  FormShow();
  // The display surface initialises with the window: a first start asks for a driver.
  QTimer::singleShot(0, this, &TNautilexfm::DXDraw1Initializing);
}

void TNautilexfm::FormShow() {
  PageControl1->setCurrentWidget(TabSheet1);
  // The panel fits the banner, the tabs the panel, the window the panel.
  const QRect image = Image1->geometry();
  const int margin = 10;
  Panel1->setGeometry(margin, margin, 2 * image.left() + image.width(),
                      2 * image.top() + image.height());
  const int tabsTop = Panel1->geometry().bottom() + 1 + 8;
  PageControl1->setGeometry(margin, tabsTop, Panel1->width(), 240);
  const int exitTop = PageControl1->geometry().bottom() + 1 + 8;
  Button2->setGeometry(margin + Panel1->width() - 100, exitTop, 100, 30);
  setFixedSize(2 * Panel1->x() + Panel1->width(), exitTop + 30 + margin);

  RestoreOptions();

  QStringList ships;
  for (const auto& s : ShipList()) ships << QString::fromStdString(s);
  for (QComboBox* list : {P4ship, P1ship, SVship, ClientShip}) {
    list->clear();
    list->addItems(ships);
    list->setCurrentIndex(-1);
  }
  P2ship->clear();
  for (const auto& s : StageOpponents()) P2ship->addItem(QString::fromStdString(s));
}

void TNautilexfm::RestoreOptions() {
  RestoreOptionFlags(settings_, [this](const std::string& name, bool value) {
    if (QCheckBox* box = OptionBox(name)) box->setChecked(value);
  });
}

void TNautilexfm::SaveOptions() {
  SaveOptionFlags(settings_, [this](const std::string& name) {
    QCheckBox* box = OptionBox(name);
    return box && box->isChecked();
  });
}

bool TNautilexfm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Label10 && event->type() == QEvent::MouseButtonPress) {
    Label10Click();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TNautilexfm::Label10Click() {
  cb_Debugmode->setVisible(true);
  cb_alwaysWin->setVisible(true);
}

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
    ShowError(QString::fromUtf8(e.what()));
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
