/*
 * Links a document to its diary by code alone and looks the diary up anew at each use, so no
 * pointer can outlive it.
 */
#include "diary/diaries/diary_owner_file.h"

#include "core/app_context.h"
#include "diary/diaries/diary.h"
#include "diary/diaries/diary_store.h"

TDiaryOwnerFile::TDiaryOwnerFile(const TFileInfo& info, TSVFileType diaryKind)
    : TSVFile(info), FDiaryCd(info.ExtData), FDiaryKind(diaryKind)
{
}

TDiFile* TDiaryOwnerFile::Diary() const
{
    TDiFiles* diaries = FDiaryCd != 0 ? DiStore.Get() : nullptr;
    TSVFile* diary = diaries ? diaries->GetItem(FDiaryCd) : nullptr;
    return diary && diary->FileType() == FDiaryKind ? static_cast<TDiFile*>(diary) : nullptr;
}

bool TDiaryOwnerFile::Save()
{
    return true;
}

bool TDiaryOwnerFile::Delete()
{
    if (!TSVFile::Delete())
        return false;
    // Diary() has gone through DiStore.Get by now, so DiFiles is set.
    if (TDiFile* diary = Diary())
        DiFiles->Delete(diary);
    FDiaryCd = 0;
    return true;
}
