#pragma once
// TLauncherPage: one tab of the launcher's window. A page builds and owns its
// controls and knows its tab caption; the window puts the pages in tab order and
// connects their buttons to its handlers. A new page is a new subclass and one
// AddPage line in the window.
#include <QMargins>
#include <QString>
#include <QWidget>

class QComboBox;
class QLayout;
class QLineEdit;
class QPushButton;

class TLauncherPage : public QWidget {
  Q_OBJECT

 public:
  // objectName is the form's tab sheet name ("TabSheet1"), caption its tab text.
  TLauncherPage(const char* objectName, const QString& caption, QWidget* parent = nullptr);

  const QString& Caption() const { return caption_; }

  // The window's first show: fill the lists, restore what the page keeps.
  virtual void FormShow() {}

 protected:
  // The pages' common arrangement: the fields at the top, the page's one action
  // button at the bottom right.
  void Arrange(QLayout* fields, QPushButton* action, QMargins margins = {24, 18, 24, 14});

 private:
  QString caption_;
};

// A ship list as every page shows it, empty until the window's first show.
QComboBox* ShipCombo(QWidget* parent, const char* name);

// A player's name, as the network pages take it.
QLineEdit* NameEdit(QWidget* parent, const char* name);

// A password box: the text is never shown.
QLineEdit* PasswordEdit(QWidget* parent, const char* name, const QString& hint);

// A page's (or the window's) push button of the standard size.
QPushButton* ActionButton(QWidget* parent, const char* name, const QString& text);

// Fills a ship list with the game's ships, none chosen.
void FillShipList(QComboBox* list);
