#pragma once

// Driving the library windows offscreen: the names their list shows, drops on their views.

#include "windows/library_window_base.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

inline QStringList ListNames(const TBaseFileForm& w)
{
    QStringList names;
    for (int r = 0; r < w.ListView1->ItemCount(); ++r)
        names << w.ListView1->Text(r, 0);
    return names;
}

// Drops `mime` at `pos` of `target` (a viewport or panel); whether the drop was taken. The caller
// keeps `mime`.
inline bool DropOn(QWidget* target, const QPoint& pos, QMimeData* mime)
{
    QDragEnterEvent enter(pos, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(pos), Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QApplication::processEvents();
    return enter.isAccepted() && drop.isAccepted();
}
