#include "provision/meals/provided_meal_store.h"

#include "core/app_context.h"
#include "core/clipboard.h"
#include "core/error_log.h"
#include "core/wait_cursor.h"
#include "diary/diaries/diary_store.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "provision/meals/meal_messages.h"

TPMFiles* PMFiles = nullptr;
TGlobalStore<TPMFiles> PMStore(PMFiles, QStringLiteral("ProvideMeal"), QStringLiteral("ProvideMeal"));

TPMFiles::TPMFiles(const QString& DB, const QString& Tbl, const QString& InfoTbl) : TSVFiles(DB, Tbl, InfoTbl)
{
    RootName = msg::ProvideMealRootName;
    SetIcons(3, 7, 11);
}

std::unique_ptr<TSVFile> TPMFiles::ReadRowData(const db::DataSet& dataSet, const TFileInfo& Template)
{
    const db::Field diary = dataSet.FieldByName(QStringLiteral("Diary"));
    if (!diary.Exists()) {
        SVLog(QStringLiteral("TPMFiles.ReadRowData-") + dataSet.FieldByName(QStringLiteral("name")).AsString()
              + QStringLiteral("エラー"));
        return nullptr;
    }
    TFileInfo info = Template;
    info.ExtData = diary.AsInteger();
    return TSVFiles::ReadRowData(dataSet, info);
}

std::unique_ptr<TSVFile> TPMFiles::CreateItem(const TFileInfo& info)
{
    return std::make_unique<TProvideMealFile>(info);
}

TSVFile* TPMFiles::CreateNewItem(TSVFile* parent)
{
    if (!parent)
        return nullptr;
    TFileInfo info = StoreInfo();
    info.Code = GetNewCode();
    info.FileType = TSVFileType::ftProvideMeal;
    info.ObjParent = parent;
    info.ParentCode = parent->FileCode();
    info.DBPath = parent->useDB();
    info.TblName = parent->readTbl();
    info.InfoTbl = parent->writeTbl();
    info.ExtData = 0;
    return AddPending(CreateItem(info));
}

TSVFile* TPMFiles::Receive(TSVFile* recFolder, const ClipRecord* recData)
{
    if (!recFolder || !recData || recData->FileType != TSVFileType::ftProvideMeal)
        return nullptr;
    db::Connection* con = SharedConnection();
    TDiFiles* diaries = DiStore.Get();
    if (!con || !diaries) {
        SVLog(QStringLiteral("TPMFiles.Receive-DBConnection ERR!"));
        return nullptr;
    }
    TWaitCursor wait;
    TDiFile* diaryCopy = nullptr;
    TSVFile* made = nullptr;
    bool committed = false;
    {
        db::TransGuard tx(*con, {InfoTbl, diaries->writeTbl(), QStringLiteral("D_Ko"), QStringLiteral("D_Ry"),
                                 QStringLiteral("D_Ry_s"), QStringLiteral("Groups"), QStringLiteral("GroupIB"),
                                 QStringLiteral("ParsonCount"), QStringLiteral("Kousei"), QStringLiteral("BaseNutValue")});
        // The calendar that the copied document's stored row names is copied first.
        QVariant diaryCode;
        if (!tx.ok()
            || !con->Scalar(QStringLiteral("SELECT Diary FROM %1 WHERE Code = ?").arg(db::QuoteId(InfoTbl)), diaryCode,
                            {recData->Code1})) {
            SVLog(QStringLiteral("TPMFiles.Receive-ADODataSet[%1]Open ERR!").arg(InfoTbl));
            return nullptr;
        }
        TSVFile* calendar = diaryCode.toInt() != 0 ? diaries->GetItem(diaryCode.toInt()) : nullptr;
        if (calendar) {
            const std::unique_ptr<ClipRecord> clip = calendar->SendData();
            diaryCopy = static_cast<TDiFile*>(diaries->Receive(diaries->Items().File(0), clip.get()));
        }
        if (!calendar || diaryCopy)
            made = ReceiveFileIn(recFolder, recData, diaryCopy);
        committed = made && tx.Commit().ok();
    }
    if (committed)
        return made;
    // Rolled back: what the paste made in memory goes as well.
    SVLog(QStringLiteral("TPMFiles.Receive-[%1]Paste ERR!").arg(InfoTbl));
    if (made)
        Discard(made);
    if (diaryCopy)
        diaries->Discard(diaryCopy);
    return nullptr;
}

TSVFile* TPMFiles::ReceiveFileIn(TSVFile* recFolder, const ClipRecord* recData, TDiFile* DiaryFile)
{
    if (!recData)
        return nullptr;
    auto* doc = static_cast<TProvideMealFile*>(CreateNewItem(recFolder));
    if (!doc)
        return nullptr;
    doc->SetDiaryCD(DiaryFile ? DiaryFile->FileCode() : 0);
    if (doc->ReceiveDB(recFolder, recData))
        return doc;
    Discard(doc);
    return nullptr;
}
