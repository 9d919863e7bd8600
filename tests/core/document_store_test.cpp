/*
 * Checks a store of folders and documents against real database rows: loading, code allocation,
 * folder creation, moves, renames, saves, deletes and pastes. Each test loads its own store
 * through the fixture, acts on its items and compares the objects in memory with the rows read by
 * SQL, adding log lines or message boxes where they matter. Write failures are provoked with
 * temporary triggers that abort a statement, a progress window that throws, or a flag in the
 * fixture's document kind. Items belong to the store, so after a delete they are looked up again
 * by code instead of through old pointers.
 */
#include "core/messages.h"

#include "documents_fixture.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <stdexcept>

namespace {

// A window that counts the store's refreshes.
struct CountingWindow : IFileWindow {
    // Keeps the folder handed over by the store, so a test can tell which folder was reported as
    // well as how often.
    void DataChange(TSVFile* chgRoot) override
    {
        ++changes;
        last = chgRoot;
    }
    int changes = 0;
    TSVFile* last = nullptr;
};

// Progress windows whose `failAt`-th step throws, as if the program were cut off there.
class CutOffDialogs : public IUserDialogs {
public:
    // Installs itself on construction and remembers the dialogs it displaced; the destructor puts
    // them back. Instances must therefore end in reverse order of creation, which a block scope
    // ensures.
    explicit CutOffDialogs(int failAt) : failAt_(failAt), previous_(SetUserDialogs(this)) {}
    ~CutOffDialogs() override { SetUserDialogs(previous_); }

    // Questions are answered yes, so a confirmation cannot end the operation before the step that
    // throws.
    int MessageBox(TMsgKind, const QString&, TMsgButtons, TMsgButton, const QString&) override { return mrYes; }
    // A new counter is made for each window, so the steps count per progress window and not across
    // several.
    std::unique_ptr<IProgress> Progress(const QString&, const QString&, int) override
    {
        struct Steps : IProgress {
            explicit Steps(int failAt) : left(failAt) {}
            void SetLabelCaption(const QString&) override {}
            void IncValue() override
            {
                // The decrement comes first: with 4, the calls leave 3, 2 and 1, and the fourth
                // reaches 0 and throws. A start value of 0 goes to -1 and does not throw.
                if (--left == 0)
                    throw std::runtime_error("cut off");
            }
            void ResetVal() override {}
            void SetMaxValue(int) override {}
            int left;
        };
        return std::make_unique<Steps>(failAt_);
    }

private:
    int failAt_;
    IUserDialogs* previous_;
};

// Lists only the direct children of a folder, because it compares the parent code and does not
// walk down into sub-folders.
QStringList Names(TSVFiles& store, int folder)
{
    QStringList names;
    // Index 0 is the root, which must not appear among its own children. A slot may also hold no
    // item, hence the null check below.
    for (int i = 1; i < store.FileCnt(); ++i) {
        const TSVFile* f = store.Items().File(i);
        if (f && f->FolderCode() == folder)
            names << f->FileName();
    }
    // Sorting makes the result independent of the order in which the store holds its items.
    names.sort();
    return names;
}

} // namespace

TEST_F(DocumentsTest, LoadBuildsTheFolderTreeFromTheReadView)
{
    auto store = LoadDiaries();
    TSVFile* root = store->Items().File(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->FileCode(), 0);
    EXPECT_EQ(root->FileName(), QStringLiteral("ダイアリー"));
    EXPECT_EQ(root->FileType(), TSVFileType::ftRoot);
    // Eleven rows, one of a kind that does not exist: skipped and logged.
    EXPECT_EQ(store->FileCnt(), 11);
    // The count of 11 is the ten accepted rows plus the root, which also counts as an item.
    EXPECT_EQ(store->GetItem(40), nullptr);
    EXPECT_TRUE(LogLines().contains(QStringLiteral("TSVFileSystem.ReadRowData-壊れた行エラー")));

    // Document 21 lies in 17 and 17 in 15, so links are checked over more than one level.
    EXPECT_EQ(store->GetItem(21)->Folder(), store->GetItem(17));
    EXPECT_EQ(store->GetItem(17)->Folder(), store->GetItem(15));
    EXPECT_EQ(store->GetItem(22)->Folder(), root);
    // Its folder 99 does not exist: it goes to the root, in memory and in its row, and is logged.
    EXPECT_EQ(store->GetItem(23)->Folder(), root);
    EXPECT_EQ(store->GetItem(23)->FolderCode(), 0);
    // The store loads from DiaryTree, but the repaired parent is read here from Diary, the table
    // it writes to.
    EXPECT_EQ(Count(QStringLiteral("SELECT Parent FROM Diary WHERE Code = 23")), 0);
    EXPECT_TRUE(LogLines().contains(QStringLiteral("TSVFiles.LinkFolders-[DiaryTree]Code=23 Parent=99 Orphan ERR!")));
    // A row without a usable date is still loaded; only its date is invalid.
    EXPECT_FALSE(store->GetItem(23)->FileDate().isValid());
    EXPECT_EQ(store->GetItem(18)->FileDate(), QDateTime(QDate(2024, 3, 20), QTime(12, 0)));
    EXPECT_EQ(store->GetItem(18)->readTbl(), QStringLiteral("DiaryTree"));
    EXPECT_EQ(store->GetItem(18)->writeTbl(), QStringLiteral("Diary"));
    EXPECT_EQ(store->GetItem(18)->TypeName(), QStringLiteral("ダイアリー"));
    EXPECT_EQ(store->GetItem(15)->TypeName(), QStringLiteral("フォルダ"));

    // An empty view gives the root alone; a view that does not open is answered and logged.
    auto empty = LoadStore(QStringLiteral("PlanDiary"), QStringLiteral("PlanLine"));
    EXPECT_EQ(empty->FileCnt(), 1);
    // A failed load still leaves the root in place, so the count is 1 and not 0.
    TLineStore missing(QStringLiteral("NoView"), QStringLiteral("NoView"), QStringLiteral("D_Line"));
    EXPECT_FALSE(missing.Load());
    EXPECT_EQ(missing.FileCnt(), 1);
    EXPECT_TRUE(LogLines().contains(QStringLiteral("TSVFiles.LoadItems-[NoView]Open ERR!")));
}

TEST_F(DocumentsTest, FoldersInACircleGoToTheRootAtLoadAndAreDeletedWithWhatTheyHold)
{
    // Folders 30 and 31 each inside the other, with a diary in 30; folder 32 inside itself.
    Exec(QStringLiteral("INSERT INTO Diary (Code, Name, Type, Parent) VALUES (30, '輪A', 1, 31), (31, '輪B', 1, 30), "
                        "(33, '輪の中', 2, 30), (32, '自分の中', 1, 32)"));
    auto store = LoadDiaries();
    TSVFile* root = store->Items().File(0);
    // The row that closes the circle goes to the root, in memory and in its row, and is logged.
    EXPECT_EQ(store->GetItem(31)->Folder(), root);
    // Only one link of the circle is cut. Folder 30 keeps 31 as its parent, so 33 in 30 in 31 now
    // leads up to the root.
    EXPECT_EQ(store->GetItem(30)->Folder(), store->GetItem(31));
    EXPECT_EQ(store->GetItem(32)->Folder(), root);
    EXPECT_EQ(Count(QStringLiteral("SELECT Parent FROM Diary WHERE Code = 31")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT Parent FROM Diary WHERE Code = 30")), 31);
    for (const char* line : {"TSVFiles.LinkFolders-[DiaryTree]Code=31 Parent=30 Cycle ERR!",
                             "TSVFiles.LinkFolders-[DiaryTree]Code=32 Parent=32 Cycle ERR!"})
        EXPECT_TRUE(LogLines().contains(QString::fromUtf8(line))) << line;
    // This move would close the same circle again, since 30 lies inside 31.
    EXPECT_FALSE(store->GetItem(31)->CanMoveTo(store->GetItem(30)));

    // Deleting them ends, and takes everything inside.
    EXPECT_TRUE(store->Delete(store->GetItem(31)));
    // The first delete takes 31, 30 and 33 along the repaired chain; folder 32 hangs on the root
    // by itself and needs its own call.
    EXPECT_TRUE(store->Delete(store->GetItem(32)));
    for (const int code : {30, 31, 32, 33})
        EXPECT_EQ(store->GetItem(code), nullptr) << code;
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Diary WHERE Code BETWEEN 30 AND 33")), 0);
}

TEST_F(DocumentsTest, NewCodesFillTheFirstGapFromFifteen)
{
    auto store = LoadStore(QStringLiteral("PlanDiary"), QStringLiteral("PlanLine"));
    // With no rows at all, the first code handed out is 15.
    EXPECT_EQ(store->GetNewCode(), 15);
    Exec(QStringLiteral("INSERT INTO PlanDiary (Code, Name, Type, Parent) VALUES (15, 'a', 2, 0), (16, 'b', 2, 0), (18, 'c', 2, 0)"));
    // The rows were inserted behind the store's back, so it has to be loaded again to know that
    // 15, 16 and 18 are taken.
    store = LoadStore(QStringLiteral("PlanDiary"), QStringLiteral("PlanLine"));
    TSVFile* pending = store->CreateNewItem(store->Items().File(0));
    EXPECT_EQ(pending->FileCode(), 17); // the gap
    // A pending item is found by its code but does not count as a listed item, because it has no
    // row yet.
    EXPECT_FALSE(store->SerchItem(pending));
    EXPECT_EQ(store->GetItem(17), pending);
    // The pending item holds 17 and a row holds 18, so the next free code is 19. Without that
    // reservation 17 would be handed out twice.
    EXPECT_EQ(store->GetNewCode(), 19);
}

TEST_F(DocumentsTest, NewFoldersAreNumberedWithinTheirFolder)
{
    auto store = LoadDiaries();
    CountingWindow window;
    // The window is declared after the store and so is destroyed before it. It must be removed
    // with FormDelete while both exist, or the store would keep a dangling pointer.
    store->FormAdd(&window);
    TSVFile* spring = store->GetItem(15);
    // The same name exists in folder 16. It must not push the first new folder in 15 to a numbered
    // name.
    Exec(QStringLiteral("INSERT INTO Diary (Code, Name, Type, Parent) VALUES (30, '新しいフォルダ', 1, 16)"));
    QStringList made;
    for (int i = 0; i < 3; ++i) {
        TSVFile* f = store->CreateNewFolder(spring);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Folder(), spring);
        EXPECT_EQ(f->FileType(), TSVFileType::ftFolder);
        made << f->FileName();
    }
    EXPECT_EQ(made, (QStringList{QStringLiteral("新しいフォルダ"), QStringLiteral("新しいフォルダ[1]"),
                                 QStringLiteral("新しいフォルダ[2]")}));
    // Four is the existing sub-folder 17 plus the three made here.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Diary WHERE Parent = 15 AND Type = 1")), 4);
    EXPECT_EQ(window.changes, 3);
    // The store reports the folder that received the new item, not the new item.
    EXPECT_EQ(window.last, spring);
    store->FormDelete(&window);
}

TEST_F(DocumentsTest, MovesAreRefusedIntoThemselvesAndWrittenOtherwise)
{
    auto store = LoadDiaries();
    TSVFile* root = store->Items().File(0);
    TSVFile* spring = store->GetItem(15);
    TSVFile* march = store->GetItem(17);
    TSVFile* summer = store->GetItem(16);
    struct Case {
        TSVFile* doc;
        TSVFile* target;
        bool allowed;
    };
    // CanMoveTo only answers and moves nothing, so the cases share one store and their order does
    // not matter. The last one is refused because document 22 already lies in the root.
    const Case cases[] = {
        {spring, march, false},  // into its own sub-folder
        {spring, spring, false}, // into itself
        {march, spring, false},  // where it is already
        {root, summer, false},   // the root never moves
        {march, root, true},     // into the root
        {march, summer, true},
        {store->GetItem(22), root, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.doc->CanMoveTo(c.target), c.allowed) << c.doc->FileName().toStdString() << " > "
                                                         << c.target->FileName().toStdString();

    // A refused move must leave the row alone as well: folder 15 keeps parent 0.
    EXPECT_FALSE(spring->SetFolder(march));
    EXPECT_EQ(Count(QStringLiteral("SELECT Parent FROM Diary WHERE Code = 15")), 0);
    // The checks after this one depend on the move having happened, so a failure ends the test
    // here.
    ASSERT_TRUE(march->SetFolder(summer));
    EXPECT_EQ(march->Folder(), summer);
    EXPECT_EQ(march->FolderCode(), 16);
    EXPECT_EQ(Count(QStringLiteral("SELECT Parent FROM Diary WHERE Code = 17")), 16);
    // Now the spring folder may go into March, which is no longer inside it.
    EXPECT_TRUE(spring->CanMoveTo(march));
}

TEST_F(DocumentsTest, RenameWritesOnlyAChangeAndCreatesAMissingRow)
{
    auto store = LoadDiaries();
    CountingWindow window;
    store->FormAdd(&window);
    TSVFile* doc = store->GetItem(18);
    // Setting the name it already has succeeds but is no change, so the windows are not refreshed.
    EXPECT_TRUE(doc->SetFileName(QStringLiteral("お花見弁当")));
    EXPECT_EQ(window.changes, 0);
    EXPECT_TRUE(doc->SetFileName(QStringLiteral("花見")));
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM Diary WHERE Code = 18")).toString(), QStringLiteral("花見"));
    EXPECT_EQ(window.changes, 1);

    // A new document whose row was never written gets one, dated now.
    TSVFile* pending = store->CreateNewItem(store->GetItem(16));
    ASSERT_TRUE(pending->SetFileName(QStringLiteral("新規")));
    // The new row must carry the reserved code, the folder and a current date. The one minute
    // margin covers the time between the write and this query.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Diary WHERE Code = ? AND Name = '新規' AND Parent = 16 "
                                   "AND Mk_Date >= datetime('now', 'localtime', '-1 minute')"),
                    {pending->FileCode()}),
              1);

    // A row that cannot be written keeps the old name in memory too.
    Exec(QStringLiteral("CREATE TEMP TRIGGER no_rename BEFORE UPDATE ON Diary BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    // The trigger aborts each update of Diary. It is temporary and so exists only on the
    // connection that created it, which means Exec has to run on the one the store writes with.
    // Memory may take the new name only once the row has it, or the two would differ until the
    // next load.
    EXPECT_FALSE(doc->SetFileName(QStringLiteral("別名")));
    EXPECT_EQ(doc->FileName(), QStringLiteral("花見"));
    store->FormDelete(&window);
}

TEST_F(DocumentsTest, SaveReplacesTheInformationRowOnlyAndReportsFailure)
{
    auto store = LoadDiaries();
    TSVFile* doc = store->GetItem(18);
    ASSERT_TRUE(doc->Save());
    // Exactly one row: the replacement neither loses the document nor doubles it.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Diary WHERE Code = 18")), 1);
    // The rows behind the document (a diary's day menus) stay.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM D_Line WHERE Diary = 18")), 2);
    EXPECT_TRUE(LogLines().contains(QStringLiteral("TSVFile-Save-Start")));

    Exec(QStringLiteral("CREATE TEMP TRIGGER no_insert BEFORE INSERT ON Diary BEGIN SELECT RAISE(ABORT, 'full'); END"));
    // With the insert refused, the old row must still be there afterwards, so a failed save cannot
    // cost the user the document.
    EXPECT_FALSE(doc->Save());
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM Diary WHERE Code = 18")).toString(), QStringLiteral("お花見弁当"));
    EXPECT_EQ(LogLines().last(), QStringLiteral("TSVFile-Save-DBAppendERR!!"));
}

TEST_F(DocumentsTest, DeletingAFolderKeepsOpenDocumentsAndTheFoldersAboveThem)
{
    auto store = LoadDiaries();
    CountingWindow window;
    store->FormAdd(&window);
    QWidget editor;
    // A plain widget is enough to mark the document as being edited; no editor has to run.
    store->GetItem(21)->MarkOpen(&editor);
    // False here means not everything was deleted, not that nothing was: 18 and 19 go, while the
    // open document 21 and the folders above it, 17 and 15, stay.
    EXPECT_FALSE(store->Delete(store->GetItem(15)));
    // One box only, naming the open document; the folders kept because of it raise none of their
    // own.
    EXPECT_EQ(Boxes, QStringList{msg::Quoted(QStringLiteral("ひな祭り")) + msg::NowEditingCannotDelete});
    for (const int kept : {15, 17, 21})
        EXPECT_NE(store->GetItem(kept), nullptr) << kept;
    for (const int gone : {18, 19})
        EXPECT_EQ(store->GetItem(gone), nullptr) << gone;
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Diary WHERE Code IN (18, 19)")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM D_Line WHERE Diary = 18")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Diary WHERE Code IN (15, 17, 21)")), 3);
    EXPECT_FALSE(store->GetItem(15)->ControlFlag());

    // Closed again, the whole subtree goes, and the lists forget the documents.
    store->GetItem(21)->Close();
    // The list keeps its slot after the document is deleted but must answer null for it, not a
    // pointer to a destroyed object.
    TSVFileList kept;
    kept.AddFile(store->GetItem(21));
    EXPECT_TRUE(store->Delete(store->GetItem(15)));
    EXPECT_EQ(kept.File(0), nullptr);
    EXPECT_EQ(Names(*store, 0),
              (QStringList{QStringLiteral("A献立"), QStringLiteral("別の種類"), QStringLiteral("夏"), QStringLiteral("迷子")}));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Diary WHERE Code IN (15, 17, 21)")), 0);
    EXPECT_EQ(window.changes, 0); // the window that deletes refreshes itself
    store->FormDelete(&window);
}

TEST_F(DocumentsTest, AFolderDeleteCutOffPartWayDeletesNothingAndLeavesNoOrphan)
{
    auto store = LoadDiaries();
    // Counts rows that name a parent other than the root for which no row exists. Parent 0 is left
    // out because the root has no row of its own.
    const QString orphans = QStringLiteral(
        "SELECT count(*) FROM Diary d WHERE d.Parent <> 0 AND NOT EXISTS (SELECT 1 FROM Diary p WHERE p.Code = d.Parent)");
    ASSERT_EQ(Count(orphans), 0);
    // 春 holds 三月 (with ひな祭り), お花見弁当 and 入学祝い: cut off after the three documents and
    // the first folder.
    {
        // The block also restores the previous dialogs before the second delete, whose five items
        // would otherwise reach the fourth step and throw as well.
        CutOffDialogs cut(4);
        // The exception has to come through Delete to the caller, and the deletions made before it
        // must be undone on the way. This differs from an open document, where the deletable ones
        // do go.
        EXPECT_THROW(store->Delete(store->GetItem(15)), std::runtime_error);
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Diary WHERE Code IN (15, 17, 18, 19, 21)")), 5);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM D_Line WHERE Diary = 18")), 2);
    EXPECT_EQ(Count(orphans), 0);
    // These stop the test on a null item, because the folder of 17 is read through the pointer
    // next.
    for (const int kept : {15, 17, 18, 19, 21})
        ASSERT_NE(store->GetItem(kept), nullptr) << kept;
    EXPECT_EQ(store->GetItem(17)->Folder(), store->GetItem(15));

    // Not cut off, the whole subtree goes.
    EXPECT_TRUE(store->Delete(store->GetItem(15)));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Diary WHERE Code IN (15, 17, 18, 19, 21)")), 0);
    EXPECT_EQ(Count(orphans), 0);
    EXPECT_EQ(store->GetItem(17), nullptr);
}

TEST_F(DocumentsTest, ADocumentWhoseRowsCannotBeDeletedStays)
{
    auto store = LoadDiaries();
    // The trigger fires once for each deleted row, so it takes effect only because document 20 has
    // lines.
    Exec(QStringLiteral("CREATE TEMP TRIGGER keep_lines BEFORE DELETE ON D_Line BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    EXPECT_FALSE(store->Delete(store->GetItem(16)));
    EXPECT_NE(store->GetItem(20), nullptr);
    EXPECT_NE(store->GetItem(16), nullptr);
    // The document's own row is deleted before its lines, so finding it here shows that the first
    // deletion was undone when the second failed.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Diary WHERE Code IN (16, 20)")), 2);
}

TEST_F(DocumentsTest, APasteThatFailsLeavesNoDocumentAndOneWhoseReadBackFailsIsReloaded)
{
    auto store = LoadDiaries();
    TSVFile* summer = store->GetItem(16);
    ClipRecord broken;
    // The text is appended to an INSERT ... SELECT, so the unknown table makes the statement fail
    // before any row is written.
    broken.Info = QStringLiteral(" Name FROM NoSuchTable");
    const int before = store->FileCnt();
    EXPECT_EQ(store->Receive(summer, &broken), nullptr);
    EXPECT_EQ(store->FileCnt(), before);
    // Codes 15 to 23 are in use, so 24 is the first free one. A leftover pending document would
    // have pushed this to 25.
    EXPECT_EQ(store->GetNewCode(), 24); // nothing pending holds a code

    // The rows were committed before the document could read itself back.
    std::unique_ptr<ClipRecord> rec = store->GetItem(18)->SendData();
    // The flag clears itself when it takes effect, so only the next paste is hit.
    TLineDoc::FailReadBack = true;
    TSVFile* pasted = store->Receive(summer, rec.get());
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->FileName(), QStringLiteral("お花見弁当"));
    EXPECT_EQ(pasted->Folder(), summer);
    // The document is listed as a stored item and is no longer pending.
    EXPECT_TRUE(store->SerchItem(pasted));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM D_Line WHERE Diary = ?"), {pasted->FileCode()}), 2);
}

TEST_F(DocumentsTest, OpeningADocumentWithoutEditorTellsTheUser)
{
    auto store = LoadDiaries();
    TSVFile* doc = store->GetItem(18);
    // The document kind used here does not override Open, so this runs the base class behaviour: a
    // message with the type name, and no editing state.
    doc->Open(nullptr);
    EXPECT_FALSE(doc->Editing());
    EXPECT_EQ(Boxes, QStringList{msg::NotAvailableYet.arg(QStringLiteral("ダイアリー"))});
}
