#pragma once

// The import of the other food-service system's database "vosk.mdb": its ingredients into the
// ingredient master (matched by name where the master has them, new from code 20000 otherwise),
// its dish cabinets into dish-library folders and dishes, its menu cabinets into menu-library
// folders and menus, its eating groups with their dated meals and meal counts into provided-meal
// documents with their calendars, and its dealers into the dealer table. The tables that its
// table FMT lists are staged and linked on the import's own connection; each kind is then
// written in a transaction of its own, so a failure keeps what the kinds before it wrote.
// Each kind arrives under a new folder "inport" + yyyymmddhhnnss at the root of its store.
// A staged value of the wrong kind refuses the import before anything is written; impossible
// values and rows that cannot be placed are left out, missing values supplied, names cut and
// dealers given free codes, every one counted in Notes().

#include "import/import_statements.h"
#include "import/import_stores.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// What the user chose to import.
struct TForeignChoice {
    bool DishCabinets = false; // 料理キャビネット
    bool MenuCabinets = false; // 献立キャビネット
    bool Meals = false;        // 食事・食数
    bool Dealers = false;      // 取引先
};

class TForeignDBImport : private TImportStatements {
public:
    // `now` names the import folders and dates the imported rows.
    explicit TForeignDBImport(IImportProgress& progress, QDateTime now = QDateTime::currentDateTime());

    // The whole import (ImportForeignDB) of the database at `voskPath`. Linking finds a file of
    // another kind or a missing table before anything is written. After the transactions,
    // successful or not once one began, the prepared amounts are recalculated and the stores
    // rebuilt, so that what was committed is shown. False when anything failed.
    bool Run(const QString& voskPath, const TForeignChoice& choice, const TImportStores& stores);

    // The chosen kinds on `con`, whose links are in place: empties the work tables and writes
    // each kind in its transaction. False at the first failure.
    bool ImportLinked(db::Connection& con, const TForeignChoice& choice);

    // The link names that `choice` reads besides the tables of dated data.
    static QStringList NeededLinks(const TForeignChoice& choice);

    using TImportStatements::Notes;
    using TImportStatements::Refusal;

private:
    // The link names of FMT's tables of dated data (cd1 > 0) of the three kinds, in the order of
    // cd1, cd2, cd3; read through a first linking of FMT alone.
    bool ReadDatedTables(const QString& voskPath);
    bool ReadDatedTables(db::Connection& con);
    // Links `needed` and the tables of dated data on `con`; false, with the missing link
    // logged, when one of them is not there.
    bool LinkTables(db::Connection& con, const QString& voskPath, const QStringList& needed);

    // The other system's ingredients staged in inportZai, those the master does not have by
    // standard number and name numbered from 20000 on with a new PecNo.
    // The linked tables that `choice` reads: a value that is not a number where the import
    // needs one (or a missing column) refuses the import, naming table, row and column; a text
    // that the tool could not read whole is noted with its row.
    bool CheckStaged(const TForeignChoice& choice);
    bool CheckStaged(const QString& link, const QString& kind);
    bool InportZai();
    // Into the master: a name the master has takes that ingredient (the lowest code), the others
    // are inserted with a gram unit; every ingredient is listed in w_chg_zai.
    bool ConvZai();
    bool InportRyCab();
    bool InportKoCab();
    bool InportSy();
    bool InportSyWorks();
    bool InportSyWrite();
    bool InportTori();

    // The ingredient of every line of `lines`: the new (or name-matched) ingredient of its
    // syoku_cd, else the last five characters of syoku_cd; PecNo from the master.
    bool MapLineIngredients(const QString& op, const QString& lines, const QString& kind);
    // Numbers the dish rows of `table` taken in `order`, which keeps the rows of a menu
    // (`menu`) and of a meal together: a row repeating the menu, meal and dish number of the
    // row before it is deleted (counted, with `kind` naming it, when its name, servings or memo
    // in `memo` differ), the others get NewRy_no from 16 within a menu and NewSort_no from 1
    // within a meal. Rows numbered before, and rows without a menu (which are not written), are
    // passed over.
    bool NumberMenuDishes(const QString& op, const QString& table, const QString& menu, const QString& order, const QString& memo,
                          const QString& kind);
    // The cabinets of the work table `cabinets` in their order from `first` on (NewCode), under
    // the import folder `folder` (Parent), then the documents of `documents` after them in
    // `column` (logged under `label`); `kind` (料理, 献立) names the progress.
    bool NumberCabinets(const QString& op, const QString& kind, qint64 folder, qint64 first, const QString& cabinets,
                        const QString& documents, const QString& label, const QString& column);
    // The lines of `lines` whose net or prepared amount is outside 0 to 10^6 g; `kind` names
    // their documents in the note.
    bool LeaveOutImpossibleAmounts(const QString& op, const QString& lines, const QString& kind);
    // Runs `step` in a transaction of its own on the import connection.
    template <typename Step>
    bool InTransaction(const QString& op, Step step);

    QString FFolderName; // "inport" + yyyymmddhhnnss
    QString FNow;        // the date of the rows
    QString FToday;      // the selected day of the new calendars
    qint64 FMealFolder = 0; // F of the provided meals
    QStringList FDatedDishes, FDatedLines, FDatedCounts;
};
