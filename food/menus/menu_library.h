#pragma once

// The menu library "食事ライブラリ": the library window over the menu store, listing the menus of
// the selected folder. "献立作成" makes a new menu in the selected folder and opens its editor;
// menu files (".SVM") dropped onto the list are imported into the selected folder. The menu
// finder of the diaries derives from it.

#include "windows/library_window.h"

class TListKo : public TBaseFileList {
    Q_OBJECT
public:
    // The library over the program's menu store, in the window menu.
    explicit TListKo(QWidget* owner = nullptr);

    // Imports one dropped menu file into the folder selected in the tree. The whole file is read
    // and checked before anything is written; ingredients, units and the menu are written
    // together or not at all. A file of another kind is ignored; a file of another program or
    // version, or a damaged one, is refused with a message and changes nothing.
    void LoadFile(const QString& fileName) override;
    // Pastes the menu of the import tables into the selected folder.
    TSVFile* ReceiveFileIn() override;
};
