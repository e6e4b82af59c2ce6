#pragma once
// The launcher's modal moments behind one small interface: message boxes, the
// stage window's result screens and the driver dialog. The window asks through it,
// so tests can answer without a person.
#include <QString>

class QWidget;
class TStagefm;
class TDockhand4fm;

class TLauncherPrompter {
 public:
  virtual ~TLauncherPrompter() = default;
  // A message box with the error icon.
  virtual void Error(QWidget* owner, const QString& text, const QString& caption) = 0;
  // A plain message with the application's title ("PAUSE").
  virtual void Message(const QString& text) = 0;
  // A Yes/No question with the error icon; true for Yes.
  virtual bool AskYesNo(QWidget* owner, const QString& text, const QString& caption) = 0;
  // A Yes/No question before something that cannot be undone (a replay deleted),
  // with the question icon; true for Yes.
  virtual bool Confirm(QWidget* owner, const QString& text, const QString& caption) {
    return AskYesNo(owner, text, caption);
  }
  // Runs a result screen of the stage window modally; returns its modal result.
  virtual int RunStage(TStagefm& stage) = 0;
  // Runs the driver dialog modally; true when it ended with OK.
  virtual bool RunDriverSelect(TDockhand4fm& dialog) = 0;
};

// The real thing: Qt message boxes and modal runs.
class TQtPrompter : public TLauncherPrompter {
 public:
  void Error(QWidget* owner, const QString& text, const QString& caption) override;
  void Message(const QString& text) override;
  bool AskYesNo(QWidget* owner, const QString& text, const QString& caption) override;
  bool Confirm(QWidget* owner, const QString& text, const QString& caption) override;
  int RunStage(TStagefm& stage) override;
  bool RunDriverSelect(TDockhand4fm& dialog) override;
};
