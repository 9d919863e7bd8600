// TSorvane::ChkWindowClosed asks Qt Widgets for the application's windows: it stands beside the
// windows, so that the application context does not need them.

#include "core/app_context.h"

#include <QApplication>
#include <QWidget>

bool TSorvane::ChkWindowClosed(const QWidget* form)
{
    return !QApplication::allWidgets().contains(const_cast<QWidget*>(form));
}
