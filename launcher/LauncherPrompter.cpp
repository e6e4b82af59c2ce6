#include "launcher/LauncherPrompter.h"

#include <QMessageBox>

#include "launcher/Dockhand4fm.h"
#include "launcher/Stagefm.h"
#include "launcher/WindowCaption.h"

void TQtPrompter::Error(QWidget* owner, const QString& text, const QString& caption) {
  // The lobby's "ステージを選択して下さい" comes with an empty caption, and keeps it.
  QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, owner);
  KeepCaptionAsGiven(&box);
  box.exec();
}

void TQtPrompter::Message(const QString& text) {
  // No owner: the launcher window is disabled at this point.
  QMessageBox::information(nullptr, "Nautilex", text);
}

bool TQtPrompter::AskYesNo(QWidget* owner, const QString& text, const QString& caption) {
  QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Yes | QMessageBox::No, owner);
  KeepCaptionAsGiven(&box);
  return box.exec() == QMessageBox::Yes;
}

bool TQtPrompter::Confirm(QWidget* owner, const QString& text, const QString& caption) {
  QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, owner);
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

int TQtPrompter::RunStage(TStagefm& stage) { return stage.exec(); }

bool TQtPrompter::RunDriverSelect(TDockhand4fm& dialog) {
  return dialog.exec() == QDialog::Accepted;
}
