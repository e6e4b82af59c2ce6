#pragma once
// TReplaysPage, the "Replays" tab (beyond the rules): the battles recorded in the
// replay folder, newest first, each with its date, stage, ships, levels, outcome and
// length, and "Watch", "Delete" and "Open folder". A file that cannot be read is
// listed with the reason; it can be deleted, not watched. Watching is the window's
// business (WatchRequested); deleting asks first and deletes that one file only.
#include <QUrl>
#include <filesystem>
#include <functional>
#include <vector>

#include "battle/replay/ReplaySummary.h"
#include "launcher/pages/LauncherPage.h"

class QLabel;
class QTreeWidget;
class TLauncherPrompter;

class TReplaysPage : public TLauncherPage {
  Q_OBJECT

 public:
  // folder: where the replays are (empty: none is known). openUrl shows a folder in
  // the desktop's file manager.
  TReplaysPage(std::filesystem::path folder, TLauncherPrompter& prompter,
               std::function<bool(const QUrl&)> openUrl, QWidget* parent = nullptr);

  QString Caption() const override { return tr("Replays"); }
  void Retranslate() override;
  void FormShow() override;

  // Reads the folder again; the chosen replay stays chosen while it is there.
  void Refresh();
  // The chosen replay, or null.
  const nx::TReplaySummary* Chosen() const;
  const std::vector<nx::TReplaySummary>& Replays() const { return replays_; }
  const std::filesystem::path& Folder() const { return folder_; }

  void btn_DeleteClick();
  void btn_OpenFolderClick();

  QTreeWidget* ReplayList;
  QLabel* FolderLabel;
  QPushButton* btn_Watch;
  QPushButton* btn_Delete;
  QPushButton* btn_OpenFolder;

 signals:
  void WatchRequested(const QString& file);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowReplays();
  void ShowChoice();

  std::filesystem::path folder_;
  TLauncherPrompter& prompter_;
  std::function<bool(const QUrl&)> openUrl_;
  std::vector<nx::TReplaySummary> replays_;
};
