#pragma once

#include <QIcon>
#include <QList>

class QSvgRenderer;

// The pictures of the library windows by image index: 0-3 folders, 4-7 documents, 8-11 open
// folders, one colour per family (dishes, menus, diaries, provided meals and orders).
QIcon LibraryIcon(int index);

// An icon drawn once from `renderer` at each of `sizes` (pixels square): showing it needs no
// icon engine of its own.
QIcon RenderedIcon(QSvgRenderer& renderer, const QList<int>& sizes);
