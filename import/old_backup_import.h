#pragma once

// The import of the previous version's data: after its backup was split into "SVZmst.mdb" and
// "SVdata.mdb" (import/backup_volumes.h), its user ingredients, dishes, menu groups and persons
// are staged in the import work tables, given codes that are free in the current stores and
// written into the ingredient master and the dish, menu and person tables, all in one
// transaction on the import's own connection. Each kind arrives under a new folder
// "inport" + yyyymmddhhnnss at the root of its store. Rows left out (impossible values, rows that
// cannot be placed) or changed (missing values supplied, names cut) are counted in Notes().
//
// Every step logs its failures as the import window's operations (import/import_statements.h).

#include "import/import_statements.h"
#include "import/import_stores.h"
#include "import/work_tables.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>

namespace db {
class Connection;
}

// What the user chose to import.
struct TOldBackupChoice {
    bool Dishes = false;  // 料理データ
    bool Menus = false;   // 献立グループ
    bool Parsons = false; // 個人情報
};


class TOldBackupImport : private TImportStatements {
public:
    // `now` names the import folders and dates the imported rows.
    explicit TOldBackupImport(IImportProgress& progress, QDateTime now = QDateTime::currentDateTime());

    // The whole import (ImportOldBackup): links the previous version's tables on a connection
    // of its own, empties the work tables, runs the chosen steps in one transaction behind the
    // progress window and commits; then recalculates the prepared amounts of every stored line
    // (when dishes or menus were chosen) and rebuilds the stores of what was imported. False,
    // with nothing of the import left in any table, when a step fails.
    bool Run(const TOldBackupChoice& choice, const TImportStores& stores);

    using TImportStatements::Notes;
    using TImportStatements::Refusal;

private:
    // The user ingredients (food numbers above 49999, but "追加材料") into inportZmst.
    bool InportZmst();
    // Their codes in the master: kept where the master has the ingredient already (a mapping
    // only), else the next code that is free, with a new PecNo; then the new ones into zmst
    // and tan_m, and every ingredient of the master into w_chg_zai.
    bool ConvZmst();
    // Dishes: staged with their category folders, renumbered, written into the dish library.
    bool InportRy();
    bool InportRyWorks();
    bool SetNewRyCode();
    bool SetNewRySortNo();
    // Menu groups: a folder per group with its day menus "第NN日", their dishes and lines.
    bool InportKo();
    bool InportKoWorks();
    // Persons with their basic data.
    bool InportParson();
    bool InportParsonWorks();

    // Maps the old food numbers of the lines of `lines` to the ingredients of the master
    // (PecNo and NewZ_Code), user ingredients to their new codes.
    bool MapLineIngredients(const QString& op, const QString& lines, int firstLabel);

    QString FFolderName; // "inport" + yyyymmddhhnnss
    QString FNow;        // the date of the rows
};
