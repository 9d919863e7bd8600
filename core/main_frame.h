#pragma once

// The main window as the areas below app reach it: what they need of it (IMainFrame, which the
// main window implements and registers with the application context at start), the main window
// in use and the registration of windows in its "ウィンドウ" menu. Showing and closing windows
// through it is in windows/window_placement.h. Without a main window (before the start, after the
// end, in tests and tools) every helper still works: windows then stand on their own.

class QString;
class QWidget;

// What lower areas need of the main window: the "ウィンドウ" menu of open windows, a place for
// their windows, the "システム" menu switch of exclusive windows, closing every other window,
// and the main menu.
class IMainFrame {
public:
    virtual ~IMainFrame() = default;
    virtual QWidget* Widget() = 0;
    virtual void WndMenuAdd(QWidget* form, const QString& caption) = 0;
    virtual void WndMenuDel(QWidget* form) = 0;
    // Shows a window inside the main window and brings it to the front.
    virtual void ShowChild(QWidget* form) = 0;
    virtual void MenuItemDisable() = 0;
    virtual void MenuItemEnable() = 0;
    virtual void MainMenuShow() = 0;
    // Closes every window but the main window, the one named `exclude` and the embedded
    // windows; false when one of them refused.
    virtual bool AllWindowClose(const QString& exclude) = 0;
};

// The main window of the running program; none without one.
IMainFrame* MainFrame();
// The main window that the program-wide objects were made for, known also while the
// application context does not exist (a start that failed before it); the owner of the
// program-wide objects sets it and clears it again.
void SetProgramMainFrame(IMainFrame* frame);
// The main window as the parent of dialogs, pop-ups and progress windows; none without one.
QWidget* MainWindowWidget();

// Adds the window to the "ウィンドウ" menu under `caption`, or takes it out again.
void RegisterWindow(QWidget* form, const QString& caption);
void UnregisterWindow(QWidget* form);
