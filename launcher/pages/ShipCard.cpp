#include "launcher/pages/ShipCard.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>
#include <cmath>

#include "common/settings/Additions.h"
#include "common/text/Cp932.h"
#include "launcher/LauncherLanguage.h"
#include "launcher/ShipLibrary.h"
#include "launcher/ShipPictureCache.h"

namespace {

constexpr int kCardWidth = 240;         // pixels: the picture's width
constexpr int kMaxSpecialName = 24;     // characters of a data file's name shown
const QColor kPlaceholder(11, 29, 51);  // the sea behind a ship not drawn yet
const QColor kPlaceholderText(120, 150, 180);

// A real the way the data page prints it (two decimals), or plainly in English.
QString Real(long double value, bool original) {
  if (!std::isfinite(static_cast<double>(value))) return "-";
  QString text = QString::number(static_cast<double>(value), 'f', 2);
  if (!original && text.contains('.')) {
    while (text.endsWith('0')) text.chop(1);
    if (text.endsWith('.')) text.chop(1);
  }
  return text;
}

// A name from a data file, for one line of plain text: decoded, without control
// characters, not too long.
QString ShownName(const std::string& bytes) {
  QString name = QString::fromStdString(nx::Cp932ToUtf8(bytes)).trimmed();
  QString shown;
  for (const QChar c : name)
    if (c.isPrint()) shown += c;
  if (shown.size() > kMaxSpecialName) shown = shown.left(kMaxSpecialName - 1) + QChar(0x2026);
  return shown;
}

}  // namespace

bool ShipDetailsOn(TRegUty& settings) { return AdditionOn(settings, additions::kShipDetails); }

TShipCard::TShipCard(TShipLibrary& library, const TLauncherLanguage& language, TRegUty& settings,
                     QWidget* parent)
    : QFrame(parent), library_(&library), language_(language), settings_(settings) {
  setObjectName("ShipCard");
  setFixedWidth(kCardWidth);
  Picture = new QLabel(this);
  Picture->setObjectName("ShipPicture");
  Picture->setFixedSize(TShipPictureCache::kPictureSize);
  Picture->setAlignment(Qt::AlignCenter);
  Title = new QLabel(this);
  Title->setObjectName("ShipName");
  Title->setTextFormat(Qt::PlainText);
  QFont bold = Title->font();
  bold.setBold(true);
  Title->setFont(bold);

  auto* figures = new QGridLayout;
  figures->setContentsMargins(2, 0, 2, 0);
  figures->setHorizontalSpacing(10);
  figures->setVerticalSpacing(1);
  QFont small = font();
  small.setPointSizeF(small.pointSizeF() * 0.92);
  for (int i = 0; i < kFigures; ++i) {
    labels_[i] = new QLabel(this);
    values_[i] = new QLabel(this);
    for (QLabel* l : {labels_[i], values_[i]}) {
      l->setTextFormat(Qt::PlainText);
      l->setFont(small);
    }
    labels_[i]->setStyleSheet("color: palette(dark);");
    values_[i]->setObjectName(QString("ShipFigure%1").arg(i));
    figures->addWidget(labels_[i], i, 0);
    figures->addWidget(values_[i], i, 1);
  }
  figures->setColumnStretch(1, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  layout->addWidget(Picture);
  layout->addWidget(Title);
  layout->addLayout(figures);
  layout->addStretch();
  connect(library_, &TShipLibrary::Changed, this, [this](const QString& name) {
    if (name == ship_) Update();
  });
  Retranslate();
}

void TShipCard::Follow(QComboBox* list) {
  connect(list, &QComboBox::currentIndexChanged, this,
          [this, list](int index) { ShowShip(index < 0 ? QString() : list->itemText(index)); });
  ShowShip(list->currentIndex() < 0 ? QString() : list->currentText());
}

void TShipCard::ShowShip(const QString& name) {
  ship_ = name;
  Update();
}

void TShipCard::Refresh() {
  setVisible(ShipDetailsOn(settings_));
  Update();
}

void TShipCard::Retranslate() {
  labels_[kTopSpeed]->setText(tr("最高速度"));
  labels_[kAcceleration]->setText(tr("加速性能"));
  labels_[kHalfTurn]->setText(tr("180度回頭時間"));
  labels_[kCrushDepth]->setText(tr("圧壊危険深度"));
  labels_[kTubes]->setText(tr("魚雷発射管数"));
  labels_[kTorpedoes]->setText(tr("魚雷搭載本数"));
  labels_[kDurability]->setText(tr("耐久度"));
  labels_[kSpecial]->setText(tr("Special"));
  Update();
}

QString TShipCard::FigureLabel(TFigure figure) const { return labels_[figure]->text(); }
QString TShipCard::FigureText(TFigure figure) const { return values_[figure]->text(); }

void TShipCard::ShowPlaceholder(const QString& text) {
  QPixmap sea(TShipPictureCache::kPictureSize);
  sea.fill(kPlaceholder);
  if (!text.isEmpty()) {
    QPainter painter(&sea);
    painter.setPen(kPlaceholderText);
    painter.drawText(sea.rect(), Qt::AlignCenter, text);
  }
  Picture->setPixmap(sea);
  showsPicture_ = false;
}

void TShipCard::Update() {
  // A card out of sight, or without a ship, asks the library for nothing.
  if (ship_.isEmpty() || isHidden() || !library_ || !ShipDetailsOn(settings_)) {
    Title->setText(ship_);
    for (QLabel* value : values_) value->clear();
    ShowPlaceholder({});
    return;
  }
  const TShipLibrary::TShip& ship = library_->Ship(ship_);
  Title->setText(ship_);
  const bool original = language_.Current() != additions::kLanguageEnglish;
  using TState = TShipLibrary::TShip::TFigures;
  if (ship.figuresState != TState::Ready) {
    const QString unknown = ship.figuresState == TState::Reading ? QString(QChar(0x2026)) : "-";
    for (QLabel* value : values_) value->setText(unknown);
  } else {
    const TSubmarineFigures& f = ship.figures;
    values_[kTopSpeed]->setText(tr("%1km/h").arg(Real(f.MaxSpeed, original)));
    values_[kAcceleration]->setText(tr("%1km/h/sec").arg(Real(f.BySpeed, original)));
    values_[kHalfTurn]->setText(tr("%1sec").arg(f.TurnStep));
    // The data page shows the crush depth as the y it is; in English a depth is down.
    values_[kCrushDepth]->setText(tr("%1m").arg(original ? f.LimitDepth : -int64_t{f.LimitDepth}));
    values_[kTubes]->setText(tr("%1本").arg(f.TubeCount));
    values_[kTorpedoes]->setText(tr("%1本").arg(f.Capacity));
    values_[kDurability]->setText(QString::number(f.Durability));
    const QString special = ShownName(f.SpecialName);
    values_[kSpecial]->setText(
        f.SpecialKind == 0 || f.SpecialCount <= 0
            ? tr("-")
            : tr("%1 x%2").arg(special.isEmpty() ? tr("Special") : special).arg(f.SpecialCount));
  }
  using TPicture = TShipLibrary::TShip::TPicture;
  if (ship.pictureState == TPicture::Ready) {
    Picture->setPixmap(QPixmap::fromImage(ship.picture));
    showsPicture_ = true;
  } else {
    ShowPlaceholder(ship.pictureState == TPicture::Coming ? tr("drawing the picture…") : QString());
  }
}
