// The link operations of the application context: links of the front database (or its
// template) made from the catalogue of linked tables.
#include "core/app_context.h"

#include "core/common.h"
#include "core/error_log.h"
#include "core/row_loader.h"

#include "platform/durable_files.h"
#include "platform/work_files.h"

#include <QCoreApplication>
#include <QTemporaryFile>

bool TSorvane::CreateLinkedTable(const QString& SourcePath, const QString& LinkName, const QString& RemoteTable)
{
    const db::Status s = FRWCon && FRWCon->IsOpen()
        ? FRWCon->CreateLink({LinkName, SourcePath, RemoteTable})
        : db::Status::failure(QStringLiteral("データベースに接続されていません。"));
    if (!s)
        ShowWarning(s.message);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return s.ok();
}

bool TSorvane::LinkDummy()
{
    return LinkFromCatalog(DBPath, true);
}

bool TSorvane::Linkedchk()
{
    return LinkFromCatalog(DBPath, false);
}

bool TSorvane::LinkTemplate()
{
    const QString op = QStringLiteral("TSorvane.LinkTemplate-");
    // The links are made in a copy of the template, under a work name that the next start
    // removes when a kill leaves it.
    QTemporaryFile copy(platform::WorkFileTemplate(DBPath2));
    const bool copied = copy.open() && platform::CopyFileContents(DBPath2, copy) && copy.flush();
    // SQLite alone holds the file while it writes: closing another descriptor of a file drops
    // the process's locks on it.
    copy.close();
    if (!copied) {
        SVLog(op + QStringLiteral("FileCopy ERR!"));
        return false;
    }
    const bool dummies = LinkFromCatalog(copy.fileName(), true);
    const bool links = LinkFromCatalog(copy.fileName(), false);
    // The template takes the copy's links in one transaction.
    QList<db::Link> rows;
    db::Connection linked, front;
    db::Status s = linked.Open(copy.fileName(), db::OpenMode::ReadOnly);
    if (s)
        s = linked.StoredLinks(rows);
    linked.Close();
    if (s)
        s = front.Open(DBPath2, db::OpenMode::ReadWrite);
    if (s)
        s = front.StoreLinks(rows);
    if (!s) {
        SVLog(op + QStringLiteral("CommitTrans ERR! ") + s.message);
        return false;
    }
    return dummies && links;
}

bool TSorvane::LinkFromCatalog(const QString& frontPath, bool dummies)
{
    const QString op = dummies ? QStringLiteral("TSorvane.LinkDummy-") : QStringLiteral("TSorvane.Linkedchk-");
    const QString readingError = dummies ? QStringLiteral("TSorvane.LinkDummy-ADODataSet[Tables]Reading ERR!")
                                         : QStringLiteral("TSorvane.LinkedChk-ADODataSet[Tables]Reading ERR!");
    db::Connection catalog;
    FRWCon = std::make_unique<db::Connection>();
    if (!catalog.Open(DBFile(QStringLiteral("SVTables.mdb")), db::OpenMode::ReadOnly)
        || !FRWCon->Open(frontPath, db::OpenMode::ReadWrite)) {
        SVLog(op + QStringLiteral("ADOConnection ERR!"));
        FRWCon.reset();
        return false;
    }
    // The links the database holds already are applied so that they count as existing. One that
    // no longer applies is reported by CreateLinkedTable when the catalogue names it.
    FRWCon->ApplyLinks();

    db::DataSet tables;
    const db::Status opened =
        dummies ? tables.Open(catalog, QStringLiteral("SELECT Tables.DBName FROM Tables GROUP BY Tables.DBName;"))
                : tables.OpenTable(catalog, QStringLiteral("Tables"));
    if (!opened) {
        SVLog(op + QStringLiteral("ADODataSet[Tables]Open ERR!"));
        FRWCon.reset();
        return false;
    }
    bool linked = true;
    for (tables.First(); !tables.Eof(); tables.Next()) {
        TRowReader row(tables);
        const QString file = row.Text(QStringLiteral("DBName"));
        const QString link = dummies ? QStringLiteral("Dummy") + file.left(file.size() - 4)
                                     : row.Text(QStringLiteral("LinkName"));
        const QString remote = dummies ? QStringLiteral("Dummy") : row.Text(QStringLiteral("TableName"));
        if (!row.Ok()) {
            SVLog(readingError);
            linked = false;
            break;
        }
        linked = CreateLinkedTable(DBDir + file, link, remote) && linked;
    }
    FRWCon.reset();
    return linked;
}
