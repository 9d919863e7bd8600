#pragma once

// The store of a kind of document that owns a diary of its own (a person and its diary, a
// provided meal and its menu calendar): every row carries the code of its diary in the column
// Diary, a new document starts without one, and a paste copies the document and its diary
// together.

#include "core/document_store.h"

#include <QStringList>

class TDiFile;

class TDiaryOwnerFiles : public TSVFiles {
public:
    // Over the read view `Tbl` and the write table `InfoTbl`, under the root `rootName`, its
    // documents of the kind `kind`. `logName` names the store in the log; `ownTables` are the
    // tables besides the store's and the diaries' that a paste writes.
    TDiaryOwnerFiles(const QString& DB, const QString& Tbl, const QString& InfoTbl, const QString& rootName,
                     TSVFileType kind, const QString& logName, const QStringList& ownTables);

    // A row with the code of its diary.
    std::unique_ptr<TSVFile> ReadRowData(const db::DataSet& dataSet, const TFileInfo& Template) override;
    // A new pending document inside `parent`, without a diary.
    TSVFile* CreateNewItem(TSVFile* parent) override;
    // Pastes a copied document into `recFolder` together with a copy of its diary, all in one
    // transaction: nothing of it (the diary copy included) remains when any part fails. A copy
    // without a diary is pasted without one. None for a record of another kind.
    TSVFile* Receive(TSVFile* recFolder, const ClipRecord* recData) override;
    // As Receive, with the diary `DiaryFile` already pasted by the caller (none: without one).
    // None when the rows cannot be written; the diary is the caller's to remove then.
    TSVFile* ReceiveFileIn(TSVFile* recFolder, const ClipRecord* recData, TDiFile* DiaryFile);

private:
    TSVFileType FKind;
    QString FLogName;
    QStringList FOwnTables;
};
