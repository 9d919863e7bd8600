// The ingredient editor offscreen on the shipped master.
#include "food_fixture.h"

#include "controls/filter_edit.h"
#include "controls/text_edit.h"
#include "food/ingredients/ingredient_editor.h"
#include "food/ingredients/order_name_page.h"
#include "food/ingredients/unit_page.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QTreeWidget>

namespace {

// Counts the calls, so a test can see that a successful save tells the owning window exactly once.
class FakeOwner : public QWidget, public IZaiEditOwner {
public:
    // Reloads nothing; the number of calls is all the tests look at.
    void Refresh() override { ++refreshed; }
    int refreshed = 0;
};

// Types into a field and leaves it.
void Enter(TFilterEdit* edit, const QString& text)
{
    // Setting the text moves no focus, so the signal for leaving the field is sent by hand. The
    // tests rely on it for padding 12 to 00012 and for the check of the refuse rate.
    edit->setText(text);
    emit edit->Left();
}

// Fills in enough for a new ingredient to be saved, so that a refusal afterwards comes from the
// food number or from the database. The first value row is Ene, which is why 250.0 turns up in
// that column.
void FillNew(TFrmZaiEdit& e, const QString& code)
{
    Enter(e.EditZai, code);
    e.EditName->setText(QStringLiteral("自家製ふりかけ"));
    for (QComboBox* list : {e.CmbGun, e.CmbTou, e.CmbZin, e.CmbKubun})
        list->setCurrentIndex(1);
    Enter(e.ValueRows().at(0).Edit, QStringLiteral("250"));
}

QStringList TreeTexts(const QTreeWidget* tree, int column)
{
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts << tree->topLevelItem(i)->text(column);
    return texts;
}

// In SQL a NULL joined with || makes the whole text NULL. A column left unset therefore spoils the
// comparison and cannot go unnoticed.
const QString kZmstRow = QStringLiteral("SELECT Code || ':' || Name || ':' || D_S || ':' || syou_cd || ':' || tou_cd || ':' "
                                        "|| zin_cd || ':' || Ene || ':' || Ref || ':' || Wca FROM zmst WHERE PecNo = ?");

} // namespace

TEST(ZaiEdit, ANewIngredientDrawsTheNextNumberAndStartsWithGramAndKilogram)
{
    FoodInstallation f;
    ASSERT_TRUE(f.ok());
    // Read before the editor saves anything, because the new row itself raises the maximum.
    const int next = f.Value(QStringLiteral("SELECT max(PecNo) + 1 FROM zmst")).toInt();
    FakeOwner owner;
    TFrmRVKZaiEdit e(&owner, QString());
    e.show();
    // The number is not drawn when the window opens but on saving; until then it is 0.
    EXPECT_EQ(e.PecNo(), 0);
    EXPECT_FALSE(e.Edited());
    EXPECT_EQ(TreeTexts(e.TanPage->TanList, 0), QStringList({QStringLiteral("g"), QStringLiteral("kg")}));
    EXPECT_EQ(TreeTexts(e.TanPage->TanList, 1), QStringList({QStringLiteral("1.00"), QStringLiteral("1000.00")}));
    // One row for each nutrient property, followed by the two rates Ref and Wca.
    EXPECT_EQ(e.ValueRows().size(), size_t(NutritionPropertys->Count() + 2));
    EXPECT_EQ(e.RefEdit()->text(), QStringLiteral("0"));

    // The food number: empty stays empty and is refused on saving; 12 shows as 00012.
    Enter(e.EditZai, QString());
    EXPECT_EQ(e.EditZai->text(), QString());
    EXPECT_FALSE(e.Save());
    EXPECT_EQ(f.messages, QStringList(QStringLiteral("未入力の項目があります。")));
    Enter(e.EditZai, QStringLiteral("12"));
    EXPECT_EQ(e.EditZai->text(), QStringLiteral("00012"));

    // Drops the warning of the refused save, so that the check below sees only messages of this
    // one.
    f.messages.clear();
    FillNew(e, QStringLiteral("99001"));
    EXPECT_TRUE(e.Edited());
    ASSERT_TRUE(e.Save());
    EXPECT_TRUE(f.messages.isEmpty()) << f.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(e.PecNo(), next);
    EXPECT_EQ(e.ZaiCode(), QStringLiteral("99001"));
    EXPECT_FALSE(e.EditZai->isEnabled());
    EXPECT_FALSE(e.Edited());
    EXPECT_EQ(owner.refreshed, 1);
    // The code behind the second entry of CmbGun is taken from the list itself, while the second
    // entries of the other three lists are expected as 2.
    const int gun = e.CmbGun->currentData().toInt();
    EXPECT_EQ(f.Value(kZmstRow, {next}).toString(),
              QStringLiteral("99001:自家製ふりかけ:2:%1:2:2:250.0:0.0:0.0").arg(gun));
    // Both default units are written with the ingredient, in the order of the list, with their
    // weights in grams and the food number just entered.
    EXPECT_EQ(f.Column(QStringLiteral("SELECT tan || ':' || tan_cd || ':' || jun || ':' || jyuuryou || ':' || Z_Code "
                                      "FROM tan_m WHERE PecNo = ? ORDER BY jun"),
                       {next}),
              QStringList({QStringLiteral("g:1:1:1.0:99001"), QStringLiteral("kg:2:2:1000.0:99001")}));
    // A new ingredient has no rates to recalculate from.
    EXPECT_EQ(f.Value(QStringLiteral("SELECT count(*) FROM w_chg_zai")).toInt(), 0);

    // Saved once, it is an existing ingredient: the number stays, the code is not checked again.
    e.EditName->setText(QStringLiteral("自家製ふりかけ（ごま）"));
    ASSERT_TRUE(e.Save());
    EXPECT_EQ(f.Value(QStringLiteral("SELECT count(*) FROM zmst WHERE Code = '99001'")).toInt(), 1);
    EXPECT_EQ(f.Value(QStringLiteral("SELECT max(PecNo) FROM zmst")).toInt(), next);
}

TEST(ZaiEdit, AFoodNumberInUseOrUncheckedIsRefused)
{
    FoodInstallation f;
    ASSERT_TRUE(f.ok());
    const int before = f.Value(QStringLiteral("SELECT count(*) FROM zmst")).toInt();
    TFrmRVKZaiEdit e(nullptr, QString());
    e.show();
    // 1001 is padded to 01001, a number the shipped master already has, so the check has to
    // compare the padded form.
    FillNew(e, QStringLiteral("1001"));
    EXPECT_EQ(e.EditZai->text(), QStringLiteral("01001"));
    EXPECT_FALSE(e.Save());
    EXPECT_EQ(f.messages, QStringList(QStringLiteral("入力された食品番号は既に使用されています。\r食品番号を変更してください。")));

    // When the master cannot answer, the save is refused as well.
    f.messages.clear();
    Enter(e.EditZai, QStringLiteral("99002"));
    // SQLite looks a bare name up in the temp schema first and ignores case, so this view hides
    // the master table on the shared connection. Taking abs of the smallest 64-bit integer
    // overflows and raises an error, so the lookup fails instead of finding nothing. The number is
    // written as a subtraction because its positive counterpart does not fit into 64 bits.
    f.Exec(QStringLiteral("CREATE TEMP VIEW Zmst AS SELECT abs(-9223372036854775807 - 1) AS Code"));
    EXPECT_FALSE(e.Save());
    EXPECT_EQ(f.messages, QStringList(QStringLiteral("食品番号が使用されているかを確認できませんでした。\r保存を中止します。")));
    EXPECT_TRUE(f.LogLines().contains(QStringLiteral("TFrmZaiEdit.CheckExisting-DBOpenErr!!")));
    // Has to go before the count, which would otherwise read the one-row view and not the master.
    f.Exec(QStringLiteral("DROP VIEW temp.Zmst"));
    EXPECT_EQ(f.Value(QStringLiteral("SELECT count(*) FROM zmst")).toInt(), before);
    EXPECT_TRUE(e.Edited());
}

TEST(ZaiEdit, ARateChangeRecalculatesThePreparedAmountsOfTheLines)
{
    FoodInstallation f;
    ASSERT_TRUE(f.ok());
    const int pecNo = PecNoOf(f, QStringLiteral("01001"));
    // The three tables get different amounts, so each result below can be told apart. Prepared and
    // net amounts are equal, as fits a refuse rate of 0.
    f.Exec(QStringLiteral("INSERT INTO Ry_Lib_s (Ry, PecNo, Syoumi, Junbi, Tanni) VALUES (1, ?, 90, 90, 1)"), {pecNo});
    f.Exec(QStringLiteral("INSERT INTO Ko_Lib_Ry_s (Ko, Ry, PecNo, Syoumi, Junbi, Tanni) VALUES (1, 1, ?, 45, 45, 1)"),
           {pecNo});
    f.Exec(QStringLiteral("INSERT INTO D_Ry_s (Diary, Ko, Ry, PecNo, Syoumi, Junbi, Tanni) VALUES (1, 1, 1, ?, 9, 9, 1)"),
           {pecNo});
    TFrmRVKZaiEdit e(nullptr, QString::number(pecNo));
    e.show();
    EXPECT_EQ(e.EditZai->text(), QStringLiteral("01001"));
    EXPECT_FALSE(e.EditZai->isEnabled());
    EXPECT_FALSE(e.Edited());

    // Changing only the name writes no rate change.
    e.EditName->setText(QStringLiteral("アマランサス"));
    ASSERT_TRUE(e.Save());
    EXPECT_EQ(f.Value(QStringLiteral("SELECT count(*) FROM w_chg_zai")).toInt(), 0);

    // Two changes before one recalculation must leave a single row with the last rate, 10, and not
    // one for 12 as well.
    Enter(e.RefEdit(), QStringLiteral("12"));
    ASSERT_TRUE(e.Save());
    Enter(e.RefEdit(), QStringLiteral("10"));
    ASSERT_TRUE(e.Save());
    EXPECT_EQ(f.Column(QStringLiteral("SELECT Z_Code || ':' || PecNo || ':' || Ref || ':' || Wca FROM w_chg_zai")),
              QStringList(QStringLiteral("01001:%1:10.0:0.0").arg(pecNo)));

    // Works through the noted rate and then empties the table. With 10 percent refuse the prepared
    // amounts become 90 / 0.9 = 100, 45 / 0.9 = 50 and 9 / 0.9 = 10.
    f.sv->Reculc();
    EXPECT_DOUBLE_EQ(f.Value(QStringLiteral("SELECT Junbi FROM Ry_Lib_s WHERE PecNo = ?"), {pecNo}).toDouble(), 100);
    EXPECT_DOUBLE_EQ(f.Value(QStringLiteral("SELECT Junbi FROM Ko_Lib_Ry_s WHERE PecNo = ?"), {pecNo}).toDouble(), 50);
    EXPECT_DOUBLE_EQ(f.Value(QStringLiteral("SELECT Junbi FROM D_Ry_s WHERE PecNo = ?"), {pecNo}).toDouble(), 10);
    EXPECT_EQ(f.Value(QStringLiteral("SELECT count(*) FROM w_chg_zai")).toInt(), 0);
}

TEST(ZaiEdit, ARefuseRateOf100IsRefusedAtEntry)
{
    FoodInstallation f;
    ASSERT_TRUE(f.ok());
    TFrmRVKZaiEdit e(nullptr, QString::number(PecNoOf(f, QStringLiteral("01001"))));
    e.show();
    // Gives the field an accepted value first, to which the refused entry must return. With 100
    // the divisor 1 - rate / 100 of the recalculation would be zero.
    Enter(e.RefEdit(), QStringLiteral("35"));
    Enter(e.RefEdit(), QStringLiteral("100"));
    EXPECT_EQ(f.messages, QStringList(QStringLiteral("廃棄率は100未満で入力してください。")));
    EXPECT_EQ(e.RefEdit()->text(), QStringLiteral("35"));
    // A weight-change rate of 100 or more is a plain number.
    Enter(e.WcaEdit(), QStringLiteral("120"));
    EXPECT_EQ(f.messages.size(), 1);
    // A value that is no number shows as zero in its format after leaving.
    const TFrmZaiEdit::ValueRow& protein = e.ValueRows().at(size_t(NutritionPropertys->NameGet(QStringLiteral("Pro"))->Index));
    Enter(protein.Edit, QStringLiteral("1x2x"));
    EXPECT_EQ(protein.Edit->text(), QStringLiteral("0.0"));
}

TEST(ZaiEdit, AFailedSaveLeavesNothingHalfWritten)
{
    FoodInstallation f;
    ASSERT_TRUE(f.ok());
    const int pecNo = PecNoOf(f, QStringLiteral("01002"));
    const QString row = f.Value(kZmstRow, {pecNo}).toString();
    // ?1 is a numbered parameter, so one bound value serves all three rows. They are numbered from
    // 1 here, whereas a save numbers them from 0.
    f.Exec(QStringLiteral("INSERT INTO OrderNameList (jun, Z_Code, PecNo, OrderName) VALUES "
                          "(1, '01002', ?1, 'あわ精白粒'), (2, '01002', ?1, 'もちあわ'), (3, '01002', ?1, 'あわ粉')"),
           {pecNo});
    // Lies in the attached ZMSTF database beside its table and stops only inserts of order names.
    // Reading them still works, so the editor can open and the save fails when it writes the
    // names.
    f.Exec(QStringLiteral("CREATE TRIGGER ZMSTF.refuse BEFORE INSERT ON OrderNameList BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    TFrmRVKZaiEdit e(nullptr, QString::number(pecNo));
    e.show();
    EXPECT_EQ(TreeTexts(e.HTPage->HTList, 0),
              QStringList({QStringLiteral("あわ精白粒"), QStringLiteral("もちあわ"), QStringLiteral("あわ粉")}));
    e.EditName->setText(QStringLiteral("あわ（改）"));
    Enter(e.RefEdit(), QStringLiteral("5"));
    // Makes the second name the current one, which DeleteClick then removes from the page.
    e.HTPage->Refresh(1);
    e.HTPage->DeleteClick();
    EXPECT_FALSE(e.Save());
    EXPECT_EQ(f.messages, QStringList(QStringLiteral("材料データを保存できませんでした。\r保存する前の状態のままです。")));
    EXPECT_TRUE(e.Edited());
    // The ingredient row, the noted rate change and the order names belong to one save, so none of
    // the three may show a trace of it.
    EXPECT_EQ(f.Value(kZmstRow, {pecNo}).toString(), row);
    EXPECT_EQ(f.Value(QStringLiteral("SELECT count(*) FROM w_chg_zai")).toInt(), 0);
    EXPECT_EQ(f.Value(QStringLiteral("SELECT count(*) FROM OrderNameList WHERE PecNo = ?"), {pecNo}).toInt(), 3);
    EXPECT_TRUE(f.LogLines().contains(QStringLiteral("TFrmRVKZaiEdit.SaveHT-Write-Error")));

    // Once the order names can be written, the second of three deleted leaves jun 0 and 1.
    f.Exec(QStringLiteral("DROP TRIGGER ZMSTF.refuse"));
    // The editor still holds the new name, the rate and the deletion, so the second attempt needs
    // no new input.
    ASSERT_TRUE(e.Save());
    EXPECT_EQ(f.Column(QStringLiteral("SELECT jun || ':' || OrderName FROM OrderNameList WHERE PecNo = ? ORDER BY jun"),
                       {pecNo}),
              QStringList({QStringLiteral("0:あわ精白粒"), QStringLiteral("1:あわ粉")}));
}

TEST(ZaiEdit, AFailedNewIngredientKeepsItsNumberForTheNextAttempt)
{
    FoodInstallation f;
    ASSERT_TRUE(f.ok());
    const int next = f.Value(QStringLiteral("SELECT max(PecNo) + 1 FROM zmst")).toInt();
    // Refuses the units, so the ingredient row must not remain without them.
    f.Exec(QStringLiteral("CREATE TRIGGER ZMSTF.refuse BEFORE INSERT ON tan_m BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    TFrmRVKZaiEdit e(nullptr, QString());
    e.show();
    FillNew(e, QStringLiteral("99003"));
    EXPECT_FALSE(e.Save());
    // The number drawn for the failed attempt stays with the editor although no row uses it, and
    // the food number can still be changed.
    EXPECT_EQ(e.PecNo(), next);
    EXPECT_TRUE(e.EditZai->isEnabled());
    EXPECT_EQ(f.Value(QStringLiteral("SELECT count(*) FROM zmst WHERE PecNo = ?"), {next}).toInt(), 0);
    EXPECT_TRUE(f.LogLines().contains(QStringLiteral("TZaiEdit.SaveTan-Write-Error")));

    // The code is still checked on the next attempt although the number is drawn.
    f.Exec(QStringLiteral("DROP TRIGGER ZMSTF.refuse"));
    f.messages.clear();
    Enter(e.EditZai, QStringLiteral("01001"));
    EXPECT_FALSE(e.Save());
    EXPECT_EQ(f.messages.size(), 1);
    Enter(e.EditZai, QStringLiteral("99003"));
    ASSERT_TRUE(e.Save());
    // The successful attempt uses the number drawn the first time and not a further one.
    EXPECT_EQ(f.Value(QStringLiteral("SELECT Code FROM zmst WHERE PecNo = ?"), {next}).toString(), QStringLiteral("99003"));
}

TEST(ZaiEdit, TheRateRowsFollowTheNutrientRows)
{
    // A property table of three nutrients.
    FoodInstallation f([](FoodInstallation& f) {
        // Has to happen before the context reads the property table; deleting the rows afterwards
        // would leave the full list in memory.
        f.ExecIn(QStringLiteral("ZMSTF.mdb"), QStringLiteral("DELETE FROM ColName WHERE No > 3"));
    });
    ASSERT_TRUE(f.ok());
    ASSERT_EQ(NutritionPropertys->Count(), 3);
    const int pecNo = PecNoOf(f, QStringLiteral("01002"));
    // Changed before the editor is created, because it shows the values it read on opening.
    f.Exec(QStringLiteral("UPDATE zmst SET Ref = 7, Wca = 250, D_S = 0 WHERE PecNo = ?"), {pecNo});
    TFrmRVKZaiEdit e(nullptr, QString::number(pecNo));
    e.show();
    // Three nutrients and two rates make five rows, so the rates move to index 3 and 4. Fixed
    // positions for the full table would miss them.
    ASSERT_EQ(e.ValueRows().size(), size_t(5));
    EXPECT_EQ(e.RefEdit(), e.ValueRows()[3].Edit);
    EXPECT_EQ(e.WcaEdit(), e.ValueRows()[4].Edit);
    EXPECT_EQ(e.ValueRows()[3].Caption->text(), QStringLiteral("廃棄率"));
    EXPECT_EQ(e.ValueRows()[4].Unit->text(), QStringLiteral("(%)"));
    EXPECT_EQ(e.RefEdit()->text(), QStringLiteral("7"));
    EXPECT_EQ(e.WcaEdit()->text(), QStringLiteral("250"));
    // A category of 0 shows as plant food and is saved as 2.
    EXPECT_EQ(e.CmbKubun->currentText(), QStringLiteral("植物性他食品"));
    Enter(e.WcaEdit(), QStringLiteral("90"));
    ASSERT_TRUE(e.Save());
    EXPECT_EQ(f.Value(QStringLiteral("SELECT Ref || ':' || Wca || ':' || D_S FROM zmst WHERE PecNo = ?"), {pecNo}).toString(),
              QStringLiteral("7.0:90.0:2"));
    // Only Wca was changed, yet the noted row carries both rates, since the recalculation takes
    // them from there.
    EXPECT_EQ(f.Value(QStringLiteral("SELECT Ref || ':' || Wca FROM w_chg_zai WHERE PecNo = ?"), {pecNo}).toString(),
              QStringLiteral("7.0:90.0"));
}

TEST(ZaiEdit, ClosingWithChangesAsks)
{
    FoodInstallation f;
    ASSERT_TRUE(f.ok());
    const int pecNo = PecNoOf(f, QStringLiteral("01001"));
    TFrmRVKZaiEdit e(nullptr, QString::number(pecNo));
    e.show();
    // Makes the ingredient both changed and incomplete, so that closing asks and saving is
    // refused.
    e.EditName->clear();
    // Yes with a required field empty: the warning, and the window stays.
    f.answers = {mrYes, mrOk};
    EXPECT_FALSE(e.close());
    EXPECT_EQ(f.messages, QStringList({QStringLiteral("編集中の内容は保存されていません。\r保存して終了しますか?"),
                                       QStringLiteral("未入力の項目があります。")}));
    f.answers = {mrCancel};
    EXPECT_FALSE(e.close());
    // No closes the window without saving, so the cleared name must not reach the master.
    f.answers = {mrNo};
    EXPECT_TRUE(e.close());
    EXPECT_NE(f.Value(QStringLiteral("SELECT Name FROM zmst WHERE PecNo = ?"), {pecNo}).toString(), QString());
}

TEST(ZaiEdit, ResetTakesTheShippedValues)
{
    FoodInstallation f;
    ASSERT_TRUE(f.ok());
    const int pecNo = PecNoOf(f, QStringLiteral("01001"));
    // Zmst2 keeps the shipped values, and the update below touches only zmst.
    const QString shippedName = f.Value(QStringLiteral("SELECT Name FROM Zmst2 WHERE PecNo = ?"), {pecNo}).toString();
    f.Exec(QStringLiteral("UPDATE zmst SET Name = '変更済み', Ene = 1, Ref = 20 WHERE PecNo = ?"), {pecNo});
    TFrmRVKZaiEdit e(nullptr, QString::number(pecNo));
    e.show();
    EXPECT_EQ(e.ValueRows()[0].Edit->text(), QStringLiteral("1"));
    // The first reset is declined and must leave the fields alone. The second finds the queue
    // empty and so gets the default answer, Yes.
    f.answers = {mrNo};
    e.ResetClick();
    EXPECT_EQ(e.EditName->text(), QStringLiteral("変更済み"));
    e.ResetClick();
    EXPECT_EQ(f.messages.last(), QStringLiteral("全ての値を初期値に戻します。よろしいですか？"));
    EXPECT_EQ(e.EditName->text(), shippedName);
    EXPECT_EQ(e.ValueRows()[0].Edit->text(), QStringLiteral("343"));
    EXPECT_EQ(e.RefEdit()->text(), QStringLiteral("0"));
    EXPECT_EQ(e.EditZai->text(), QStringLiteral("01001"));
    // The reset only fills the fields; the shipped values still have to be saved.
    EXPECT_TRUE(e.Edited());

    // A new ingredient starts over with "g" and "kg" only.
    TFrmRVKZaiEdit fresh(nullptr, QString());
    fresh.show();
    // Adds a third unit, so that the count of 2 afterwards shows that the list was really built
    // anew.
    fresh.TanPage->Units().Append({3, QStringLiteral("個"), 50, 4});
    fresh.ResetClick();
    EXPECT_EQ(fresh.TanPage->Units().Count(), 2);
}
