/*
 * Reads, creates and pastes documents that carry the code of their diary in ExtData, where 0
 * stands for no diary. A paste runs under one transaction: Receive copies the diary through the
 * diary store, ReceiveFileIn makes the document with the copy's code, and the commit comes last. A
 * rollback undoes rows but not the documents made in memory, so the failure paths also discard
 * those.
 */
#include "diary/diaries/diary_owner_store.h"

#include "core/app_context.h"
#include "core/clipboard.h"
#include "core/error_log.h"
#include "core/wait_cursor.h"
#include "diary/diaries/diary_owner_file.h"
#include "diary/diaries/diary_store.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

TDiaryOwnerFiles::TDiaryOwnerFiles(const QString& DB, const QString& Tbl, const QString& InfoTbl, const QString& rootName,
                                   TSVFileType kind, const QString& logName, const QStringList& ownTables)
    : TSVFiles(DB, Tbl, InfoTbl), FKind(kind), FLogName(logName), FOwnTables(ownTables)
{
    RootName = rootName;
    SetIcons(3, 7, 11);
}

std::unique_ptr<TSVFile> TDiaryOwnerFiles::ReadRowData(const db::DataSet& dataSet, const TFileInfo& Template)
{
    const db::Field diary = dataSet.FieldByName(QStringLiteral("Diary"));
    // A row without the column is logged and dropped; loading it with code 0 would pass it off as
    // a document that has no diary.
    if (!diary.Exists()) {
        SVLog(FLogName + QStringLiteral(".ReadRowData-") + dataSet.FieldByName(QStringLiteral("name")).AsString()
              + QStringLiteral("エラー"));
        return nullptr;
    }
    TFileInfo info = Template;
    info.ExtData = diary.AsInteger();
    return TSVFiles::ReadRowData(dataSet, info);
}

TSVFile* TDiaryOwnerFiles::CreateNewItem(TSVFile* parent)
{
    if (!parent)
        return nullptr;
    TFileInfo info = StoreInfo();
    info.Code = GetNewCode();
    info.FileType = FKind;
    info.ObjParent = parent;
    info.ParentCode = parent->FileCode();
    info.DBPath = parent->useDB();
    info.TblName = parent->readTbl();
    info.InfoTbl = parent->writeTbl();
    info.ExtData = 0;
    return AddPending(CreateItem(info));
}

TSVFile* TDiaryOwnerFiles::Receive(TSVFile* recFolder, const ClipRecord* recData)
{
    if (!recFolder || !recData || recData->FileType != FKind)
        return nullptr;
    db::Connection* con = SharedConnection();
    TDiFiles* diaries = DiStore.Get();
    if (!con || !diaries) {
        SVLog(FLogName + QStringLiteral(".Receive-DBConnection ERR!"));
        return nullptr;
    }
    TWaitCursor wait;
    TDiFile* diaryCopy = nullptr;
    TSVFile* made = nullptr;
    bool committed = false;
    {
        // The guard is given every table the paste writes, the diary's four included; a further
        // table of a derived store belongs in FOwnTables.
        QStringList tables{InfoTbl, diaries->writeTbl(), QStringLiteral("D_Ko"), QStringLiteral("D_Ry"), QStringLiteral("D_Ry_s")};
        tables << FOwnTables;
        db::TransGuard tx(*con, tables);
        // The diary that the copied document's stored row names is copied first.
        QVariant diaryCode;
        if (!tx.ok()
            || !con->Scalar(QStringLiteral("SELECT Diary FROM %1 WHERE Code = ?").arg(db::QuoteId(InfoTbl)), diaryCode,
                            {recData->Code1})) {
            SVLog(FLogName + QStringLiteral(".Receive-ADODataSet[%1]Open ERR!").arg(InfoTbl));
            return nullptr;
        }
        // A code of 0 and a code whose diary is gone both give none here, and the document is then
        // pasted without a diary.
        TSVFile* diary = diaryCode.toInt() != 0 ? diaries->GetItem(diaryCode.toInt()) : nullptr;
        if (diary) {
            const std::unique_ptr<ClipRecord> clip = diary->SendData();
            diaryCopy = static_cast<TDiFile*>(diaries->Receive(diaries->Items().File(0), clip.get()));
        }
        // If there was a diary but its copy failed, made stays null, so nothing is committed and
        // the document does not appear without its diary.
        if (!diary || diaryCopy)
            made = ReceiveFileIn(recFolder, recData, diaryCopy);
        committed = made && tx.Commit().ok();
    }
    if (committed)
        return made;
    // Rolled back: what the paste made in memory goes as well.
    SVLog(FLogName + QStringLiteral(".Receive-[%1]Paste ERR!").arg(InfoTbl));
    if (made)
        Discard(made);
    if (diaryCopy)
        diaries->Discard(diaryCopy);
    return nullptr;
}

TSVFile* TDiaryOwnerFiles::ReceiveFileIn(TSVFile* recFolder, const ClipRecord* recData, TDiFile* DiaryFile)
{
    if (!recData)
        return nullptr;
    // Every document of this store owns a diary.
    auto* doc = static_cast<TDiaryOwnerFile*>(CreateNewItem(recFolder));
    if (!doc)
        return nullptr;
    // The code has to be set before ReceiveDB, which stores the document.
    doc->SetDiaryCD(DiaryFile ? DiaryFile->FileCode() : 0);
    if (doc->ReceiveDB(recFolder, recData))
        return doc;
    // Just the document is dropped here; Receive discards the diary copy when it gets none back.
    Discard(doc);
    return nullptr;
}
