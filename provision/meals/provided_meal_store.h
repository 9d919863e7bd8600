#pragma once

// The provided-meal store: the folders and provided meals of the table ProvideMeal under the
// root "給食データ", every document a TProvideMealFile. A new document waits in the pending list,
// its code reserved, until its editor saves it.

#include "core/global_store.h"
#include "diary/diaries/diary_owner_store.h"
#include "provision/meals/provided_meal.h"

class TPMFiles : public TDiaryOwnerFiles {
public:
    // Over the read view `Tbl` and the write table `InfoTbl` ("ProvideMeal" and "ProvideMeal" for
    // the program's store); empty until Load.
    TPMFiles(const QString& DB, const QString& Tbl, const QString& InfoTbl);

    std::unique_ptr<TSVFile> CreateItem(const TFileInfo& info) override;
};

// The program's provided-meal store ("ProvideMeal", "ProvideMeal"), or none before it was made.
extern TPMFiles* PMFiles;
extern TGlobalStore<TPMFiles> PMStore;
