/*
 * Drives dishes through loading, saving, a failed save, pasting, deleting and opening, and
 * compares the objects in memory with the database. Ry_Lib holds a row for a dish or a folder,
 * Ry_Lib_s the ingredient lines, tied to their dish by Ry. The tests build their data with
 * MakeDish, MakeFolder or Save and read the tables back through Rows and Count, so a change has to
 * reach both sides. FakeEditor takes the place of the editing window when a dish is opened.
 */
#include "core/messages.h"
#include "food/dishes/dish_editor_factory.h"
#include "food/dishes/dish_messages.h"

#include "dish_fixture.h"

#include <QWidget>

#include <cmath>

namespace {

// An editor window that keeps what the dish document hands it.
class FakeEditor : public QWidget, public IRyouriEditor {
public:
    // Replaces the kept list instead of adding to it, so a second load would not show up as
    // doubled lines.
    void LoadFileData(const QVector<RyDataRecord>& lines) override { Lines = lines; }
    QVector<RyDataRecord> Lines;
};

double PerHundred(const QString& column, int pecNo)
{
    // A column name cannot be bound as a parameter, so it goes into the statement text; only the
    // number is bound. A failing query marks the test as failed but does not stop it.
    QVariant v;
    EXPECT_TRUE(Sorvane->RWCon()->Scalar(QStringLiteral("SELECT %1 FROM zmst WHERE PecNo = ?").arg(column), v, {pecNo}));
    return v.toDouble();
}

} // namespace

TEST_F(DishTest, TheStoreLoadsFoldersAndDishesWithServingsMemoAndTotals)
{
    // The potato line below counts in unit 3, so its amount 2 means two pieces of 150 g, not 2 g.
    AddUnit(kPotato, 3, QStringLiteral("個"), 150);
    TSVFile* folder = MakeFolder(QStringLiteral("主菜"));
    MakeDish(QStringLiteral("粉ふきいも"), {Line(kPotato, 2, 2.22, 3)}, 2, nullptr, QStringLiteral("塩少々"));
    MakeDish(QStringLiteral("空の料理"), {}, 1, folder);
    // A row imported from the other food-service system.
    Exec(QStringLiteral("INSERT INTO Ry_Lib (Code, Name, Ninzu, Type, Parent) VALUES (90, '食品', 1, 8, 0)"));

    auto store = Reloaded();
    // The root at index 0, the folder, two dishes and the imported row make five.
    ASSERT_EQ(store->FileCnt(), 5);
    EXPECT_EQ(store->Items().File(0)->FileName(), QStringLiteral("料理ライブラリ"));
    EXPECT_EQ(store->Items().File(0)->FileCode(), 0);
    EXPECT_EQ(store->FileIcon(), 4);
    EXPECT_EQ(store->FolderIcon(), 0);
    EXPECT_EQ(store->OpenIcon(), 8);

    TRyouriFile* dish = nullptr;
    TRyouriFile* empty = nullptr;
    // Starts behind the root and finds the dishes by name, so the test does not depend on the
    // order of loading.
    for (int i = 1; i < store->FileCnt(); ++i) {
        TRyouriFile* f = store->Ryouri(i);
        if (f->FileName() == QStringLiteral("粉ふきいも"))
            dish = f;
        if (f->FileName() == QStringLiteral("空の料理"))
            empty = f;
    }
    ASSERT_TRUE(dish && empty);
    EXPECT_EQ(dish->RyNinzu(), 2);
    EXPECT_EQ(dish->Rymemo(), QStringLiteral("塩少々"));
    // 2 pieces of 150 g for two servings: 150 g per serving.
    EXPECT_NEAR(dish->Get(QStringLiteral("Ene")), PerHundred(QStringLiteral("Ene"), kPotato) * 1.5, 1e-9);
    EXPECT_NEAR(dish->Get(QStringLiteral("Pro")), PerHundred(QStringLiteral("Pro"), kPotato) * 1.5, 1e-9);
    // An unknown column and a dish without lines both read as 0 and not as an error.
    EXPECT_EQ(dish->Get(QStringLiteral("NoSuchColumn")), 0);
    EXPECT_EQ(empty->Get(QStringLiteral("Ene")), 0);
    EXPECT_EQ(empty->Folder()->FileName(), QStringLiteral("主菜"));
    EXPECT_EQ(store->GetItem(90)->FileType(), TSVFileType::ftQRDCook);
}

TEST_F(DishTest, SavingReplacesTheDishAndNumbersItsLinesInTheEditorsOrder)
{
    auto* dish = static_cast<TRyouriFile*>(Store().CreateNewItem(Root()));
    // The code is already fixed before the first save, and both saves below must write under it.
    const int code = dish->FileCode();
    EXPECT_FALSE(Store().SerchItem(dish)); // pending until its first save
    ASSERT_TRUE(dish->Save({QStringLiteral("肉じゃが"), 4, QStringLiteral("メモ"),
                            {Line(kPotato, 200, 222.22), Line(kOnion, 100, 106.38), Line(kPork, 80, 80)}}));
    EXPECT_TRUE(Store().SerchItem(dish));
    EXPECT_TRUE(dish->FileDate().isValid());
    EXPECT_GT(dish->Get(QStringLiteral("Ene")), 0);

    // The name has 27 characters; the row and the object must both end up with its first 20.
    ASSERT_TRUE(dish->Save({QStringLiteral("肉じゃが（改）あいうえおかきくけこさしすせそたちつてと"), 3, QString(),
                            {Line(kPork, 90, 90), Line(kPotato, 210, 233.33)}}));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Ry_Lib WHERE Code = ?"), {code}), 1);
    // Two lines remain of the three saved first, numbered from 0 with the pork in front. A save
    // that only overwrote lines by number would leave the old third line behind.
    EXPECT_EQ(Rows(QStringLiteral("SELECT sort_no, PecNo, Syoumi, Junbi, Tanni FROM Ry_Lib_s WHERE Ry = ? ORDER BY sort_no"), {code}),
              (QStringList{QStringLiteral("0|1781|90|90|1"), QStringLiteral("1|225|210|233.33|1")}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT Name, Ninzu, Rymemo, Type, Parent, kijun IS NULL FROM Ry_Lib WHERE Code = ?"), {code}),
              QStringList{QStringLiteral("肉じゃが（改）あいうえおかきくけこさしす|3||4|0|1")});
    EXPECT_EQ(dish->FileName().size(), 20);
    EXPECT_EQ(dish->RyNinzu(), 3);

    // A dish whose lines were all removed shows zeros, not its old totals.
    ASSERT_TRUE(dish->Save({dish->FileName(), 3, QString(), {}}));
    EXPECT_EQ(dish->Get(QStringLiteral("Ene")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Ry_Lib_s WHERE Ry = ?"), {code}), 0);
}

TEST_F(DishTest, AFailedSaveIsReportedAndLeavesTheDishAsItWas)
{
    TRyouriFile* dish = MakeDish(QStringLiteral("味噌汁"), {Line(kOnion, 30, 31.91)}, 1);
    const int code = dish->FileCode();
    const QDateTime saved = dish->FileDate();
    const QStringList before = Rows(QStringLiteral("SELECT * FROM Ry_Lib_s WHERE Ry = ?"), {code});
    const double energy = dish->Get(QStringLiteral("Ene"));
    // Refuses new lines but not writes to Ry_Lib, so the save can break off partway. The dish row,
    // the old lines and the object must then all be as before.
    Exec(QStringLiteral("CREATE TEMP TRIGGER full_lines BEFORE INSERT ON Ry_Lib_s BEGIN SELECT RAISE(ABORT, 'full'); END"));

    EXPECT_FALSE(dish->Save({QStringLiteral("豚汁"), 2, QString(), {Line(kPork, 40, 40), Line(kOnion, 30, 31.91)}}));
    EXPECT_EQ(dish->FileName(), QStringLiteral("味噌汁"));
    EXPECT_EQ(dish->RyNinzu(), 1);
    EXPECT_EQ(dish->FileDate(), saved);
    EXPECT_EQ(dish->Get(QStringLiteral("Ene")), energy);
    EXPECT_EQ(Rows(QStringLiteral("SELECT Name, Ninzu FROM Ry_Lib WHERE Code = ?"), {code}), QStringList{QStringLiteral("味噌汁|1")});
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM Ry_Lib_s WHERE Ry = ?"), {code}), before);
    // A transaction left open would keep later writes on this connection from being committed.
    EXPECT_EQ(Con().TransactionDepth(), 0);
    EXPECT_TRUE(LogLines().contains(QStringLiteral("TRyouriFile.Save-[Ry_Lib_s]Write-Error")));
    // Dropped here so that the refusals below cannot come from the trigger.
    Exec(QStringLiteral("DROP TRIGGER full_lines"));

    // Servings beyond two digits and amounts that are no numbers are not written either.
    EXPECT_FALSE(dish->Save({QStringLiteral("味噌汁"), 100, QString(), {}}));
    EXPECT_FALSE(dish->Save({QStringLiteral("味噌汁"), 1, QString(), {Line(kOnion, std::nan(""), 1)}}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM Ry_Lib_s WHERE Ry = ?"), {code}), before);
}

TEST_F(DishTest, PastingCopiesTheDishUnderANewCodeAndDeletingTakesItsLines)
{
    AddUnit(kPotato, 3, QStringLiteral("個"), 150);
    TRyouriFile* source = MakeDish(QStringLiteral("粉ふきいも"), {Line(kPotato, 2, 2.22, 3), Line(kOnion, 10, 10.64)}, 2,
                                   nullptr, QStringLiteral("塩少々"));
    TSVFile* folder = MakeFolder(QStringLiteral("副菜"));
    const QStringList sourceRows = Rows(QStringLiteral("SELECT * FROM Ry_Lib_s WHERE Ry = ?"), {source->FileCode()});

    // The record depends on the source's row in the database: once that row is deleted further
    // down, the same record can no longer be pasted.
    std::unique_ptr<ClipRecord> rec = source->SendData();
    auto* copy = static_cast<TRyouriFile*>(Store().Receive(folder, rec.get()));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->FileCode(), source->FileCode());
    EXPECT_EQ(copy->Folder(), folder);
    EXPECT_EQ(copy->FileType(), TSVFileType::ftCook);
    EXPECT_EQ(copy->FileName(), QStringLiteral("粉ふきいも"));
    EXPECT_EQ(copy->RyNinzu(), 2);
    EXPECT_EQ(copy->Rymemo(), QStringLiteral("塩少々"));
    EXPECT_EQ(copy->Get(QStringLiteral("Ene")), source->Get(QStringLiteral("Ene")));
    // Ry is left out of the columns because the lines of the copy carry the new code; everything
    // else listed must agree.
    const QString lines = QStringLiteral("SELECT sort_no, Z_code, PecNo, Syoumi, Junbi, Tanni FROM Ry_Lib_s WHERE Ry = ? ORDER BY sort_no");
    EXPECT_EQ(Rows(lines, {copy->FileCode()}), Rows(lines, {source->FileCode()}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM Ry_Lib_s WHERE Ry = ?"), {source->FileCode()}), sourceRows);

    // A record whose dish row is gone pastes nothing, not even its lines.
    const int copies = Count(QStringLiteral("SELECT count(*) FROM Ry_Lib"));
    // Read before the deletion, so that the copy need not be touched afterwards.
    const int code = copy->FileCode();
    ASSERT_TRUE(Store().Delete(copy));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Ry_Lib_s WHERE Ry = ?"), {code}), 0);
    // Removes only the dish row and leaves its lines orphaned. A paste that copied lines without
    // finding the dish would raise the line count below.
    Exec(QStringLiteral("DELETE FROM Ry_Lib WHERE Code = ?"), {source->FileCode()});
    EXPECT_EQ(Store().Receive(folder, rec.get()), nullptr);
    // Two rows fewer: the copy deleted through the store and the source row deleted by hand. The
    // refused paste adds none.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Ry_Lib")), copies - 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Ry_Lib_s")), sourceRows.size());
}

TEST_F(DishTest, OpeningADishHandsItsStoredLinesToItsOneEditor)
{
    TRyouriFile* dish = MakeDish(QStringLiteral("ご飯"), {Line(kRice, 150, 150), Line(kOnion, 10, 10.64)}, 1);
    EXPECT_EQ(dish->EditWindowCaption(), QStringLiteral("料理ライブラリ > 料理作成:ご飯"));
    EXPECT_EQ(static_cast<TRyouriFile*>(Store().CreateNewItem(Root()))->EditWindowCaption(),
              QStringLiteral("料理ライブラリ > 新規料理"));

    // Until the dish editor is there, opening says so.
    dish->Open(nullptr);
    EXPECT_EQ(Boxes, QStringList{msg::NotAvailableYet.arg(QStringLiteral("料理作成"))});
    EXPECT_FALSE(dish->Editing());

    int made = 0;
    FakeEditor* editor = nullptr;
    // The lambda holds references to local variables, so the factory has to be taken back before
    // the test ends. That happens ahead of the ASSERT, which may leave the test early.
    SetRyouriEditorFactory([&](QWidget*, TRyouriFile* file) {
        EXPECT_EQ(file, dish);
        ++made;
        editor = new FakeEditor;
        return editor;
    });
    dish->Open(nullptr);
    // The second opening must find the editor of the first, which is why the factory may run only
    // once.
    dish->Open(nullptr);
    SetRyouriEditorFactory({});
    EXPECT_EQ(made, 1);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(dish->Editing());
    EXPECT_EQ(dish->Form(), editor);
    ASSERT_EQ(editor->Lines.size(), 2);
    const RyDataRecord& rice = editor->Lines[0];
    EXPECT_EQ(rice.PecNo, kRice);
    EXPECT_EQ(rice.ZaiCode, QStringLiteral("01088"));
    EXPECT_EQ(rice.Syoumi, 150);
    EXPECT_EQ(rice.TanniName, QStringLiteral("g"));
    EXPECT_EQ(rice.Juuryou, 1);
    // The rate fits the amounts of the onion line: 10 / (1 - 0.06) = 10.64.
    EXPECT_EQ(editor->Lines[1].Haiki, 6);
    EXPECT_EQ(editor->Lines[1].Code, dish->FileCode());
    // It was created without a parent widget, so nothing else in the test deletes it.
    delete editor;
}
