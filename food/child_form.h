#pragma once

// Windows of the food area inside the main window: shown as children of its window area, or as
// windows of their own when there is no main window (tests, tools). Either way a closed window
// is freed.

class QWidget;

// Shows the window and brings it to the front; `maximized` for the windows that fill the area.
void ShowChildForm(QWidget* form, bool maximized = false);
// Closes the window as its close button would (asking its close question).
bool CloseChildForm(QWidget* form);
// The frame of the window inside the main window (the window itself without one).
QWidget* ChildFrame(QWidget* form);
