#pragma once

#include "platform/db/connection.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

// One step of a maintenance program: statements run in one transaction on a connection, each
// with the log line written when it fails. The first failure is logged and makes every later
// call do nothing and return false; what ran is rolled back unless Commit succeeds. Windows
// repaint between the statements.
class TLoggedStep {
public:
    // `name` ("TForm1.CopyRecipeLibrary") makes the log lines of the transaction itself:
    // name + "-BeginTrans ERR!" and name + "-CommitTrans ERR!".
    TLoggedStep(db::Connection& con, const QString& name);
    TLoggedStep(const TLoggedStep&) = delete;
    TLoggedStep& operator=(const TLoggedStep&) = delete;

    bool Run(const QString& sql, const QString& logLine, const QVariantList& params = {});
    // The first column of the first row (null without a row).
    bool Read(const QString& sql, QVariant& value, const QString& logLine, const QVariantList& params = {});
    // Fails the step with `logLine` unless `condition` holds.
    bool Check(bool condition, const QString& logLine);
    bool Commit();
    bool Ok() const { return FOk; }

private:
    bool Fail(const QString& logLine);

    db::Connection& FCon;
    QString FName;
    db::TransGuard FTrans;
    bool FOk;
};
