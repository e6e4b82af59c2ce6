#pragma once
// Captions exactly as the game gives them, the empty one included. The toolkit
// puts the application's name ("Nautilex") into a window title left empty, on X11
// and Wayland alike; a window kept by KeepCaptionAsGiven hands the window system a
// single blank instead whenever its caption is empty, so the frame shows nothing
// (as far as the desktop allows: a blank title), while the window's own caption,
// windowTitle(), stays empty.
class QWidget;

// From now on, for as long as window lives.
void KeepCaptionAsGiven(QWidget* window);
