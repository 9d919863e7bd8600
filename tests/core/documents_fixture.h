#pragma once

// A small installation with document tables, the program-wide objects the stores use (context,
// error log, clipboard, nutrient columns), answered message boxes, and a document kind with
// lines ("TLineDoc") that pastes, deletes and exports its rows as real kinds do.

#include "core/app_context.h"
#include "core/clipboard.h"
#include "core/common.h"
#include "core/document_store.h"
#include "core/error_log.h"
#include "windows/library_window.h"

#include "support/program_test.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QVariant>

#include <memory>

// Documents whose lines live in the store's data table (column Diary = the document's code).
class TLineDoc : public TSVFile {
public:
    using TSVFile::TSVFile;

    std::unique_ptr<ClipRecord> SendData() const override;
    bool DeleteFromDB() override;
    bool ReceiveDB(TSVFile* recFolder, const ClipRecord* recData) override;
    bool FileExport(const QString& expDir) override;

    // Makes the next paste fail after its rows were committed.
    static bool FailReadBack;
};

// A store of TLineDoc documents of one kind.
class TLineStore : public TSVFiles {
public:
    TLineStore(const QString& Tbl, const QString& InfoTbl, const QString& DataTbl,
               TSVFileType kind = TSVFileType::ftCallender);
    TSVFile* CreateNewItem(TSVFile* parent) override;
    std::unique_ptr<TSVFile> CreateItem(const TFileInfo& info) override;

    TSVFileType Kind;
    QString DataTable;
};

// A library of TLineDoc documents that imports its own export files.
class TLineLibrary : public TBaseFileList {
public:
    TLineLibrary(TSVFiles* files, TSVFileType kind = TSVFileType::ftCallender);
    void LoadFile(const QString& fileName) override;
    TSVFile* ReceiveFileIn() override;

    QStringList Loaded;
};

class DocumentsTest : public ProgramTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The diary table through its view, as the program's stores read it.
    std::unique_ptr<TLineStore> LoadDiaries();
    std::unique_ptr<TLineStore> LoadStore(const QString& table, const QString& lines,
                                          TSVFileType kind = TSVFileType::ftCallender);
};

QString FixtureDir();
