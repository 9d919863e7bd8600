#pragma once

#include "core/sv_files.h"
#include "platform/db/status.h"

// The store of the orders: root "発注データ" over the read view and write table the caller
// names ("OrderFile" and "OrderFile" for the program's store).
class TOrderFiles : public TSVFiles {
public:
    TOrderFiles(const QString& DB, const QString& Tbl, const QString& InfoTbl);
};

// The program's order store, or none before it was made.
extern TOrderFiles* OrderFiles;
// Makes the program's order store over the database `db` anew and loads it.
db::Status LoadOrderFiles(const QString& db);
// The program's order store, made when there is none yet.
TOrderFiles* GlobalOrderFiles();
void FreeOrderFiles();
