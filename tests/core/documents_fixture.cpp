/*
 * Supplies the document kind, store, library window and setup that the document tests run on. A
 * document has one row in the information table and its lines in the data table, tied to it by the
 * column Diary. Copying produces SELECT fragments with their parameters, and pasting completes
 * them into INSERT statements inside one transaction. An import first fills the FileIn tables and
 * then goes through the same paste. Export and import share a block layout, so offsets, sizes and
 * tags must be changed on both sides together.
 */
#include "documents_fixture.h"

#include "core/export_records.h"
#include "core/ingredient_import.h"
#include "core/nutrient_columns.h"
#include "core/record_bytes.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

#include <QIODevice>

// Cleared only where it takes effect in ReceiveDB. A paste that fails before its commit leaves it
// set for the next one.
bool TLineDoc::FailReadBack = false;

namespace {
// The export file of a line document: tag 0 the document (code, name), tag 1 a line, tag 8 an
// ingredient, tag 9 a unit.
constexpr int kDocBlock = 48;
// A line uses bytes 0 to 27: a number at 0, a text of 12 at 4, a double at 16 and a number at 24.
// The rest of the block is spare.
constexpr int kLineBlock = 32;

// Table names cannot be bound as parameters, so they are quoted before they go into the SQL text.
QString Q(const QString& name)
{
    return db::QuoteId(name);
}
} // namespace

// The fragments leave out the word SELECT, so the receiver can put its own values in front of the
// copied columns. The record holds queries and not data: the source rows must still exist when the
// paste runs.
std::unique_ptr<ClipRecord> TLineDoc::SendData() const
{
    auto rec = std::make_unique<ClipRecord>();
    rec->Code1 = Code;
    rec->Info = QStringLiteral(" %1.Name FROM %1 WHERE %1.Code = ?").arg(Q(InfoTbl));
    rec->InfoParams = {Code};
    rec->Data = QStringLiteral(" %1.sort_no, %1.Z_code, %1.PecNo, %1.Amount FROM %1 WHERE %1.Diary = ?").arg(Q(DataTbl));
    rec->DataParams = {Code};
    // The record refers back to its source through a non-const pointer; nothing is changed here.
    rec->SVFile = const_cast<TLineDoc*>(this);
    rec->FileType = FType;
    return rec;
}

// The base class removes the information row inside this transaction and the lines follow. The
// chain stops at the first failure and never reaches Commit, so a document cannot lose one part
// and keep the other.
bool TLineDoc::DeleteFromDB()
{
    db::Connection& con = *Sorvane->RWCon();
    db::TransGuard tx(con);
    return tx.ok() && TSVFile::DeleteFromDB()
        && con.Execute(QStringLiteral("DELETE FROM %1 WHERE Diary = ?").arg(Q(DataTbl)), {Code}) && tx.Commit();
}

// Expects Code to hold the new document's code already. False can mean two things: nothing was
// written, or the rows were committed but could not be read back. The caller has to tell these
// apart.
bool TLineDoc::ReceiveDB(TSVFile* recFolder, const ClipRecord* recData)
{
    if (!recData || !recFolder)
        return false;
    db::Connection& con = *Sorvane->RWCon();
    {
        db::TransGuard tx(con);
        db::Status s = tx.status();
        // Bound values must follow the order of the placeholders. Pasting document 18 into folder
        // 16 binds the new code, 16 and the kind, then 18 from the fragment's own condition.
        if (s)
            s = con.Execute(QStringLiteral("INSERT INTO %1 (Code, Parent, Type, Mk_Date, Name) SELECT ?, ?, ?, now(), ").arg(Q(InfoTbl))
                                + recData->Info + recData->InfoFilter,
                            QVariantList{Code, recFolder->FileCode(), int(FType)} + recData->InfoParams);
        // A record without a line query is valid and gives a document with no lines.
        if (s && !recData->Data.isEmpty())
            s = con.Execute(QStringLiteral("INSERT INTO %1 (Diary, sort_no, Z_code, PecNo, Amount) SELECT ?, ").arg(Q(DataTbl))
                                + recData->Data + recData->DataFilter,
                            QVariantList{Code} + recData->DataParams);
        // Both inserts become visible together, so no document appears without its lines.
        if (s)
            s = tx.Commit();
        if (!s)
            return false;
    }
    // Placed after the commit, so the rows exist although the paste reports failure.
    if (FailReadBack) {
        FailReadBack = false;
        return false;
    }
    db::DataSet row;
    // Reads through the table or view the store loads from, so the values match a later load. If
    // the source row was gone, the insert copied nothing without an error, and the empty result is
    // caught here.
    if (!row.Open(con, QStringLiteral("SELECT Name, Mk_Date FROM %1 WHERE Code = ?").arg(Q(TblName)), {Code}) || row.IsEmpty())
        return false;
    Name = row.FieldByName(QStringLiteral("Name")).AsString();
    Mk_Date = row.FieldByName(QStringLiteral("Mk_Date")).AsDateTime();
    RefreshInStore();
    return true;
}

bool TLineDoc::FileExport(const QString& expDir)
{
    // An error status returned from this function tells the writer that the export failed; each
    // query is checked before its rows are used.
    return WriteExportFile(expDir, [this](QIODevice& out) {
        db::Connection& con = *Sorvane->RWCon();
        TRecordWriter doc(kDocBlock);
        doc.PutInt32(0, Code);
        doc.PutText(4, 42, Name);
        // Each block is written as one tag byte followed by the fixed-size record.
        out.write(QByteArray(1, '\0') + doc.Bytes());
        db::DataSet lines;
        if (db::Status s = lines.Open(con, QStringLiteral("SELECT sort_no, Z_code, PecNo, Amount FROM %1 WHERE Diary = ?").arg(Q(DataTbl)),
                                      {Code});
            !s)
            return s;
        for (lines.First(); !lines.Eof(); lines.Next()) {
            // A fresh writer for each line keeps bytes of the previous one out of a shorter text.
            TRecordWriter line(kLineBlock);
            line.PutInt32(0, lines.FieldByName(QStringLiteral("PecNo")).AsInteger());
            line.PutText(4, 12, lines.FieldByName(QStringLiteral("Z_code")).AsString());
            line.PutDouble(16, lines.FieldByName(QStringLiteral("Amount")).AsFloat());
            line.PutInt32(24, lines.FieldByName(QStringLiteral("sort_no")).AsInteger());
            out.write(QByteArray(1, '\1') + line.Bytes());
        }
        // Limits the ingredient and unit exports to what this document's lines use. Its one
        // placeholder is the document's code, bound in both calls.
        const QString used = QStringLiteral("(SELECT PecNo FROM %1 WHERE Diary = ?)").arg(Q(DataTbl));
        if (db::Status s = ExportZaiRecords(out, 8,
                                            QStringLiteral("SELECT Code, PecNo, ManCD, Name, D_S, tou_cd, zin_cd, syou_cd, Ref AS ref, "
                                                           "Wca, Ene, Pro, Lip FROM zmst WHERE PecNo IN ")
                                                + used,
                                            con, {Code});
            !s)
            return s;
        return ExportTanRecords(out, 9,
                                QStringLiteral("SELECT Z_Code, PecNo, tan_cd, tan, jun, jyuuryou FROM tan_m WHERE PecNo IN ") + used,
                                con, {Code});
    });
}

TLineStore::TLineStore(const QString& Tbl, const QString& InfoTbl, const QString& DataTbl, TSVFileType kind)
    : TSVFiles(Sorvane->DBName(), Tbl, InfoTbl), Kind(kind), DataTable(DataTbl)
{
    RootName = QStringLiteral("ダイアリー");
    SetIcons(2, 6, 10);
}

// The incoming data does not name the line table, so a copy is completed with it. Without it the
// document's line queries would have no table.
std::unique_ptr<TSVFile> TLineStore::CreateItem(const TFileInfo& info)
{
    TFileInfo copy = info;
    copy.DataTbl = DataTable;
    return std::make_unique<TLineDoc>(copy);
}

// Gives the document a code and a folder but writes no row; it stays pending in the store, which
// takes ownership. A null parent gives parent code 0, the root.
TSVFile* TLineStore::CreateNewItem(TSVFile* parent)
{
    TFileInfo info = StoreInfo();
    info.Code = GetNewCode();
    info.FileType = Kind;
    info.ObjParent = parent;
    info.ParentCode = parent ? parent->FileCode() : 0;
    return AddPending(CreateItem(info));
}

TLineLibrary::TLineLibrary(TSVFiles* files, TSVFileType kind) : TBaseFileList(nullptr, files, kind)
{
    setWindowTitle(QStringLiteral("ダイアリー"));
    FileCreate->setText(QStringLiteral("ダイアリー作成"));
}

void TLineLibrary::LoadFile(const QString& fileName)
{
    // Noted before any check, so a file that is then rejected appears in the list too.
    Loaded << fileName;
    TExportFile file;
    QString error;
    // The tags and sizes must equal those written by FileExport. An unreadable file or a wrong
    // version returns before the FileIn tables are touched.
    if (!ReadExportFile(fileName, TExportLayout({{0, kDocBlock}, {1, kLineBlock}, {8, kZaiRecordSize}, {9, kTanRecordSize}}), file, error)
        || !CheckFileVersion(file.Header))
        return;
    QVector<TZaiRecord> zai;
    for (const QByteArray& b : file.Blocks(8))
        zai << TZaiRecord::Decode(b);
    QVector<TtanRecord> tan;
    for (const QByteArray& b : file.Blocks(9))
        tan << TtanRecord::Decode(b);
    db::Connection& con = *Sorvane->RWCon();
    // Rows of an earlier import have to go first, because ReceiveFileIn selects from these tables
    // without a condition and would paste them as well.
    con.Execute(QStringLiteral("DELETE FROM FileIn_Diary"));
    con.Execute(QStringLiteral("DELETE FROM FileIn_D_Line"));
    for (const QByteArray& b : file.Blocks(0)) {
        const TRecordReader r(b);
        con.Execute(QStringLiteral("INSERT INTO FileIn_Diary (Code, Name) VALUES (?, ?)"), {r.Int32(0), r.Text(4, 42)});
    }
    for (const QByteArray& b : file.Blocks(1)) {
        const TRecordReader r(b);
        QString name;
        for (const TZaiRecord& z : zai) {
            // There is no early exit, so the last ingredient with this number gives the name. With
            // no match the name stays empty.
            if (z.PecNo == r.Int32(0))
                name = z.Name;
        }
        con.Execute(QStringLiteral("INSERT INTO FileIn_D_Line (Diary, sort_no, Z_code, ZaiName, PecNo, Amount) VALUES (0, ?, ?, ?, ?, ?)"),
                    {r.Int32(24), r.Text(4, 12), name, r.Int32(0), r.Double(16)});
    }
    // Swaps the ingredient numbers of the file for the ones in NewPecNo. A line with no match gets
    // NULL, since the subquery then yields no row.
    ImportDocument(fileName, zai, tan, [](db::Connection& c) {
        return c.Execute(QStringLiteral("UPDATE FileIn_D_Line SET PecNo = (SELECT NewPecNo FROM inportZmst "
                                        "WHERE inportZmst.PecNo = FileIn_D_Line.PecNo)"));
    });
}

// Needs LoadFile to have filled the FileIn tables. The fragments have no placeholders, so no
// parameters are set, and the kind comes from the library.
TSVFile* TLineLibrary::ReceiveFileIn()
{
    ClipRecord rec;
    rec.Info = QStringLiteral(" FileIn_Diary.Name FROM FileIn_Diary");
    rec.Data = QStringLiteral(" FileIn_D_Line.sort_no, FileIn_D_Line.Z_code, FileIn_D_Line.PecNo, FileIn_D_Line.Amount FROM FileIn_D_Line");
    rec.FileType = UsingSVFileType;
    return SVFs->Receive(SelectedFolder(), &rec);
}

QString FixtureDir()
{
    return SourcePath(QStringLiteral("tests/core/data/documents"));
}

void DocumentsTest::SetUp()
{
    auto installation = std::make_unique<TestInstallation>(FixtureDir());
    // Has to be set before the installation is moved into StartProgram; after that the local
    // pointer is empty.
    installation->setMachineValue(QStringLiteral("Views"), FixtureDir() + QStringLiteral("/views"));
    StartProgram(std::move(installation));
    SetNutrientColumnSource([] { return QStringList{QStringLiteral("Ene"), QStringLiteral("Pro"), QStringLiteral("Lip")}; });
}

void DocumentsTest::TearDown()
{
    // The source is program-wide, so it is reset or it would carry over into tests that do not set
    // one.
    SetNutrientColumnSource({});
    ProgramTest::TearDown();
}

std::unique_ptr<TLineStore> DocumentsTest::LoadDiaries()
{
    // Loads through the view DiaryTree and writes to the table Diary.
    auto store = std::make_unique<TLineStore>(QStringLiteral("DiaryTree"), QStringLiteral("Diary"), QStringLiteral("D_Line"));
    EXPECT_TRUE(store->Load());
    return store;
}

std::unique_ptr<TLineStore> DocumentsTest::LoadStore(const QString& table, const QString& lines, TSVFileType kind)
{
    auto store = std::make_unique<TLineStore>(table, table, lines, kind);
    // A fatal assertion cannot be used in a function that returns a value, so the store is
    // returned even when loading failed.
    EXPECT_TRUE(store->Load());
    return store;
}
