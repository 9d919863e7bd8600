#pragma once

// The diary store: the folders and diaries of the table Diary under the root "ダイアリー", every
// one a TDiFile. A new diary waits in the pending list, its code reserved, until its first save
// or paste.

#include "core/document_store.h"
#include "core/global_store.h"
#include "diary/diaries/diary.h"

class TDiFiles : public TSVFiles {
public:
    // Over the read view `Tbl` and the write table `InfoTbl` ("Diary" and "Diary" for the
    // program's store); empty until Load.
    TDiFiles(const QString& DB, const QString& Tbl, const QString& InfoTbl);

    // The document at `index` as a diary (none at the places of freed documents).
    TDiFile* Diary(int index) { return static_cast<TDiFile*>(Items().File(index)); }

    // A row of Diary with its selected day; a row without one selects today.
    std::unique_ptr<TSVFile> ReadRowData(const db::DataSet& dataSet, const TFileInfo& Template) override;
    // A new pending ordinary diary (ftCallender) inside `parent`.
    TSVFile* CreateNewItem(TSVFile* parent) override;
    std::unique_ptr<TSVFile> CreateItem(const TFileInfo& info) override;
    // A new pending diary of a person (ftPsnlCallender) or of a provided meal (ftPMCallender) in
    // the root; its owner keeps its code and saves it.
    virtual TDiFile* CreateNewPDiary();
    virtual TDiFile* CreateNewPMDiary();

private:
    // A new pending diary of `kind` in `parent`, today selected and no date of saving yet.
    TDiFile* CreateNewDiary(TSVFile* parent, TSVFileType kind);
};

// The program's diary store ("Diary", "Diary"), or none before it was made.
extern TDiFiles* DiFiles;
extern TGlobalStore<TDiFiles> DiStore;
