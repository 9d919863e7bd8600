#pragma once

// The drag of documents out of a library window. The documents travel under a private MIME type
// as their store and codes, so a drop never meets a document that was freed meanwhile; the
// picture under the pointer is the first document's name, with the pointer at its lower right.

#include <QList>
#include <QPixmap>
#include <QString>

class QFont;
class QMimeData;
class QWidget;
class TSVFile;

class TCustomDragObject {
public:
    static const QString MimeType;

    static QMimeData* MakeMimeData(const QList<TSVFile*>& docs);
    // The documents a drag carries that still exist; empty for other data.
    static QList<TSVFile*> Documents(const QMimeData* mime);
    // The name drawn on a picture as large as the text.
    static QPixmap DragImage(const QString& name, const QFont& font);
    // Runs a drag of `docs` from `source` until it ends.
    static void Execute(QWidget* source, const QList<TSVFile*>& docs);
};
