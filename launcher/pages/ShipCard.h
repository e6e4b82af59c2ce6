#pragma once
// TShipCard: beside a page's ship list, the chosen ship's picture and the figures the
// battle program's data page shows of it (top speed, acceleration, the time of a half
// turn, crush depth, tubes, torpedoes, durability, the special weapon), following the
// list as the choice changes. The labels are the data page's own in the original
// texts and plain English in English. Figures and picture come from the ship library
// as they are found: until then the figures read "…" and the picture is a placeholder
// that says it is being drawn; a ship whose picture cannot be drawn keeps a plain
// one. Beyond the rules: the card shows while "ShipDetails" is on.
#include <QFrame>
#include <QPointer>
#include <QString>

class QComboBox;
class QLabel;
class TLauncherLanguage;
class TRegUty;
class TShipLibrary;

// The cards are on ("ShipDetails").
bool ShipDetailsOn(TRegUty& settings);

class TShipCard : public QFrame {
  Q_OBJECT

 public:
  enum TFigure {
    kTopSpeed,
    kAcceleration,
    kHalfTurn,
    kCrushDepth,
    kTubes,
    kTorpedoes,
    kDurability,
    kSpecial,
    kFigures
  };

  TShipCard(TShipLibrary& library, const TLauncherLanguage& language, TRegUty& settings,
            QWidget* parent = nullptr);

  // Shows the ship the list chooses, now and whenever the choice changes.
  void Follow(QComboBox* list);
  // The ship shown ("" none).
  void ShowShip(const QString& name);
  const QString& ShipName() const { return ship_; }
  void Retranslate();
  // Shown while the cards are on; the page asks each time it is shown.
  void Refresh();

  // What the card shows, for tests and screenshots.
  QString FigureLabel(TFigure figure) const;
  QString FigureText(TFigure figure) const;
  bool ShowsPicture() const { return showsPicture_; }

  QLabel* Picture;
  QLabel* Title;

 private:
  void Update();
  void ShowPlaceholder(const QString& text);

  QPointer<TShipLibrary> library_;  // the window's; gone first when the window goes
  const TLauncherLanguage& language_;
  TRegUty& settings_;
  QString ship_;
  QLabel* labels_[kFigures];
  QLabel* values_[kFigures];
  bool showsPicture_ = false;
};
