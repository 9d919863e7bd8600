#pragma once

// The statements of an import's steps, on the import's own connection: each one advances the
// progress bar, and a failure writes the step's line to the error log, "TConvFrm.<step>-<label>
// ExecuteErr!!" ("…Err!!" for a loop), which are the lines the error log has always carried.

#include "import/work_tables.h"

#include <QString>
#include <QVariantList>

namespace db {
class Connection;
}

class TImportStatements {
protected:
    explicit TImportStatements(IImportProgress& progress) : FProgress(progress) {}

    // Steps the progress and runs one statement; a failure writes the step's log line.
    bool Exec(const QString& op, const QString& label, const QString& sql, const QVariantList& params = {});
    // Writes "TConvFrm.<op>-<label><end>"; false.
    bool Log(const QString& op, const QString& label, const QString& end = QStringLiteral("ExecuteErr!!"));
    // A food number of another file as SQL: the master writes five digits, so a number of fewer
    // digits (or one the file stored as a number) is zero-padded; anything else stays as it is.
    static QString FoodNumber(const QString& expression);
    // The highest code of `table` plus 1, or `empty` when it has none.
    bool FirstCode(const QString& op, const QString& table, int empty, int& first);

    IImportProgress& FProgress;
    db::Connection* FCon = nullptr;
};
