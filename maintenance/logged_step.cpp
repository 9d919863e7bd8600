/*
 * Runs the statements of one step inside the transaction that the constructor begins. FOk is the
 * state the methods share: the first failure clears it through Fail, and from then on Run, Read,
 * Check and Commit return false before they touch the database or the log. A caller can therefore
 * chain them with && and look at the last result alone.
 */
#include "maintenance/logged_step.h"

#include "core/error_log.h"

#include <QCoreApplication>

TLoggedStep::TLoggedStep(db::Connection& con, const QString& name) : FCon(con), FName(name), FTrans(con), FOk(true)
{
    if (!FTrans.ok())
        Fail(FName + QStringLiteral("-BeginTrans ERR!"));
}

bool TLoggedStep::Fail(const QString& logLine)
{
    SVLog(logLine);
    FOk = false;
    return false;
}

bool TLoggedStep::Run(const QString& sql, const QString& logLine, const QVariantList& params)
{
    if (!FOk)
        return false;
    if (!FCon.Execute(sql, params))
        return Fail(logLine);
    // User input stays excluded, so no click or key can start other work inside the open
    // transaction.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
}

bool TLoggedStep::Read(const QString& sql, QVariant& value, const QString& logLine, const QVariantList& params)
{
    if (!FOk)
        return false;
    if (!FCon.Scalar(sql, value, params))
        return Fail(logLine);
    return true;
}

bool TLoggedStep::Check(bool condition, const QString& logLine)
{
    if (!FOk)
        return false;
    return condition || Fail(logLine);
}

bool TLoggedStep::Commit()
{
    if (!FOk)
        return false;
    if (!FTrans.Commit())
        return Fail(FName + QStringLiteral("-CommitTrans ERR!"));
    return true;
}
