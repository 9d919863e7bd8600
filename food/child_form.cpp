/*
 * Treats a form and the MDI frame around it as one window: ChildFrame returns the QMdiSubWindow if
 * there is one, so that maximizing and closing act on the frame.
 */
#include "food/child_form.h"

#include "core/app_context.h"
#include "core/window_menu.h"

#include <QMdiSubWindow>
#include <QWidget>

QWidget* ChildFrame(QWidget* form)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        return sub;
    return form;
}

void ShowChildForm(QWidget* form, bool maximized)
{
    IMainFrame* frame = Sorvane ? Sorvane->MainFrame() : nullptr;
    if (frame) {
        frame->ShowChild(form);
    } else {
        // Without a main frame, this is what makes closing free the form.
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
        form->raise();
    }
    if (maximized)
        ChildFrame(form)->showMaximized();
}

bool CloseChildForm(QWidget* form)
{
    return ChildFrame(form)->close();
}
