/*
 * Showing a form asks MainFrame() where it goes; finding or closing it later goes by its
 * QMdiSubWindow parent instead.
 */
#include "windows/window_placement.h"

#include "core/main_frame.h"

#include <QMdiSubWindow>
#include <QWidget>

void ShowInMainWindow(QWidget* form)
{
    if (IMainFrame* frame = MainFrame()) {
        frame->ShowChild(form);
        return;
    }
    form->show();
    form->raise();
}

void ShowNewWindow(QWidget* form)
{
    // Inside the main window the frame frees the window with itself.
    if (!MainFrame())
        form->setAttribute(Qt::WA_DeleteOnClose);
    ShowInMainWindow(form);
}

QWidget* ChildFrame(QWidget* form)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        return sub;
    return form;
}

QWidget* OwnerForm(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        // A QMdiSubWindow inside the main window is not an isWindow() itself, so without the
        // parent test the walk would run on to the main window.
        if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            return w;
    }
    return nullptr;
}

bool CloseChildForm(QWidget* form)
{
    return ChildFrame(form)->close();
}
