// Units of use: the list class of the lines, the unit rows of the editor and the unit dialog.
#include "food_fixture.h"

#include "food/ingredients/ingredient_editor.h"
#include "food/ingredients/line_use.h"
#include "food/ingredients/unit_dialog.h"
#include "food/ingredients/unit_list.h"
#include "food/ingredients/unit_page.h"
#include "food/ingredients/unit_rows.h"

#include "controls/filter_edit.h"
#include "controls/text_edit.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTreeWidget>

namespace {

// Units are followed from the stored tan_m rows to the places that show or change them: the list
// of a line, the editor's rows, the dialog and the page with its delete check. The row and list
// tests compare codes, weights and order numbers, since a unit is identified by its code while its
// order number may change. The dialog either writes a new unit itself or only fills the caller's
// record, depending on its owner. Deleting on the page first asks whether a line uses the unit,
// and a failed look-up counts as a reason not to delete.
QStringList UnitTexts(const TUnitRows& units)
{
    QStringList texts;
    for (const TUnitRow& row : units.Rows())
        texts << QStringLiteral("%1:%2:%3:%4").arg(row.Code).arg(row.Name).arg(row.Weight).arg(row.Jun);
    return texts;
}

// Adds units (code, name, order, grams) to an ingredient of the master.
void AddUnits(const FoodInstallation& f, int pecNo, const QString& rows)
{
    // The food number is taken from zmst, so an ingredient that is not in the master gets no rows.
    // SQLite names the columns of a VALUES list column1, column2 and so on. The rows are inserted
    // as SQL text and need their own quotes.
    f.Exec(QStringLiteral("INSERT INTO tan_m (Z_Code, PecNo, tan_cd, tan, jun, jyuuryou) "
                          "SELECT Code, PecNo, u.column1, u.column2, u.column3, u.column4 FROM zmst, (VALUES %1) AS u "
                          "WHERE PecNo = ?")
               .arg(rows),
           {pecNo});
}

// Shows the dialog, types a name and a weight and presses OK.
void TypeAndConfirm(TTanEdit& dialog, const QString& name, const QString& weight)
{
    dialog.show();
    dialog.TanName->setText(name);
    dialog.jyuuryou->setText(weight);
    // click() runs the button's handler before it returns, so the callers can check the result,
    // messages and table straight away.
    dialog.BtnOk->click();
}

} // namespace

TEST(TanniList, FindsTheLastRecordOfACode)
{
    TTanniList list;
    EXPECT_EQ(list.GetTanni(5), nullptr);
    // Index 0 is also the answer for an empty list, so it does not prove that there is a record to
    // read.
    EXPECT_EQ(list.GetTanniIncex(5), 0);
    list.Add(new TanniRecord{1, QStringLiteral("g"), 1});
    list.Add(new TanniRecord{5, QStringLiteral("個"), 50});
    list.Add(new TanniRecord{5, QStringLiteral("本"), 120});
    // Two records share code 5, and the later one, 本 at index 2, is found.
    EXPECT_EQ(list.GetTanni(5)->Name, QStringLiteral("本"));
    EXPECT_EQ(list.GetTanniIncex(5), 2);
    EXPECT_EQ(list.GetTanniIncex(9), 0); // the same as the first record's index
    // To tell an unknown code from the first record, ask for the record: it is null when the code
    // is missing.
    EXPECT_EQ(list.GetTanni(9), nullptr);
    // Put replaces the record at the index and adds none, so the count stays 3.
    list.Put(0, new TanniRecord{1, QStringLiteral("グラム"), 1});
    EXPECT_EQ(list.Items(0)->Name, QStringLiteral("グラム"));
    EXPECT_EQ(list.Count(), 3);
}

TEST(TanniList, LineUnitsEndWithTheNewUnitEntry)
{
    FoodInstallation f;
    ASSERT_TRUE(f.ok());
    const int pecNo = PecNoOf(f, QStringLiteral("01001"));
    // Order 0 sorts the cup before g and kg, although its code is the highest.
    AddUnits(f, pecNo, QStringLiteral("(3, 'カップ', 0, 0.125)"));
    auto units = LoadLineUnits(pecNo);
    // Three stored units and the entry for a new one, which comes last.
    ASSERT_EQ(units->Count(), 4);
    EXPECT_EQ(units->Items(0)->Name, QStringLiteral("カップ"));
    // The weight arrives unrounded, unlike one typed into the unit dialog.
    EXPECT_DOUBLE_EQ(units->Items(0)->Juuryou, 0.125);
    EXPECT_EQ(units->Items(2)->Name, QStringLiteral("kg"));
    // Code 0 marks the entry that is not a stored unit.
    EXPECT_EQ(units->Items(3)->Code, 0);
    EXPECT_EQ(units->Items(3)->Name, kNewUnitEntry);
    EXPECT_EQ(units->PecNo, pecNo);

    // An ingredient without units gives the new-unit entry alone: code 0, 1 gram per unit.
    units = LoadLineUnits(999999);
    ASSERT_EQ(units->Count(), 1);
    EXPECT_EQ(units->Items(0)->Code, 0);
    EXPECT_DOUBLE_EQ(units->Items(0)->Juuryou, 1);
}

TEST(UnitRows, LoadKeepsUnitsThatShareAnOrderNumber)
{
    FoodInstallation f;
    ASSERT_TRUE(f.ok());
    const int pecNo = PecNoOf(f, QStringLiteral("01001"));
    // Both new units have order 2, the same as kg, so three units share one number.
    AddUnits(f, pecNo, QStringLiteral("(3, '個', 2, 50), (4, '袋', 2, 300.5)"));
    TUnitRows units;
    ASSERT_TRUE(units.Load(*f.sv->ROCon(), pecNo));
    // All four are listed, numbered in the order read, so they can be moved and saved.
    EXPECT_EQ(UnitTexts(units), QStringList({QStringLiteral("1:g:1:1"), QStringLiteral("2:kg:1000:2"),
                                             QStringLiteral("3:個:50:3"), QStringLiteral("4:袋:300.5:4")}));
    // The argument is a row index from 0. The last two rows change places and take over each
    // other's order number: 袋 goes from 4 to 3, 個 from 3 to 4.
    ASSERT_TRUE(units.MoveUp(3));
    EXPECT_EQ(UnitTexts(units), QStringList({QStringLiteral("1:g:1:1"), QStringLiteral("2:kg:1000:2"),
                                             QStringLiteral("4:袋:300.5:3"), QStringLiteral("3:個:50:4")}));

    // No unit rows: the defaults.
    ASSERT_TRUE(units.Load(*f.sv->ROCon(), 999999));
    // Load starts afresh: the four rows of the previous ingredient are gone.
    EXPECT_EQ(UnitTexts(units), QStringList({QStringLiteral("1:g:1:1"), QStringLiteral("2:kg:1000:2")}));
}

TEST(UnitRows, NewCodesDeletingAndMoving)
{
    TUnitRows units;
    units.SetDefaults();
    // The defaults have codes 1 and 2, so the next code is 3.
    EXPECT_EQ(units.NewCode(), 3);
    // The order number for a new row may leave a gap: with 1 and 2 in use it is 4.
    EXPECT_EQ(units.NewJun(), 4);
    units.Append({7, QStringLiteral("個"), 50, 3});
    // The new code is one above the highest, 7 + 1, and does not fill the gap from 3 to 6.
    EXPECT_EQ(units.NewCode(), 8);
    units.Append({8, QStringLiteral("本"), 80, 4});

    // "g" and "kg" stay.
    EXPECT_FALSE(units.CanDelete(0));
    // Delete itself leaves g and kg alone as well, so a caller that skips CanDelete cannot remove
    // them. All four rows are still there.
    units.Delete(0);
    units.Delete(1);
    EXPECT_EQ(units.Count(), 4);
    // Deleting the third of four numbers the rest 0, 1, 2.
    units.Delete(2);
    // The codes stay as they were, with 本 still 8, because lines refer to a unit by its code. Only
    // the order numbers are given out again, now from 0.
    EXPECT_EQ(UnitTexts(units), QStringList({QStringLiteral("1:g:1:0"), QStringLiteral("2:kg:1000:1"),
                                             QStringLiteral("8:本:80:2")}));
    // Moving swaps the order numbers; nothing moves past either end.
    EXPECT_FALSE(units.MoveUp(0));
    // Three rows are left, so index 2 is the last one.
    EXPECT_FALSE(units.MoveDown(2));
    // The default units are protected from deletion but not from moving: 本 now stands between g
    // and kg.
    ASSERT_TRUE(units.MoveUp(2));
    EXPECT_EQ(UnitTexts(units), QStringList({QStringLiteral("1:g:1:0"), QStringLiteral("8:本:80:1"),
                                             QStringLiteral("2:kg:1000:2")}));
    // This swaps g and 本, so g need not be the first row.
    ASSERT_TRUE(units.MoveDown(0));
    EXPECT_EQ(units.At(0).Name, QStringLiteral("本"));
}

TEST(TanEdit, RefusesAnEmptyNameAndAZeroWeight)
{
    FoodInstallation f;
    ASSERT_TRUE(f.ok());
    struct Case {
        QString name;
        QString weight;
        QString message;
    };
    // The name is checked with a valid weight and the weight with a valid name, so each case can
    // have only one cause. Text that is no number gets the same message as zero.
    const Case cases[] = {{QString(), QStringLiteral("50"), QStringLiteral("単位名称が入力されていません。")},
                          {QStringLiteral("個"), QStringLiteral("0.00"), QStringLiteral("単位重量が入力されていません。")},
                          {QStringLiteral("個"), QStringLiteral("abc"), QStringLiteral("単位重量が入力されていません。")}};
    for (const Case& c : cases) {
        TTaniRec rec{QStringLiteral("01001"), 1, 0, QString(), 0, 0};
        // The owner is declared before the dialog so that it is destroyed after it. The other way
        // round, the parent would delete a child that lives on the stack.
        QWidget owner;
        TTanEdit dialog(&owner, rec);
        // The messages add up within the installation, so each case starts with none.
        f.messages.clear();
        TypeAndConfirm(dialog, c.name, c.weight);
        EXPECT_EQ(f.messages, QStringList(c.message)) << c.weight.toStdString();
        // The dialog stays open for a correction, and the record has no code yet.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(rec.cd, 0);
    }
    // The two units that ingredient 1 has from the start are still the only ones.
    EXPECT_EQ(f.Value(QStringLiteral("SELECT count(*) FROM tan_m WHERE PecNo = 1")).toInt(), 2);
}

TEST(TanEdit, WritesANewUnitWithTheNextCodeUnlessAnEditorOwnsIt)
{
    FoodInstallation f;
    ASSERT_TRUE(f.ok());
    const int pecNo = PecNoOf(f, QStringLiteral("01001"));
    // Code 6 and order 9 lie apart, which shows that the two are counted separately: the new unit
    // gets code 7 and order 10.
    AddUnits(f, pecNo, QStringLiteral("(6, '袋', 9, 300)"));
    {
        // The dish or order editor's dialog writes the unit itself.
        TTaniRec rec{QStringLiteral("01001"), pecNo, 0, QString(), 0, 0};
        QWidget owner;
        TTanEdit dialog(&owner, rec);
        // A plain widget as owner means that the dialog has to write the unit itself.
        ASSERT_TRUE(dialog.WritesThrough());
        TypeAndConfirm(dialog, QStringLiteral("カップ"), QStringLiteral("0.125"));
        EXPECT_EQ(dialog.result(), mrOk);
        EXPECT_EQ(rec.cd, 7);
        EXPECT_EQ(rec.jun, 10);
        EXPECT_EQ(rec.tan, QStringLiteral("カップ"));
        // The weight is taken as the field shows it, with two decimals.
        EXPECT_DOUBLE_EQ(rec.jyuuryou, 0.13);
        // The table holds the rounded 0.13 too, so the record and the stored row agree.
        EXPECT_EQ(f.Column(QStringLiteral("SELECT tan || ':' || tan_cd || ':' || jun || ':' || jyuuryou FROM tan_m "
                                          "WHERE PecNo = ? AND tan_cd = 7"),
                           {pecNo}),
                  QStringList(QStringLiteral("カップ:7:10:0.13")));
    }
    {
        // An ingredient without units gets code 3 and order 1.
        TTaniRec rec{QStringLiteral("99999"), 999999, 0, QString(), 0, 0};
        QWidget owner;
        TTanEdit dialog(&owner, rec);
        TypeAndConfirm(dialog, QStringLiteral("個"), QStringLiteral("50"));
        // Codes 1 and 2 stand for g and kg even where an ingredient has no unit rows, so a first
        // unit of its own starts at 3.
        EXPECT_EQ(rec.cd, 3);
        EXPECT_EQ(rec.jun, 1);
    }
    {
        // Owned by an ingredient editor it only fills the record.
        TFrmZaiEdit editor(nullptr, QString::number(pecNo));
        // An existing unit with code 12, which has no row in tan_m. The check at the end would
        // therefore find any write.
        TTaniRec rec{QStringLiteral("01001"), pecNo, 12, QStringLiteral("個"), 50, 4};
        TTanEdit dialog(&editor, rec);
        ASSERT_FALSE(dialog.WritesThrough());
        dialog.show();
        // The name field is left as the dialog filled it from the record; just the weight is
        // changed.
        dialog.jyuuryou->setText(QStringLiteral("55"));
        dialog.BtnOk->click();
        EXPECT_EQ(dialog.result(), mrOk);
        EXPECT_DOUBLE_EQ(rec.jyuuryou, 55);
        // Editing keeps the code, so lines that use the unit still find it.
        EXPECT_EQ(rec.cd, 12);
        EXPECT_EQ(f.Value(QStringLiteral("SELECT count(*) FROM tan_m WHERE PecNo = ? AND tan_cd = 12"), {pecNo}).toInt(), 0);
    }
}

TEST(TanEdit, AFailedWriteStaysOpenAndChangesNothing)
{
    // The statement runs in the master's own file, so the trigger needs no database name in front.
    // It refuses every insert into tan_m.
    FoodInstallation f([](FoodInstallation& f) {
        f.ExecIn(QStringLiteral("ZMSTF.mdb"), QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tan_m "
                                                             "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    });
    ASSERT_TRUE(f.ok());
    TTaniRec rec{QStringLiteral("01001"), 1, 0, QString(), 0, 0};
    QWidget owner;
    TTanEdit dialog(&owner, rec);
    TypeAndConfirm(dialog, QStringLiteral("個"), QStringLiteral("50"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), mrOk);
    EXPECT_EQ(f.messages, QStringList(QStringLiteral("単位を登録できませんでした。")));
    // The caller's record is filled only after a successful write. Otherwise it would go on with a
    // code that is not in the table.
    EXPECT_EQ(rec.cd, 0);
    EXPECT_TRUE(rec.tan.isEmpty());
    EXPECT_TRUE(f.LogLines().contains(QStringLiteral("TTanEdit.SaveTan-Write-Error")));
    EXPECT_EQ(f.Value(QStringLiteral("SELECT count(*) FROM tan_m WHERE PecNo = 1")).toInt(), 2);
}

TEST(LineUse, NamesTheDocumentThatUsesAnIngredientOrUnit)
{
    FoodInstallation f;
    ASSERT_TRUE(f.ok());
    f.Exec(QStringLiteral("INSERT INTO Ry_Lib (Code, Name) VALUES (5, '肉じゃが')"));
    // Ingredient 10 is used by the dish with unit 3; the cases below ask for it with and without a
    // unit.
    f.Exec(QStringLiteral("INSERT INTO Ry_Lib_s (Ry, PecNo, Syoumi, Tanni) VALUES (5, 10, 30, 3)"));
    f.Exec(QStringLiteral("INSERT INTO OrderFile (Code, Name) VALUES (2, '四月分')"));
    f.Exec(QStringLiteral("INSERT INTO OrderDataM (OrderFile, KDay, Meal, PecNo, tan) VALUES (2, '2024-04-01', 1, 11, 4)"));
    f.Exec(QStringLiteral("INSERT INTO D_Ry_s (Diary, Ko, PecNo, Tanni) VALUES (77, 1, 12, 1)"));
    struct Case {
        int pecNo;
        int unit;
        QString use;
    };
    // Unit 0 asks whether the ingredient is used at all. For ingredient 10, unit 3 finds the dish,
    // while unit 4 finds nothing because the line has another unit.
    const Case cases[] = {{10, 0, QStringLiteral("料理「肉じゃが」")},
                          {10, 3, QStringLiteral("料理「肉じゃが」")},
                          {10, 4, QString()},
                          {11, 4, QStringLiteral("発注データ「四月分」")},
                          {12, 0, QStringLiteral("ダイアリー")},
                          {13, 0, QString()}};
    for (const Case& c : cases) {
        // Empty before each look-up. When the call succeeds and it is still empty, no line uses
        // the ingredient or unit.
        std::optional<TLineUse> use;
        ASSERT_TRUE(FindLineUse(*f.sv->ROCon(), c.pecNo, c.unit, use));
        EXPECT_EQ(use ? use->Text() : QString(), c.use) << c.pecNo << "/" << c.unit;
    }
    // A look-up that cannot be made is a failure, not "unused".
    db::Connection empty;
    // This connection opens SVTables.mdb alone, where the look-up of the lines fails.
    ASSERT_TRUE(empty.Open(f.inst.dbFile(QStringLiteral("SVTables.mdb"))));
    std::optional<TLineUse> use;
    EXPECT_FALSE(FindLineUse(empty, 10, 0, use));
}

TEST(UnitPage, AUnitInUseIsNotDeleted)
{
    FoodInstallation f;
    ASSERT_TRUE(f.ok());
    const int pecNo = PecNoOf(f, QStringLiteral("01001"));
    AddUnits(f, pecNo, QStringLiteral("(3, '個', 3, 50), (4, '袋', 4, 300)"));
    f.Exec(QStringLiteral("INSERT INTO Ko_Lib (Code, Name) VALUES (3, '春の献立')"));
    // The menu line uses unit 3, the 個, so that unit must stay.
    f.Exec(QStringLiteral("INSERT INTO Ko_Lib_Ry_s (Ko, Ry, PecNo, Syoumi, Tanni) VALUES (3, 1, ?, 2, 3)"), {pecNo});
    QWidget editor;
    TUnitPage page(&editor, &editor);
    page.SetIngredient(QStringLiteral("01001"), pecNo);
    // The page needs its ingredient and the loaded rows before Refresh, which shows them and
    // selects the row with the given index.
    ASSERT_TRUE(page.Units().Load(*f.sv->ROCon(), pecNo));
    // Index 2 is the 個, after g and kg.
    page.Refresh(2);
    page.DeleteClick();
    EXPECT_EQ(f.messages, QStringList(QStringLiteral("単位「個」は献立「春の献立」で使用されているため削除できません。")));
    EXPECT_EQ(page.Units().Count(), 4);
    // The button reads 編 集 while a unit is selected, so the refused deletion has kept the
    // selection. Without one it reads 追 加.
    EXPECT_EQ(page.btnEdit->text(), QStringLiteral("編 集"));

    // An unused unit goes; then the page shows no selection.
    page.Refresh(3);
    page.DeleteClick();
    // Both the rows behind the page and the tree have lost the 袋.
    EXPECT_EQ(page.Units().Count(), 3);
    EXPECT_EQ(page.TanList->topLevelItemCount(), 3);
    EXPECT_EQ(page.btnEdit->text(), QStringLiteral("追 加"));
    EXPECT_FALSE(page.btmDelete->isEnabled());

    // When the lines cannot be checked, nothing is deleted either.
    f.messages.clear();
    // With SVK detached the check for use can no longer be completed.
    ASSERT_TRUE(f.sv->RWCon()->Execute(QStringLiteral("DETACH SVK")));
    page.Refresh(2);
    page.DeleteClick();
    // The message differs from the one for a unit in use, so the user learns that the check
    // failed.
    EXPECT_EQ(f.messages, QStringList(QStringLiteral("単位が使用されているかを確認できませんでした。\r削除を中止します。")));
    EXPECT_EQ(page.Units().Count(), 3);
}
