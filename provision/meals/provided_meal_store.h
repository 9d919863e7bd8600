#pragma once

// The provided-meal store: the folders and provided meals of the table ProvideMeal under the
// root "給食データ", every document a TProvideMealFile. A new document waits in the pending list,
// its code reserved, until its editor saves it.

#include "core/document_store.h"
#include "core/global_store.h"
#include "provision/meals/provided_meal.h"

class TDiFile;

class TPMFiles : public TSVFiles {
public:
    // Over the read view `Tbl` and the write table `InfoTbl` ("ProvideMeal" and "ProvideMeal" for
    // the program's store); empty until Load.
    TPMFiles(const QString& DB, const QString& Tbl, const QString& InfoTbl);

    // A row of ProvideMeal with the code of its calendar.
    std::unique_ptr<TSVFile> ReadRowData(const db::DataSet& dataSet, const TFileInfo& Template) override;
    std::unique_ptr<TSVFile> CreateItem(const TFileInfo& info) override;
    // A new pending provided meal inside `parent`, without a calendar.
    TSVFile* CreateNewItem(TSVFile* parent) override;
    // Pastes a copied provided meal into `recFolder` together with a copy of its calendar, all in
    // one transaction: nothing of it (the calendar copy included) remains when any part fails.
    // A copy without a calendar is pasted without one. None for a record of another kind.
    TSVFile* Receive(TSVFile* recFolder, const ClipRecord* recData) override;
    // As Receive, with the calendar `DiaryFile` already pasted by the caller (none: without one).
    // None when the rows cannot be written; the calendar is the caller's to remove then.
    TSVFile* ReceiveFileIn(TSVFile* recFolder, const ClipRecord* recData, TDiFile* DiaryFile);
};

// The program's provided-meal store ("ProvideMeal", "ProvideMeal"), or none before it was made.
extern TPMFiles* PMFiles;
extern TGlobalStore<TPMFiles> PMStore;
