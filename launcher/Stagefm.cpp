#include "launcher/Stagefm.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "launcher/WindowCaption.h"

namespace {

constexpr int kWidth = 313;  // pixels: the labels' 297 plus their margins

QFont StageFont(int pixels, bool bold, bool italic) {
  QFont font;
  font.setFamilies({"Century", "C059", "Century Schoolbook", "serif"});
  font.setPixelSize(pixels);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

QLabel* MakeLabel(QWidget* parent, const QString& text, QRect place, Qt::Alignment align,
                  const QFont& font, const char* colour) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(place);
  label->setAlignment(align | Qt::AlignVCenter);
  label->setFont(font);
  if (colour) label->setStyleSheet(QString("color: %1;").arg(colour));
  return label;
}

QPushButton* MakeButton(QWidget* parent, const QString& text, int left, int top) {
  auto* button = new QPushButton(text, parent);
  button->setGeometry(left, top, 75, 25);
  button->setFont(StageFont(13, true, false));
  button->setVisible(false);
  return button;
}

}  // namespace

TStagefm::TStagefm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("Stagefm");
  KeepCaptionAsGiven(this);  // the final screen has none
  const QFont big = StageFont(19, true, true);
  Label1 = MakeLabel(this, "Label1", {8, 8, 297, 22}, Qt::AlignLeft, big, "blue");
  Label3 = MakeLabel(this, QString(), {8, 32, 297, 22}, Qt::AlignHCenter, big, nullptr);
  Button1 = MakeButton(this, QString(), 48, 56);
  Button2 = MakeButton(this, QString(), 160, 56);
  Label2 = MakeLabel(this, "Label2", {8, 64, 297, 22}, Qt::AlignRight, big, "blue");
  Label4 = MakeLabel(this, QString(), {4, 96, 305, 18}, Qt::AlignHCenter,
                     StageFont(13, false, true), nullptr);
  Button3 = MakeButton(this, QString(), 120, 136);
  Label1->setObjectName("Label1");
  Label2->setObjectName("Label2");
  Label3->setObjectName("Label3");
  Label4->setObjectName("Label4");
  Button1->setObjectName("Button1");
  Button2->setObjectName("Button2");
  Button3->setObjectName("Button3");
  connect(Button1, &QPushButton::clicked, this, [this] { done(kResultOK); });
  connect(Button2, &QPushButton::clicked, this, [this] { done(kResultNo); });
  connect(Button3, &QPushButton::clicked, this, [this] { done(kResultOK); });
  Retranslate();
  CutBelow(Label2);
}

void TStagefm::Retranslate() {
  Button1->setText(tr("NextStage"));
  Button2->setText(tr("Quit"));
  Button3->setText(tr("OK"));
  Label4->setText(tr("Thank's for Playing  and Retry Next Level"));
  switch (screen_) {
    case TScreen::Announcement:
      Label3->setText(tr("VS"));
      if (stage_ > 0) setWindowTitle(tr("Stage %1").arg(stage_));
      break;
    case TScreen::Question:
      Label1->setText(tr("You Win and Continue Next"));
      break;
    case TScreen::Final:
      Label3->setText(tr("Congratulations"));
      break;
    case TScreen::Defeat:
      Label3->setText(tr("You Lose and Game Over"));
      break;
  }
}

void TStagefm::CutBelow(QWidget* control) {
  setFixedSize(kWidth, control->geometry().bottom() + 1 + 10);
}

void TStagefm::ShowAnnouncement(int stage, const QString& player, const QString& computer) {
  screen_ = TScreen::Announcement;
  stage_ = stage;
  setWindowTitle(tr("Stage %1").arg(stage));
  Label1->setText(tr("Player %1").arg(player));
  Label3->setText(tr("VS"));
  Label2->setText(tr("Computer %1").arg(computer));
  CutBelow(Label2);
}

void TStagefm::SetContinueQuestion() {
  screen_ = TScreen::Question;
  Label1->setText(tr("You Win and Continue Next"));
  Label2->setVisible(false);
  Label3->setVisible(false);
  Button1->setVisible(true);
  Button2->setVisible(true);
  Button1->setDefault(true);
  CutBelow(Label2);
}

void TStagefm::SetFinalScreen() {
  screen_ = TScreen::Final;
  setWindowTitle("");
  Label1->setVisible(false);
  Label2->setVisible(false);
  Label3->setStyleSheet("color: blue;");
  Label3->setText(tr("Congratulations"));
  Label3->setVisible(true);
  Button1->setVisible(false);
  Button2->setVisible(false);
  Button3->setVisible(true);
  Button3->setDefault(true);
  CutBelow(Button3);
}

void TStagefm::SetDefeatScreen() {
  screen_ = TScreen::Defeat;
  Label1->setVisible(false);
  Label2->setVisible(false);
  Label3->setStyleSheet("color: red;");
  Label3->setText(tr("You Lose and Game Over"));
  Label3->setVisible(true);
  Button1->setVisible(false);
  Button2->setVisible(false);
  Button3->move(Button3->x(), Label2->y());
  Button3->setVisible(true);
  Button3->setDefault(true);
  CutBelow(Label2);
}

void TStagefm::closeEvent(QCloseEvent* event) {
  // Only the buttons end this window (done() hides it without a close event).
  event->ignore();
}

void TStagefm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) return;  // no way out but the buttons
  QDialog::keyPressEvent(event);
}
