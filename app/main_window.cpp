#include "app/main_window.h"

#include "app/backup_window.h"
#include "app/main_menu.h"
#include "app/program_stores.h"
#include "app/resources.h"
#include "app/splash.h"
#include "app/version_window.h"
#include "app/window_factories.h"
#include "core/app_context.h"
#include "core/common.h"
#include "core/error_log.h"
#include "core/main_frame.h"
#include "core/messages.h"
#include "core/program_objects.h"
#include "core/start_error.h"
#include "core/start_recovery.h"
#include "windows/library_icons.h"
#include "windows/window_placement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSvgRenderer>
#include <QTimer>

#include <algorithm>

namespace {

// How often an end asked for by the desktop waits for a box the user has open to go.
constexpr int kModalWaits = 50;
constexpr int kModalWaitMsec = 20;

// Windows embedded in other windows close with their owners.
bool IsEmbeddedWindow(const QString& name)
{
    for (const char* part : {"FindZaiLite", "PDiary", "MPDiary", "LDiary"}) {
        if (name.contains(QLatin1String(part)))
            return true;
    }
    return false;
}

// The client area: a cream background with the product picture stretched over all of it. The
// picture is rendered at the first paint of each size and kept: showing, maximising and
// repainting the window render it once, and only a new size renders it again.
class TPictureMdiArea : public QMdiArea {
public:
    explicit TPictureMdiArea(QWidget* parent) : QMdiArea(parent)
    {
        // The picture covers every pixel: nothing is painted beneath it.
        viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        const QSize size = viewport()->size().expandedTo(QSize(1, 1));
        if (FPicture.size() != size)
            FPicture = Render(size);
        QPainter painter(viewport());
        for (const QRect& exposed : event->region())
            painter.drawPixmap(exposed, FPicture, exposed);
    }

private:
    static QPixmap Render(QSize size)
    {
        QPixmap picture(size);
        picture.fill(QColor(0xFF, 0xF8, 0xE7));
        QSvgRenderer renderer(QStringLiteral(":/sorvane/background.svg"));
        if (renderer.isValid()) {
            QPainter p(&picture);
            renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
        }
        return picture;
    }

    QPixmap FPicture;
};

// The program's icon on the frames of its windows, rendered once from its picture at each size
// a frame may ask for (so the small picture needs no icon engine, which is a plugin to load).
QIcon ProgramIcon()
{
    static const QIcon icon = [] {
        QSvgRenderer renderer(QStringLiteral(":/sorvane/icon.svg"));
        QList<int> sizes;
        for (int size = 12; size <= 32; ++size)
            sizes << size;
        return RenderedIcon(renderer, sizes);
    }();
    return icon;
}

} // namespace

TMainFrm::TMainFrm(QWidget* parent) : QMainWindow(parent)
{
    InitAppResources();
    setObjectName(QStringLiteral("RKVMainFrm"));
    setWindowTitle(QStringLiteral("Sorvane V3 Tavelio"));
    Mdi = new TPictureMdiArea(this);
    // A window that closes hands the front to the one that was active before it: the window
    // that opened it, not the main menu or a library made earlier.
    Mdi->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    setCentralWidget(Mdi);

    N1 = menuBar()->addMenu(QStringLiteral("システム"));
    N3 = N1->addAction(QStringLiteral("メインメニュー表示"), this, &TMainFrm::N3Click);
    N3->setShortcut(Qt::Key_F1);
    N6 = N1->addAction(QStringLiteral("設定"), this, &TMainFrm::N6Click);
    N5 = N1->addAction(QStringLiteral("製品・サポート情報"), this, &TMainFrm::N5Click);
    N2 = N1->addAction(QStringLiteral("終了"), this, &TMainFrm::N2Click);
    N2->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    N4 = menuBar()->addMenu(QStringLiteral("ウィンドウ"));
    connect(N4, &QMenu::triggered, this, &TMainFrm::WClick);
    resize(1024, 720);
}

TMainFrm::~TMainFrm() = default;

void TMainFrm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TMainFrm::FormShow()
{
    MainMenuShow();
}

void TMainFrm::MainMenuShow() {}

void TMainFrm::WndMenuAdd(QWidget* form, const QString& caption)
{
    QAction* item = N4->addAction(caption);
    item->setCheckable(false);
    item->setData(QVariant::fromValue(QPointer<QWidget>(form)));
}

void TMainFrm::WndMenuDel(QWidget* form)
{
    for (QAction* item : N4->actions()) {
        if (item->data().value<QPointer<QWidget>>() == form) {
            N4->removeAction(item);
            delete item;
            return;
        }
    }
}

void TMainFrm::WClick(QAction* item)
{
    if (QWidget* form = item->data().value<QPointer<QWidget>>())
        ShowChild(form);
}

void TMainFrm::ShowChild(QWidget* form)
{
    QMdiSubWindow* sub = nullptr;
    for (QMdiSubWindow* w : Mdi->subWindowList()) {
        if (w->widget() == form)
            sub = w;
    }
    if (!sub) {
        const bool fixed = form->minimumSize() == form->maximumSize();
        // The size the window gave itself, kept by its frame.
        const QSize size = form->testAttribute(Qt::WA_Resized) ? form->size() : QSize();
        // A window of fixed size gets a plain frame with only the close button.
        sub = fixed ? Mdi->addSubWindow(form, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                                  | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
                    : Mdi->addSubWindow(form);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowTitle(form->windowTitle());
        sub->setWindowIcon(ProgramIcon());
        if (fixed) {
            sub->adjustSize();
            sub->setFixedSize(sub->size());
        } else if (size.isValid()) {
            sub->resize(size + sub->sizeHint() - form->sizeHint());
        }
        // A new window stands in the middle of the main window, its top left corner inside it.
        const QPoint topLeft = Mdi->viewport()->rect().center() - sub->rect().center();
        sub->move(std::max(0, topLeft.x()), std::max(0, topLeft.y()));
    }
    form->show();
    sub->show();
    if (sub->isMinimized())
        sub->showNormal();
    Mdi->setActiveSubWindow(sub);
    sub->raise();
}

void TMainFrm::MenuItemDisable()
{
    N1->setEnabled(false);
    N1->menuAction()->setEnabled(false);
}

void TMainFrm::MenuItemEnable()
{
    N1->setEnabled(true);
    N1->menuAction()->setEnabled(true);
}

bool TMainFrm::AllWindowClose(const QString& exclude)
{
    for (;;) {
        const QList<QMdiSubWindow*> windows = Mdi->subWindowList(QMdiArea::CreationOrder);
        QMdiSubWindow* next = nullptr;
        for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
            QWidget* form = (*it)->widget();
            const QString name = form ? form->objectName() : QString();
            if (name == QLatin1String("RKVMainFrm") || (!exclude.isEmpty() && name == exclude) || IsEmbeddedWindow(name))
                continue;
            next = *it;
            break;
        }
        if (!next)
            return true;
        const bool closed = next->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!closed)
            return false;
    }
}

void TMainFrm::AppException(QObject* sender, const QString& message)
{
    SVLog(QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")) + QStringLiteral(" Exception : ")
          + message);
    const QString module = sender ? QString::fromLatin1(sender->metaObject()->className()) : QString();
    SVLog(QString(20, QLatin1Char(' ')) + QStringLiteral("Module : ") + module);
}

void TMainFrm::N2Click()
{
    // The menu that called returns first; the close runs from the event loop.
    QTimer::singleShot(0, this, [this] { close(); });
}

void TMainFrm::N3Click()
{
    if (!IsIngredientSelectionOpen())
        MainMenuShow();
}

void TMainFrm::N5Click() {}

void TMainFrm::N6Click() {}

bool TMainFrm::FormCloseQuery()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (ShowConfirm(msg::ConfirmExit, mbYes | mbNo, mbNo) != mrYes)
        return false;
    if (!AllWindowClose(QString()))
        return false;
    if (!StartingErrorOccurred && ShowConfirm(msg::AskBackup, mbYes | mbNo, mbYes) == mrYes)
        AskAndCreateBackUp(this);
    return true;
}

void TMainFrm::FormDestroy() {}

void TMainFrm::closeEvent(QCloseEvent* event)
{
    if (FEnding) {
        event->accept();
        return;
    }
    const bool allowed = FTerminating ? AllWindowClose(QString()) : FormCloseQuery();
    if (!allowed) {
        event->ignore();
        return;
    }
    event->accept();
    EndProgram();
}

void TMainFrm::EndProgram()
{
    FEnding = true;
    hide();
    FormDestroy();
    // The event loop ends here, explicitly: no window that is still shown keeps the program
    // running, and the next start finds both locks free.
    QCoreApplication::exit(0);
}

void TMainFrm::TerminationRequested()
{
    if (FEnding || FTerminating)
        return;
    // A box or dialog the user has open is cancelled first (its caller sees Cancel); the request
    // comes back once it is gone.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        if (++FModalWaits <= kModalWaits)
            QTimer::singleShot(kModalWaitMsec, this, &TMainFrm::TerminationRequested);
        else
            FModalWaits = 0; // a box that does not go: the program stays, a later request tries again
        return;
    }
    FModalWaits = 0;
    FTerminating = true;
    close();
    FTerminating = false;
}

TRKVMainFrm::TRKVMainFrm(const QString& selfPath, const QString& userHivePath)
{
    FormCreate(selfPath, userHivePath);
}

TRKVMainFrm::~TRKVMainFrm()
{
    FormDestroy();
}

void TRKVMainFrm::FormCreate(const QString& selfPath, const QString& userHivePath)
{
    StartingErrorOccurred = true;
    auto splash = std::make_unique<TfrmRKVTitle>();
    splash->show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    FObjects = std::make_unique<TProgramObjects>(selfPath, userHivePath, this);
    FObjects->CompactAtEnd();
    AddProgramStores(*FObjects);
    splash->SetMax(FObjects->StepCount());
    try {
        const TProgramObjects::TStartView view{[&splash](const QString& message) { splash->ShowMessage(message); },
                                               [&splash] { splash->Step(); }};
        FObjects->Start(TProgramObjects::AllParts, view);
        StartingErrorOccurred = false;
    } catch (const TStartError& e) {
        splash.reset();
        StartFailure(e.message());
    } catch (const std::exception& e) {
        splash.reset();
        StartFailure(QString::fromUtf8(e.what()));
    }
}

void TRKVMainFrm::StartFailure(const QString& cause)
{
    WriteToConsole(cause);
    if (SVErr)
        AppException(this, cause);
    ShowError(cause);
}

void TRKVMainFrm::FormShow()
{
    if (StartingErrorOccurred) {
        ShowWarning(msg::StartFailed);
        MenuItemDisable();
        ShowSingleWindow(BackupWindowReference(), WindowFactories().BackupWindow, QStringLiteral("バックアップ"));
        return;
    }
    MainMenuShow();
}

void TRKVMainFrm::MainMenuShow()
{
    // Without its data the program has nothing for the menu's tiles to open.
    if (StartingErrorOccurred)
        return;
    if (FMainMenu) {
        ShowChild(FMainMenu);
        return;
    }
    auto* menu = new TfrmRKVMainMenu;
    connect(menu, &TfrmMainMenu::Closing, this, [this](const QPoint& place) { FMainMenuPlace = place; });
    FMainMenu = menu;
    ShowChild(menu);
    if (FMainMenuPlace)
        ChildFrame(menu)->move(*FMainMenuPlace);
}

void TRKVMainFrm::N5Click()
{
    TfrmRKVVersion version(this);
    version.exec();
}

void TRKVMainFrm::N6Click()
{
    if (!WindowFactories().ConfigWindow) {
        ShowNotAvailable(QStringLiteral("設定"));
        return;
    }
    // The settings are stored in the data files, which a failed start could not open.
    if (StartingErrorOccurred) {
        ShowWarning(msg::StartFailed);
        return;
    }
    if (ShowWarning(msg::CloseAllWindows, mbYes | mbNo, mbNo) != mrYes)
        return;
    if (!AllWindowClose(QString()))
        return;
    MenuItemDisable();
    if (!ShowSingleWindow(FConfigWindow, WindowFactories().ConfigWindow, QStringLiteral("設定")))
        MenuItemEnable();
}

void TRKVMainFrm::FormDestroy()
{
    // The stores, tables, connections and the context go in reverse order of creation; the
    // database files are compacted once their connections are closed, and the log ends last.
    FObjects.reset();
}
