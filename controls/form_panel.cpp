/*
 * Hosts another top-level window inside a frame by making it a child, and shows its menus in the
 * menu bar of the surrounding main window. The window's former parent, flags and geometry are
 * saved on the way in and put back when it is released or replaced. A window can also be chosen by
 * title or object name; a search that finds nothing is repeated once after the next paint.
 */
#include "controls/form_panel.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>


namespace {

QMenuBar* MenuBarOf(QWidget* window)
{
    // QMainWindow::menuBar() would create a bar where there is none, so menuWidget() is asked
    // instead.
    auto* main = qobject_cast<QMainWindow*>(window);
    return main && main->menuWidget() ? qobject_cast<QMenuBar*>(main->menuWidget()) : nullptr;
}

} // namespace

TFormPanel::TFormPanel(QWidget* parent) : QFrame(parent) {}

TFormPanel::~TFormPanel()
{
    // A form still hosted would be deleted with the panel's other children.
    Release();
}

QWidget* TFormPanel::FindTopLevel(const std::function<bool(QWidget*)>& match)
{
    QWidget* found = nullptr;
    // With several matches the last one in Qt's list is taken. A form already hosted is a child
    // and is not found here.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (match(w))
            found = w;
    }
    return found;
}

void TFormPanel::Release()
{
    if (!FForm)
        return;
    QWidget* form = FForm;
    FForm = nullptr;
    UnmergeMenu();
    form->hide();
    form->setParent(FSaved.Parent, FSaved.WindowFlags);
    // Geometry is relative to the parent, so it is restored after the reparenting. The form stays
    // hidden.
    form->setGeometry(FSaved.Geometry);
    if (QMenuBar* menu = MenuBarOf(form))
        menu->setVisible(FSaved.MenuVisible);
}

void TFormPanel::SetForm(QWidget* form)
{
    setUpdatesEnabled(false);
    // FSaved has room for one form, so the old one goes back before the new one's state is read.
    // Setting the same form again thus saves its original parent, not this panel.
    Release();
    FForm = form;
    if (!form) {
        FFormCaption.clear();
        setUpdatesEnabled(true);
        return;
    }
    FSaved.WindowFlags = form->windowFlags();
    FSaved.Parent = form->parentWidget();
    FSaved.Geometry = form->geometry();
    QMenuBar* menu = MenuBarOf(form);
    FSaved.MenuVisible = menu && menu->isVisible();
    // Qt::Widget turns the window into a plain child; setParent also hides it, hence the show()
    // below.
    form->setParent(this, Qt::Widget);
    if (menu)
        menu->hide();
    SetupMenu();
    form->show();
    Arrange();
    setUpdatesEnabled(true);
}

void TFormPanel::SetupMenu()
{
    UnmergeMenu();
    QMenuBar* from = FForm ? MenuBarOf(FForm) : nullptr;
    QMenuBar* to = MenuBarOf(window());
    if (!from || !to)
        return;
    // The actions are shared, not moved: the form's hidden bar keeps them, and the list records
    // what to take out later.
    for (QAction* action : from->actions()) {
        to->addAction(action);
        FMergedMenus << action;
    }
}

void TFormPanel::UnmergeMenu()
{
    if (QMenuBar* to = MenuBarOf(window())) {
        for (const QPointer<QAction>& action : std::as_const(FMergedMenus)) {
            // An action deleted in the meantime has become null.
            if (action)
                to->removeAction(action);
        }
    }
    FMergedMenus.clear();
}

QString TFormPanel::FormCaption() const
{
    return FForm ? FForm->windowTitle() : FFormCaption;
}

void TFormPanel::SetFormCaption(const QString& caption)
{
    FFormCaption = caption;
    if (caption.isEmpty()) {
        SetForm(nullptr);
        return;
    }
    QWidget* form = FindTopLevel([&](QWidget* w) { return w->windowTitle() == caption; });
    FLookAgain = !form;
    if (form)
        SetForm(form);
}

QString TFormPanel::FormName() const
{
    return FForm ? FForm->objectName() : FFormName;
}

void TFormPanel::SetFormName(const QString& name)
{
    FFormName = name;
    if (name.isEmpty()) {
        SetForm(nullptr);
        return;
    }
    QWidget* form = FindTopLevel([&](QWidget* w) { return w->objectName() == name; });
    // A retry already pending is kept even when this search succeeds.
    FLookAgain = FLookAgain || !form;
    if (form)
        SetForm(form);
    FFormCaption.clear();
}

void TFormPanel::Arrange()
{
    if (!FForm)
        return;
    const int a = frameWidth();
    FForm->setGeometry(a, a, width() - 2 * a, height() - 2 * a);
}

void TFormPanel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    Arrange();
}

void TFormPanel::paintEvent(QPaintEvent* event)
{
    if (FLookAgain) {
        // The window may have opened since the title or name was given: look once more, after
        // the painting.
        FLookAgain = false;
        // Hosting reparents and shows widgets, so it is queued rather than done inside the paint
        // event.
        QMetaObject::invokeMethod(this, &TFormPanel::LookAgain, Qt::QueuedConnection);
    }
    QFrame::paintEvent(event);
}

void TFormPanel::LookAgain()
{
    const QString caption = FFormCaption;
    const QString name = FFormName;
    if (!caption.isEmpty())
        SetFormCaption(caption);
    // With both stored, the name is searched last and its match replaces the title's.
    if (!name.isEmpty())
        SetFormName(name);
    // Failed searches set the flag again; clearing it stops every later paint from queuing another
    // look.
    FLookAgain = false;
}
