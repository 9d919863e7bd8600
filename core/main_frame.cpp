/*
 * Finds the main window in use, preferring the one held by the application context over the
 * program-wide pointer, and passes window registration to that context, or does nothing while
 * there is none.
 */
#include "core/main_frame.h"

#include "core/app_context.h"

namespace {

IMainFrame* gProgramFrame = nullptr;

} // namespace

IMainFrame* MainFrame()
{
    if (Sorvane && Sorvane->MainFrame())
        return Sorvane->MainFrame();
    return gProgramFrame;
}

void SetProgramMainFrame(IMainFrame* frame)
{
    gProgramFrame = frame;
}

QWidget* MainWindowWidget()
{
    IMainFrame* frame = MainFrame();
    return frame ? frame->Widget() : nullptr;
}

void RegisterWindow(QWidget* form, const QString& caption)
{
    if (Sorvane)
        Sorvane->WindowCreate(form, caption);
}

void UnregisterWindow(QWidget* form)
{
    if (Sorvane)
        Sorvane->WindowClose(form);
}
