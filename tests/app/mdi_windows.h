#pragma once

// The windows inside the running program's main window.

#include "app/main_window.h"

#include <QMdiArea>
#include <QMdiSubWindow>

// The first window of the class among the main window's subwindows; nullptr when none.
template <class Window>
Window* SubWindow(TRKVMainFrm& frame)
{
    for (QMdiSubWindow* sub : frame.MdiArea()->subWindowList()) {
        if (auto* w = dynamic_cast<Window*>(sub->widget()))
            return w;
    }
    return nullptr;
}
