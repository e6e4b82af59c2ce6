#pragma once
// The launcher's process-wide set-up of its Qt application: the application title,
// the locale the archive reader needs, and a clean end on a termination signal.
// Shared by Dockhand's main and the tests that meet the launcher as a player does.
class QApplication;

// Names the application "Nautilex" without a display name: a display name would be
// appended to every window's frame title ("Stage 1 - Nautilex"), and the stage and
// lobby windows show their own captions exactly. SIGINT, SIGTERM and SIGHUP end the
// event loop (exit code 0) instead of the process, so the window and the packager
// are destroyed as at Exit and no unpacked file is left in the data folder.
void SetUpLauncherApplication(QApplication& app);
