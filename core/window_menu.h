#pragma once

class QString;
class QWidget;

// What lower areas need of the main window: the "ウィンドウ" menu of open windows, a place for
// their windows, the "システム" menu switch of exclusive windows, closing every other window,
// and the main menu. The main window registers itself with the application context at start.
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
