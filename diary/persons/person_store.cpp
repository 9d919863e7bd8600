#include "diary/persons/person_store.h"

#include "core/app_context.h"
#include "core/clipboard.h"
#include "core/error_log.h"
#include "core/wait_cursor.h"
#include "diary/diaries/diary_store.h"
#include "diary/persons/person_messages.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

TPDataFiles* PDataFiles = nullptr;
TGlobalStore<TPDataFiles> PDataStore(PDataFiles, QStringLiteral("Parson"), QStringLiteral("Parson"));

TPDataFiles::TPDataFiles(const QString& DB, const QString& Tbl, const QString& InfoTbl) : TSVFiles(DB, Tbl, InfoTbl)
{
    RootName = msg::PersonRootName;
    SetIcons(3, 7, 11);
}

std::unique_ptr<TSVFile> TPDataFiles::ReadRowData(const db::DataSet& dataSet, const TFileInfo& Template)
{
    const db::Field diary = dataSet.FieldByName(QStringLiteral("Diary"));
    if (!diary.Exists()) {
        SVLog(QStringLiteral("TPDataFiles.ReadRowData-") + dataSet.FieldByName(QStringLiteral("name")).AsString()
              + QStringLiteral("エラー"));
        return nullptr;
    }
    TFileInfo info = Template;
    info.ExtData = diary.AsInteger();
    return TSVFiles::ReadRowData(dataSet, info);
}

std::unique_ptr<TSVFile> TPDataFiles::CreateItem(const TFileInfo& info)
{
    return std::make_unique<TPDataFile>(info);
}

TSVFile* TPDataFiles::CreateNewItem(TSVFile* parent)
{
    if (!parent)
        return nullptr;
    TFileInfo info = StoreInfo();
    info.Code = GetNewCode();
    info.FileType = TSVFileType::ftParson;
    info.ObjParent = parent;
    info.ParentCode = parent->FileCode();
    info.DBPath = parent->useDB();
    info.TblName = parent->readTbl();
    info.InfoTbl = parent->writeTbl();
    info.ExtData = 0;
    return AddPending(CreateItem(info));
}

TSVFile* TPDataFiles::Receive(TSVFile* recFolder, const ClipRecord* recData)
{
    if (!recFolder || !recData || recData->FileType != TSVFileType::ftParson)
        return nullptr;
    db::Connection* con = SharedConnection();
    TDiFiles* diaries = DiStore.Get();
    if (!con || !diaries) {
        SVLog(QStringLiteral("TPDataFiles.Receive-DBConnection ERR!"));
        return nullptr;
    }
    TWaitCursor wait;
    TDiFile* diaryCopy = nullptr;
    TSVFile* made = nullptr;
    bool committed = false;
    {
        db::TransGuard tx(*con, {InfoTbl, diaries->writeTbl(), QStringLiteral("D_Ko"), QStringLiteral("D_Ry"), QStringLiteral("D_Ry_s"),
                                 QStringLiteral("ParsonalData"), QStringLiteral("NutritionIB"), QStringLiteral("NutritionIS")});
        // The diary that the copied person's stored row names is copied first.
        QVariant diaryCode;
        if (!tx.ok()
            || !con->Scalar(QStringLiteral("SELECT Diary FROM %1 WHERE Code = ?").arg(db::QuoteId(InfoTbl)), diaryCode,
                            {recData->Code1})) {
            SVLog(QStringLiteral("TPDataFiles.Receive-ADODataSet[%1]Open ERR!").arg(InfoTbl));
            return nullptr;
        }
        TSVFile* diary = diaryCode.toInt() != 0 ? diaries->GetItem(diaryCode.toInt()) : nullptr;
        if (diary) {
            const std::unique_ptr<ClipRecord> clip = diary->SendData();
            diaryCopy = static_cast<TDiFile*>(diaries->Receive(diaries->Items().File(0), clip.get()));
        }
        if (!diary || diaryCopy)
            made = ReceiveFileIn(recFolder, recData, diaryCopy);
        committed = made && tx.Commit().ok();
    }
    if (committed)
        return made;
    // Rolled back: what the paste made in memory goes as well.
    SVLog(QStringLiteral("TPDataFiles.Receive-[%1]Paste ERR!").arg(InfoTbl));
    if (made)
        Discard(made);
    if (diaryCopy)
        diaries->Discard(diaryCopy);
    return nullptr;
}

TSVFile* TPDataFiles::ReceiveFileIn(TSVFile* recFolder, const ClipRecord* recData, TDiFile* DiaryFile)
{
    if (!recData)
        return nullptr;
    auto* person = static_cast<TPDataFile*>(CreateNewItem(recFolder));
    if (!person)
        return nullptr;
    person->SetDiaryCD(DiaryFile ? DiaryFile->FileCode() : 0);
    if (person->ReceiveDB(recFolder, recData))
        return person;
    Discard(person);
    return nullptr;
}
