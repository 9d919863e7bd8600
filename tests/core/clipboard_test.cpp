/*
 * Tests cutting, copying and pasting documents within a store and between two stores, checking
 * both the document objects and the database rows. Take fills the clipboard with records made by
 * SendData, and Paste creates new documents in a target folder from them. A copy stays on the
 * clipboard; a cut deletes its sources and empties it, unless the paste is refused. Messages shown
 * on the way are collected in Boxes.
 */
#include "core/document_messages.h"
#include "core/messages.h"

#include "documents_fixture.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace {

// Cuts or copies documents of a store by code.
void Take(TSVFiles& store, TCutCopyFlag flag, const QList<int>& codes)
{
    // The clipboard is shared, so records left by an earlier call have to go before the flag for
    // the new ones is set.
    SVClipBord->Clear();
    SVClipBord->CCFlag = flag;
    for (const int code : codes) {
        // The result is used without a check, so each code must exist in the store.
        TSVFile* doc = store.GetItem(code);
        SVClipBord->FileType = doc->FileType();
        SVClipBord->AddItem(doc->SendData());
    }
}

} // namespace

TEST_F(DocumentsTest, ACopyPastesAsOftenAsWantedAndLeavesTheSource)
{
    auto store = LoadDiaries();
    Take(*store, TCutCopyFlag::ccCopy, {18});
    const QList<TSVFile*> first = SVClipBord->Paste(*store, store->GetItem(16));
    const QList<TSVFile*> second = SVClipBord->Paste(*store, store->GetItem(17));
    ASSERT_EQ(first.size(), 1);
    ASSERT_EQ(second.size(), 1);
    EXPECT_EQ(first[0]->Folder(), store->GetItem(16));
    EXPECT_EQ(second[0]->Folder(), store->GetItem(17));
    EXPECT_NE(first[0]->FileCode(), second[0]->FileCode());
    for (TSVFile* copy : {first[0], second[0]}) {
        EXPECT_EQ(copy->FileName(), QStringLiteral("お花見弁当"));
        EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM D_Line WHERE Diary = ? AND sort_no IN (0, 1)"), {copy->FileCode()}), 2);
    }
    EXPECT_NE(store->GetItem(18), nullptr);
    // A copy leaves its record in place, which is what made the second paste possible.
    EXPECT_EQ(SVClipBord->Count(), 1);
    EXPECT_TRUE(Boxes.isEmpty());
}

TEST_F(DocumentsTest, ACutMovesEveryRecordAndEmptiesTheClipboard)
{
    auto store = LoadDiaries();
    Take(*store, TCutCopyFlag::ccCut, {18, 19, 22});
    const QList<TSVFile*> made = SVClipBord->Paste(*store, store->GetItem(16));
    // Deleting each source must not make the walk skip the record after it.
    ASSERT_EQ(made.size(), 3);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Diary WHERE Parent = 15")), 1); // 三月 alone
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Diary WHERE Name = 'A献立' AND Parent = 0")), 0);
    // The three pasted documents plus one that folder 16 already held.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Diary WHERE Parent = 16")), 4);
    // The returned pointers must be the store's own objects, not separate copies.
    for (TSVFile* doc : made)
        EXPECT_EQ(store->GetItem(doc->FileCode()), doc);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM D_Line WHERE Diary = ?"), {made[0]->FileCode()}), 2);
    EXPECT_EQ(SVClipBord->Count(), 0);
}

TEST_F(DocumentsTest, ACutOfAnOpenDocumentCopiesItAndKeepsTheSource)
{
    auto store = LoadDiaries();
    QWidget editor;
    // An open document may not be deleted. The cut therefore turns into a copy with a message,
    // which leaves two rows of that name: the source and the pasted one.
    store->GetItem(18)->MarkOpen(&editor);
    Take(*store, TCutCopyFlag::ccCut, {18});
    EXPECT_EQ(SVClipBord->Paste(*store, store->GetItem(16)).size(), 1);
    EXPECT_EQ(Boxes, QStringList{msg::Quoted(QStringLiteral("お花見弁当")) + msg::NowEditingCannotDelete});
    EXPECT_NE(store->GetItem(18), nullptr);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Diary WHERE Name = 'お花見弁当'")), 2);
    // Closed while the widget still exists; `editor` is declared after `store` and so is destroyed
    // before it.
    store->GetItem(18)->Close();
}

TEST_F(DocumentsTest, ACutFolderIsNotPastedIntoItselfNorInsideIt)
{
    auto store = LoadDiaries();
    const int rows = Count(QStringLiteral("SELECT count(*) FROM Diary"));
    for (const int target : {15, 17}) { // the folder itself, its sub-folder
        Boxes.clear();
        // Taken anew for each target, so the second round does not depend on what the first left
        // behind.
        Take(*store, TCutCopyFlag::ccCut, {15});
        EXPECT_TRUE(SVClipBord->Paste(*store, store->GetItem(target)).isEmpty()) << target;
        EXPECT_EQ(Boxes, QStringList{msg::PasteIntoCutFolder}) << target;
        // The refusal must come before any row is written: a paste that stopped halfway would
        // change the number of rows.
        EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Diary")), rows) << target;
        for (const int kept : {15, 17, 18, 21})
            EXPECT_NE(store->GetItem(kept), nullptr) << kept;
        // Still there to be pasted elsewhere.
        EXPECT_EQ(SVClipBord->Count(), 1);
    }
}

TEST_F(DocumentsTest, PastingBetweenStoresCopiesTheRowsIntoTheOtherTables)
{
    auto diaries = LoadDiaries();
    auto plans = LoadStore(QStringLiteral("PlanDiary"), QStringLiteral("PlanLine"));
    Take(*diaries, TCutCopyFlag::ccCut, {18});
    const QList<TSVFile*> made = SVClipBord->Paste(*plans, plans->Items().File(0));
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made[0]->FileSystem(), plans.get());
    // The lines must arrive in the target store's own table, PlanLine, under the new document's
    // code.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM PlanLine WHERE Diary = ?"), {made[0]->FileCode()}), 2);
    // The cut deletes its source from the store it came from, although the paste ran on the other
    // one.
    EXPECT_EQ(diaries->GetItem(18), nullptr);
}

TEST_F(DocumentsTest, APasteWhoseSourceIsGoneIsRefused)
{
    auto store = LoadDiaries();
    // Deleting a document removes its record: nothing is left to paste.
    Take(*store, TCutCopyFlag::ccCopy, {18});
    ASSERT_TRUE(store->Delete(store->GetItem(18)));
    EXPECT_EQ(SVClipBord->Count(), 0);
    EXPECT_TRUE(SVClipBord->Paste(*store, store->GetItem(16)).isEmpty());
    EXPECT_EQ(Boxes, QStringList{msg::PasteNothing});

    // Rows removed behind the document's back: refused with a message, the rest pasted.
    Boxes.clear();
    Take(*store, TCutCopyFlag::ccCopy, {19, 20});
    // Plain SQL bypasses the store, so its document and the clipboard record for 19 remain. Paste
    // can notice the loss only when it looks for the rows, and must then go on with 20.
    Exec(QStringLiteral("DELETE FROM Diary WHERE Code = 19"));
    const QList<TSVFile*> made = SVClipBord->Paste(*store, store->GetItem(17));
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made[0]->FileName(), QStringLiteral("七夕"));
    EXPECT_EQ(Boxes, QStringList{msg::PasteSourceGone});
}

TEST_F(DocumentsTest, RecordsOutliveTheirDocumentsWithoutPointingAtThem)
{
    auto store = LoadDiaries();
    Take(*store, TCutCopyFlag::ccCut, {20});
    store.reset(); // the store (a backup restore, say) frees its documents
    ASSERT_EQ(SVClipBord->Count(), 1);
    // The record survives, but its pointer must be cleared when the document is freed, or the next
    // paste would use freed memory.
    EXPECT_EQ(SVClipBord->Get(0)->SVFile, nullptr);
    EXPECT_EQ(SVClipBord->Get(1), nullptr);

    // The rows are still there: the cut pastes them and deletes nothing.
    store = LoadDiaries();
    EXPECT_EQ(SVClipBord->Paste(*store, store->GetItem(15)).size(), 1);
    // The reloaded document is a new object to which the old record has no link, so the cut has no
    // source to delete and acts as a copy. The clipboard is emptied all the same.
    EXPECT_NE(store->GetItem(20), nullptr);
    EXPECT_EQ(SVClipBord->Count(), 0);
}
