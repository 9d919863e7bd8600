#pragma once

#include "core/main_frame.h"

#include <QMainWindow>
#include <QPoint>
#include <QPointer>

#include <memory>
#include <optional>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class TProgramObjects;

// The product line's main window: an MDI frame with the "システム" and "ウィンドウ" menus, the
// handler of uncaught exceptions, closing of all windows and the exit question.
//
// The end of the program: a close that the exit question allows closes every window, hides the
// main window, frees the program-wide objects (FormDestroy: stores, connections, compaction, the
// end line of the log) and then ends the event loop itself. Nothing that is still shown, such as
// a progress window, keeps the program running.
class TMainFrm : public QMainWindow, public IMainFrame {
    Q_OBJECT
public:
    explicit TMainFrm(QWidget* parent = nullptr);
    ~TMainFrm() override;

    bool StartingErrorOccurred = true;

    // IMainFrame
    QWidget* Widget() override { return this; }
    void WndMenuAdd(QWidget* form, const QString& caption) override;
    void WndMenuDel(QWidget* form) override;
    void ShowChild(QWidget* form) override;
    void MenuItemDisable() override;
    void MenuItemEnable() override;
    void MainMenuShow() override;
    bool AllWindowClose(const QString& exclude) override;

    // Writes the two lines of an exception that no handler caught; shows nothing.
    virtual void AppException(QObject* sender, const QString& message);

    // The desktop asks the program to end (the user logs out, SIGTERM): the road of the exit
    // without its question and backup offer. A box the user has open is cancelled first; an
    // editor with unsaved changes still asks its question, and when the user keeps it open the
    // program stays.
    void TerminationRequested();
    // True once the end has begun.
    bool Ending() const { return FEnding; }

    QMdiArea* MdiArea() const { return Mdi; }
    QMenu* SystemMenu() const { return N1; }
    QMenu* WindowMenu() const { return N4; }

protected:
    virtual void FormShow();
    virtual void N5Click();
    virtual void N6Click();
    void N2Click();
    void N3Click();
    void WClick(QAction* item);
    // The exit question, closing of every window and the backup offer; false keeps the program.
    virtual bool FormCloseQuery();
    // Frees the program-wide objects; nothing in the base.
    virtual void FormDestroy();

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    QMdiArea* Mdi = nullptr;
    QMenu* N1 = nullptr;
    QAction* N3 = nullptr;
    QAction* N6 = nullptr;
    QAction* N5 = nullptr;
    QAction* N2 = nullptr;
    QMenu* N4 = nullptr;

private:
    // The end once the close was allowed: teardown, then the event loop ends.
    void EndProgram();
    bool shown_ = false;
    bool FEnding = false;
    bool FTerminating = false;
    int FModalWaits = 0;
};

// This edition's main window: makes the program-wide objects behind the splash window at start,
// reports a failed start, and frees them in reverse order at the end.
class TRKVMainFrm : public TMainFrm {
    Q_OBJECT
public:
    TRKVMainFrm(const QString& selfPath, const QString& userHivePath);
    ~TRKVMainFrm() override;

    // The main menu; none while the start has failed (the backup window stands in its place).
    void MainMenuShow() override;
    // The program-wide objects, which a restore closes and makes again.
    TProgramObjects* ProgramObjects() const { return FObjects.get(); }

protected:
    void FormShow() override;
    void N5Click() override;
    void N6Click() override;
    void FormDestroy() override;

private:
    void FormCreate(const QString& selfPath, const QString& userHivePath);
    // A step of the start failed: the cause goes to the user, the standard error output and the
    // log (when there is one).
    void StartFailure(const QString& cause);

    std::unique_ptr<TProgramObjects> FObjects;
    QPointer<QWidget> FMainMenu;
    // Where the last main menu stood when it closed: the next one comes back there.
    std::optional<QPoint> FMainMenuPlace;
    QPointer<QWidget> FConfigWindow;
};
