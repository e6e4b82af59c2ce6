#pragma once
// The launcher's process-wide set-up of its Qt application: the application title
// and the locale the archive reader needs. Shared by Dockhand's main and the tests
// that check what the player's window frames show.
class QApplication;

// Names the application "Nautilex" without a display name: a display name would be
// appended to every window's frame title ("Stage 1 - Nautilex"), and the stage and
// lobby windows show their own captions exactly.
void SetUpLauncherApplication(QApplication& app);
