#pragma once

// TListParsonal "栄養分析": the library of the persons, over the program's person store (made
// when there is none). "分析対象作成" makes a new person in the selected folder and opens its
// editor; personal-data files (".SVP") dropped onto the list are imported into the selected
// folder, the person with its own diary.

#include "windows/library_window.h"

class TListParsonal : public TBaseFileList {
    Q_OBJECT
public:
    explicit TListParsonal(QWidget* owner = nullptr);

    // Imports one dropped personal-data file. The whole file is read and checked before anything
    // is written. A file whose lines use ingredients that neither the ingredient master nor its
    // reference copy holds is refused with a warning that lists them. Otherwise the ingredients
    // the master lacks, the diary and the person are written together or not at all; the lines
    // take the food numbers their ingredients have here. A file of another kind is ignored; one
    // of another program or version, or a damaged one, is refused with a message.
    void LoadFile(const QString& fileName) override;
    // Makes the diary and then the person of the import tables in the selected folder. When the
    // person cannot be made, the new diary goes again.
    TSVFile* ReceiveFileIn() override;
};
