#pragma once

#include "core/document_store.h"

// The store of the diaries: root "ダイアリー" over the read view and write table the caller
// names ("Diary" and "Diary" for the program's diaries).
class TDiFiles : public TSVFiles {
public:
    TDiFiles(const QString& DB, const QString& Tbl, const QString& InfoTbl);
};

// The program's diary store, or none before the main window made it.
extern TDiFiles* DiFiles;
