#pragma once

#include "core/main_frame.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class TProgramObjects;

// The product line's main window: an MDI frame with the "システム" and "ウィンドウ" menus, the
// handler of uncaught exceptions, closing of all windows and the exit question.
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

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    QMdiArea* Mdi = nullptr;
    QMenu* N1 = nullptr;
    QAction* N3 = nullptr;
    QAction* N6 = nullptr;
    QAction* N5 = nullptr;
    QAction* N2 = nullptr;
    QMenu* N4 = nullptr;

private:
    void PaintBackground();
    bool shown_ = false;
};

// This edition's main window: makes the program-wide objects behind the splash window at start,
// reports a failed start, and frees them in reverse order at the end.
class TRKVMainFrm : public TMainFrm {
    Q_OBJECT
public:
    TRKVMainFrm(const QString& selfPath, const QString& userHivePath);
    ~TRKVMainFrm() override;

    void MainMenuShow() override;
    void LoadStamp();

protected:
    void FormShow() override;
    void N5Click() override;
    void N6Click() override;

private:
    void FormCreate(const QString& selfPath, const QString& userHivePath);
    void FormDestroy();

    std::unique_ptr<TProgramObjects> FObjects;
    QPointer<QWidget> FMainMenu;
    QPointer<QWidget> FConfigWindow;
};
