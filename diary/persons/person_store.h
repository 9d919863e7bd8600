#pragma once

// The person store: the folders and persons of the table Parson under the root "分析対象", every
// person a TPDataFile. A new person waits in the pending list, its code reserved, until its
// editor saves it. The program makes the store when it is first needed.

#include "core/document_store.h"
#include "core/global_store.h"
#include "diary/persons/person.h"

class TDiFile;

class TPDataFiles : public TSVFiles {
public:
    // Over the read view `Tbl` and the write table `InfoTbl` ("Parson" for both in the program);
    // empty until Load.
    TPDataFiles(const QString& DB, const QString& Tbl, const QString& InfoTbl);

    TPDataFile* Person(int index) { return static_cast<TPDataFile*>(Items().File(index)); }

    // A row of Parson with the code of its diary.
    std::unique_ptr<TSVFile> ReadRowData(const db::DataSet& dataSet, const TFileInfo& Template) override;
    std::unique_ptr<TSVFile> CreateItem(const TFileInfo& info) override;
    // A new pending person inside `parent`, without a diary.
    TSVFile* CreateNewItem(TSVFile* parent) override;
    // Pastes a copied person into `recFolder` together with a copy of its diary, in one
    // transaction: nothing of it (the diary copy included) remains when any part fails. A person
    // without a diary is pasted without one. None for a record of another kind.
    TSVFile* Receive(TSVFile* recFolder, const ClipRecord* recData) override;
    // As Receive, with the diary `DiaryFile` already made by the caller (none: without one).
    // None when the rows cannot be written; the diary is the caller's to remove then.
    TSVFile* ReceiveFileIn(TSVFile* recFolder, const ClipRecord* recData, TDiFile* DiaryFile);
};

// The program's person store ("Parson", "Parson"), or none before it was first needed.
extern TPDataFiles* PDataFiles;
extern TGlobalStore<TPDataFiles> PDataStore;
