#pragma once

#include "core/sv_files.h"

// The store of the orders: root "発注データ" over the read view and write table the caller
// names ("OrderFile" and "OrderFile" for the program's store).
class TOrderFiles : public TSVFiles {
public:
    TOrderFiles(const QString& DB, const QString& Tbl, const QString& InfoTbl);
};

// The program's order store, or none before the main window made it.
extern TOrderFiles* OrderFiles;
