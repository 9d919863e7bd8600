#pragma once

// The person store: the folders and persons of the table Parson under the root "分析対象", every
// person a TPDataFile. A new person waits in the pending list, its code reserved, until its
// editor saves it. The program makes the store when it is first needed.

#include "core/global_store.h"
#include "diary/diaries/diary_owner_store.h"
#include "diary/persons/person.h"

class TPDataFiles : public TDiaryOwnerFiles {
public:
    // Over the read view `Tbl` and the write table `InfoTbl` ("Parson" for both in the program);
    // empty until Load.
    TPDataFiles(const QString& DB, const QString& Tbl, const QString& InfoTbl);

    TPDataFile* Person(int index) { return static_cast<TPDataFile*>(Items().File(index)); }

    std::unique_ptr<TSVFile> CreateItem(const TFileInfo& info) override;
};

// The program's person store ("Parson", "Parson"), or none before it was first needed.
extern TPDataFiles* PDataFiles;
extern TGlobalStore<TPDataFiles> PDataStore;
