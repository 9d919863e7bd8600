/*
 * Packs documents into drag data and finds them again on the drop. Execute builds the data and the
 * picture and runs the drag. MakeMimeData writes a store pointer and a file code per document, and
 * Documents must read the pairs with the same types in the same order before it looks the
 * documents up.
 */
#include "windows/drag_object.h"

#include "core/document_store.h"

#include <QDataStream>
#include <QDrag>
#include <QFontMetrics>
#include <QIODevice>
#include <QMimeData>
#include <QPainter>
#include <QWidget>

const QString TCustomDragObject::MimeType = QStringLiteral("application/x-sorvane-documents");

QMimeData* TCustomDragObject::MakeMimeData(const QList<TSVFile*>& docs)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    for (const TSVFile* doc : docs)
        out << quint64(quintptr(doc->FileSystem())) << qint32(doc->FileCode());
    // The caller owns this object until it goes to QDrag::setMimeData, which takes it over.
    auto* mime = new QMimeData;
    mime->setData(MimeType, bytes);
    return mime;
}

QList<TSVFile*> TCustomDragObject::Documents(const QMimeData* mime)
{
    QList<TSVFile*> docs;
    if (!mime || !mime->hasFormat(MimeType))
        return docs;
    QDataStream in(mime->data(MimeType));
    while (!in.atEnd()) {
        quint64 storeId = 0;
        qint32 code = 0;
        in >> storeId >> code;
        // A truncated pair ends the reading; documents found before it are kept.
        if (in.status() != QDataStream::Ok)
            break;
        auto* store = reinterpret_cast<TSVFiles*>(quintptr(storeId));
        // The store may be gone by now, so IsAlive has to be asked before GetItem goes through the
        // pointer.
        if (!TSVFiles::IsAlive(store))
            continue;
        if (TSVFile* doc = store->GetItem(code))
            docs << doc;
    }
    return docs;
}

QPixmap TCustomDragObject::DragImage(const QString& name, const QFont& font)
{
    const QFontMetrics metrics(font);
    // An empty name would otherwise give a null pixmap, which QPainter cannot paint on.
    const QSize size = metrics.size(Qt::TextSingleLine, name).expandedTo(QSize(1, 1));
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(QPoint(0, 0), size), Qt::AlignLeft | Qt::AlignVCenter, name);
    return picture;
}

void TCustomDragObject::Execute(QWidget* source, const QList<TSVFile*>& docs)
{
    if (docs.isEmpty())
        return;
    auto* drag = new QDrag(source);
    drag->setMimeData(MakeMimeData(docs));
    const QPixmap picture = DragImage(docs.first()->FileName(), source->font());
    drag->setPixmap(picture);
    drag->setHotSpot(QPoint(picture.width(), picture.height()));
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}
