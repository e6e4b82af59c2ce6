#include "launcher/LauncherPrompter.h"

#include <QMessageBox>

#include "launcher/Dockhand4fm.h"
#include "launcher/Stagefm.h"

void TQtPrompter::Error(QWidget* owner, const QString& text, const QString& caption) {
  QMessageBox::critical(owner, caption, text);
}

void TQtPrompter::Message(const QString& text) {
  // No owner: the launcher window is disabled at this point.
  QMessageBox::information(nullptr, "Nautilex", text);
}

bool TQtPrompter::AskYesNo(QWidget* owner, const QString& text, const QString& caption) {
  QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Yes | QMessageBox::No, owner);
  return box.exec() == QMessageBox::Yes;
}

int TQtPrompter::RunStage(TStagefm& stage) { return stage.exec(); }

bool TQtPrompter::RunDriverSelect(TDockhand4fm& dialog) {
  return dialog.exec() == QDialog::Accepted;
}
