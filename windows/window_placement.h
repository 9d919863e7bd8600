#pragma once

// Showing, placing and closing windows through the main window (core/main_frame.h): inside it
// while there is one, on their own otherwise.

class QWidget;

// Shows `form` inside the main window and brings it to the front; without a main window, as a
// window of its own. The caller keeps a window shown on its own.
void ShowInMainWindow(QWidget* form);
// The same for a window made with new that no one keeps: it is freed when it closes, inside the
// main window or on its own.
void ShowNewWindow(QWidget* form);
// The frame of a window inside the main window (the window itself without one).
QWidget* ChildFrame(QWidget* form);
// The window that `widget` belongs to: the window inside its frame in the main window, or its
// own top-level window. Captions of the windows a window opens start with this one's.
QWidget* OwnerForm(QWidget* widget);
// Closes the window as its close button would (asking its close question); false when it stays.
bool CloseChildForm(QWidget* form);
