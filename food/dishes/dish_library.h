#pragma once

// The dish library "料理ライブラリ": the library window over the dish store, listing the dishes
// of the selected folder with one column per nutrient, and importing the dish files (".SVR")
// dropped onto its list. The dish finder and the menu editor derive from it.

#include "windows/library_window.h"

class TRyouriFiles;

class TListRy : public TBaseFileList {
    Q_OBJECT
public:
    // The library over the program's dish store (made when there is none), in the window menu.
    explicit TListRy(QWidget* owner = nullptr);

    void SetRyFiles(TRyouriFiles* files);
    TRyouriFiles* GetRyFiles() const { return RyFs; }

    // "ﾌｧｲﾙ名", one column per nutrient (hidden for the nutrients that are not shown), "更新日時".
    void InitList() override;
    QStringList ItemTexts(TSVFile* doc) const override;
    // Imports one dropped dish file into the folder selected in the tree. A file of another kind
    // is ignored; a file of another program or version, or a damaged one, is refused with a
    // message and changes nothing.
    void LoadFile(const QString& fileName) override;
    // Pastes the dish of the import tables into the selected folder.
    TSVFile* ReceiveFileIn() override;

protected:
    // For the windows that derive from the library: `windowMenu` false keeps the window out of
    // the "ウィンドウ" menu.
    TListRy(QWidget* owner, const QString& caption, bool windowMenu);
    // The same over `files` instead of the program's dish store.
    TListRy(QWidget* owner, const QString& caption, bool windowMenu, TRyouriFiles* files);

    TRyouriFiles* RyFs = nullptr;
};
