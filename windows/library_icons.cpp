/*
 * Makes icons from SVG resources by writing a family colour into the picture's text and drawing it
 * at fixed sizes. LibraryIcon picks picture and colour, Render recolours, RenderedIcon draws, and
 * the results stay cached by index.
 */
#include "windows/library_icons.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

// Q_INIT_RESOURCE cannot be used inside a namespace, so this function stands outside the one
// below.
static void InitLibraryIconResources()
{
    Q_INIT_RESOURCE(library_icons);
}

namespace {

QIcon Render(const QString& picture, const QColor& family)
{
    static const bool ready = (InitLibraryIconResources(), true);
    Q_UNUSED(ready);
    QFile f(QStringLiteral(":/sorvane/library/") + picture);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray svg = f.readAll();
    svg.replace("#C0FFEE", family.name().toLatin1());
    QSvgRenderer renderer(svg);
    return RenderedIcon(renderer, {16, 48});
}

} // namespace

QIcon LibraryIcon(int index)
{
    static QHash<int, QIcon> icons;
    if (index < 0 || index > 11)
        index = 0;
    if (const auto it = icons.constFind(index); it != icons.constEnd())
        return *it;
    static const QColor families[] = {QColor(0xE0, 0x6C, 0x2E), QColor(0x3C, 0x9D, 0x4E), QColor(0x2F, 0x6F, 0xC4),
                                      QColor(0x8E, 0x4F, 0xB8)};
    static const char* pictures[] = {"folder.svg", "document.svg", "folder_open.svg"};
    // Index 6 gives 6 / 4 = 1, document.svg, and 6 % 4 = 2, the third colour.
    const QIcon icon = Render(QString::fromLatin1(pictures[index / 4]), families[index % 4]);
    icons.insert(index, icon);
    return icon;
}

QIcon RenderedIcon(QSvgRenderer& renderer, const QList<int>& sizes)
{
    QIcon icon;
    for (const int size : sizes) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        renderer.render(&p);
        // Painting has to end before the pixmap is copied into the icon.
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
