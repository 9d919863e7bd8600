#pragma once

#include "core/sv_files.h"
#include "platform/db/status.h"

// The store of the provided meals: root "給食データ" over the read view and write table the
// caller names ("ProvideMeal" and "ProvideMeal" for the program's store).
class TPMFiles : public TSVFiles {
public:
    TPMFiles(const QString& DB, const QString& Tbl, const QString& InfoTbl);
};

// The program's provided-meal store, or none before it was made.
extern TPMFiles* PMFiles;
// Makes the program's provided-meal store over the database `db` anew and loads it.
db::Status LoadPMFiles(const QString& db);
// The program's provided-meal store, made when there is none yet.
TPMFiles* GlobalPMFiles();
void FreePMFiles();
