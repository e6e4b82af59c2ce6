#pragma once
// TLauncherPage: one tab of the launcher's window. A page builds and owns its
// controls and knows its tab caption; the window puts the pages in tab order and
// connects their buttons to its handlers. A new page is a new subclass and one
// AddPage line in the window. Every text a page shows is put in Retranslate, which
// the page calls once it is built and the window again when the language changes.
#include <QList>
#include <QMargins>
#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class TShipCard;

class TLauncherPage : public QWidget {
  Q_OBJECT

 public:
  // objectName is the form's tab sheet name ("TabSheet1").
  explicit TLauncherPage(const char* objectName, QWidget* parent = nullptr);

  // The tab's text, in the launcher's language.
  virtual QString Caption() const = 0;
  // Puts every text of the page in the launcher's language.
  virtual void Retranslate() {}
  // The window's first show: fill the lists, restore what the page keeps.
  virtual void FormShow() {}

  // What an empty ship list says.
  static QString ShipPlaceholder() { return tr("Choose a submarine"); }

  // The chosen ship's card beside the page's ship list, or null.
  TShipCard* ShipCard() const { return card_; }

 protected:
  // The pages' common arrangement: the fields at the top, the page's one action
  // button at the bottom right of them, and the ship card (when given) on the right.
  void Arrange(QLayout* fields, QPushButton* action, QMargins margins = {24, 18, 24, 14},
               TShipCard* card = nullptr);
  // The same with a row of action buttons, the last at the right.
  void Arrange(QLayout* fields, const QList<QPushButton*>& actions, QMargins margins,
               TShipCard* card);
  // A page brings its ship card up to date (the cards' setting may have changed).
  void showEvent(QShowEvent* event) override;

 private:
  TShipCard* card_ = nullptr;
};

// A field's label in a page's form, its text put by Retranslate.
QLabel* FieldLabel(QWidget* parent);

// A ship list as every page shows it, empty until the window's first show.
QComboBox* ShipCombo(QWidget* parent, const char* name);

// A player's name, as the network pages take it.
QLineEdit* NameEdit(QWidget* parent, const char* name);

// A password box: the text is never shown.
QLineEdit* PasswordEdit(QWidget* parent, const char* name);

// A page's (or the window's) push button of the standard size.
QPushButton* ActionButton(QWidget* parent, const char* name, const QString& text = {});

// Fills a ship list with the game's ships, none chosen.
void FillShipList(QComboBox* list);
