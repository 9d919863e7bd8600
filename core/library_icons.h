#pragma once

#include <QIcon>

// The pictures of the library windows by image index: 0-3 folders, 4-7 documents, 8-11 open
// folders, one colour per family (dishes, menus, diaries, provided meals and orders).
QIcon LibraryIcon(int index);
