// The day menus of a diary: their work rows, the deferred delete, pasting onto a date with the
// overwrite question, quantities, dishes added from the library, the clip record and the fills
// of the calculation table.

#include "core/clipboard.h"
#include "core/messages.h"
#include "diary/diaries/diary_messages.h"
#include "diary/diaries/diary_window_factory.h"
#include "food/menus/menu_store.h"
#include "platform/db/connection.h"

#include "diary_fixture.h"

#include <QLocale>
#include <QWidget>

namespace {

// Exercises the days of one diary across the stored D_ tables, the w_ work tables that hold a
// day's changes, and w_CalcData, which the evaluation fills write. A test stores rows with
// StoreDay, loads them with DaysOf and acts on a day found by its date. Changed quantities, pasted
// days and added dishes go to the work rows and mark the day edited; the stored rows follow with
// the diary's Save. Rows written after DaysOf are not in the store until it is loaded again.
const QDate kApril1(2024, 4, 1);
const QDate kApril2(2024, 4, 2);

class DiKoFileTest : public DiaryTest {
protected:
    void SetUp() override
    {
        DiaryTest::SetUp();
        if (HasFatalFailure())
            return;
        diary = NewDiary(QStringLiteral("四月の献立表"));
        code = diary->FileCode();
    }
    void TearDown() override
    {
        // The factory is registered outside the fixture, so an editor set by OpenInEditor would
        // otherwise still be there for the next test.
        SetDayMenuEditorFactory(TSVFileType::ftCallender, {});
        DiaryTest::TearDown();
    }
    // A breakfast of rice and a dinner of potatoes on April 1st (day 15).
    TDiKoFile* April1(TDiKoFiles& days)
    {
        return days.SerchDateItem(kApril1);
    }
    std::unique_ptr<TDiKoFiles> StoredApril()
    {
        // Three lines in all. The dinner serves two and the breakfast one, so an amount per dish
        // can be told from an amount per person.
        StoreDay(code, 15, kApril1,
                 {{kBreakfast, 15, 1, QStringLiteral("ご飯"), 1, {{kRice, 150, 150}}},
                  {kDinner, 16, 1, QStringLiteral("粉ふき芋"), 2, {{kPotato, 100, 111}, {kOnion, 20, 21}}}});
        return DaysOf(diary);
    }
    // Opens the day in an editor that does nothing.
    void OpenInEditor(TDiKoFile* day)
    {
        // Has to be set before Open, which without a factory shows a message and leaves the day
        // closed. A bare QWidget is enough for the day to count as being edited.
        SetDayMenuEditorFactory(TSVFileType::ftCallender, [](QWidget*, TDiKoFile*) { return new QWidget; });
        day->Open(nullptr);
        ASSERT_TRUE(day->Editing());
    }
    // The counterpart of OpenInEditor: it destroys the widget the factory made and then ends the
    // day's editing state.
    void CloseEditor(TDiKoFile* day)
    {
        delete day->Form();
        day->Close();
    }
    // Returns a string per row with the columns joined by bars. A column without a value leaves
    // nothing between its bars, so a row ending in "75||||" has a Syoumi of 75 and four empty
    // columns after it.
    QStringList CalcRows()
    {
        return Rows(QStringLiteral("SELECT DCode, DName, KCode, KName, KDay, Meal, MealName, RSort_no, RCode, RName, ZSort_no, "
                                   "PecNo, Syoumi, Junbi, TanSyoumi, TanJunbi, Tanni FROM w_CalcData ORDER BY KDay, Meal, ZSort_no"));
    }

    TDiFile* diary = nullptr;
    int code = 0;
};

} // namespace

TEST_F(DiKoFileTest, TheStoreLoadsTheDaysOfItsDiaryWithTheirTables)
{
    StoreDay(code, 15, kApril1, {});
    StoreDay(code + 1, 15, kApril2, {}); // another diary's day of the same code
    std::unique_ptr<TDiKoFiles> days = DaysOf(diary);
    // The root folder at index 0 and one day. The day of diary code + 1 stays out although its own
    // code is also 15, so a day is identified by diary and day code together.
    ASSERT_EQ(days->FileCnt(), 2);
    EXPECT_EQ(days->Items().File(0)->FileName(), QStringLiteral("献立ダイアリー"));
    // CreateNewItem takes no date and gives nullptr here; days are made with CreateNewDiKoItem,
    // which does take one.
    EXPECT_EQ(days->CreateNewItem(days->Items().File(0)), nullptr);
    TDiKoFile* day = days->DiKo(1);
    EXPECT_EQ(day->Date(), kApril1);
    // A day reports the kind of a menu, and its clip record carries the same kind, which is how it
    // can be pasted into the menu library further down.
    EXPECT_EQ(day->FileType(), TSVFileType::ftMenu);
    EXPECT_EQ(day->ParentDiary(), diary);
    EXPECT_EQ(day->Data_Tbl(), QStringLiteral("D_Ry"));
    EXPECT_EQ(day->WorkTbl(), QStringLiteral("w_D_Ry"));
    EXPECT_EQ(day->WorkTbl_s(), QStringLiteral("w_D_Ry_s"));
    EXPECT_EQ(day->SaveKind(), TKoFile::TSaveKind::ForOwner);
    EXPECT_FALSE(day->Edited());
    EXPECT_EQ(day->EditWindowCaption(), QStringLiteral("ダイアリー > ダイアリー作成：四月の献立表ダイアリー > 献立作成:2024年4月1日"));
    // No date, and a date without a day, find nothing; of two days on one date the later.
    EXPECT_EQ(days->SerchDateItem(kApril2), nullptr);
    EXPECT_EQ(days->SerchDateItem(QDate()), nullptr);
    TDiKoFile* twin = days->CreateNewDiKoItem(nullptr, kApril1);
    twin->PreSave();
    EXPECT_EQ(days->SerchDateItem(kApril1), twin);
}

TEST_F(DiKoFileTest, AnUneditedDayStartsFromItsStoredRowsAndAnEditedOneIsNeverReloaded)
{
    std::unique_ptr<TDiKoFiles> days = StoredApril();
    TDiKoFile* day = April1(*days);
    // Stale work rows of this day go; a line without its dish is not loaded; other diaries stay.
    Exec(QStringLiteral("INSERT INTO w_D_Ry (Diary, Ko, Code, Meal, Name) VALUES (?, 15, 40, 1, '古い'), (?, 15, 15, 1, '他')"),
         {code, code + 1});
    // Dish 16 is stored as a dinner, meal 4, so this line of meal 2 has no dish of its own
    // although the dish code exists. Lines belong to a dish by meal and code together.
    Exec(QStringLiteral("INSERT INTO D_Ry_s (Diary, Ko, Meal, Ry, sort_no, PecNo, Syoumi, Tanni) VALUES (?, 15, 2, 16, 0, 82, 1, 1)"),
         {code});
    // While the day is unedited this call fills its work rows from the stored ones, dropping what
    // was there before under the same diary and day.
    ASSERT_NE(day->GetRyourifiles(), nullptr);
    EXPECT_EQ(DishRows(QStringLiteral("w_D_Ry"), code, 15), DishRows(QStringLiteral("D_Ry"), code, 15));
    // One line of rice and two of the dinner; the line without a dish would make a fourth.
    EXPECT_EQ(LineRows(QStringLiteral("w_D_Ry_s"), code, 15).size(), 3);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM w_D_Ry WHERE Diary = ?"), {code + 1}), 1);

    ASSERT_TRUE(day->ChangeTheQuantity(50, kDinner));
    EXPECT_TRUE(day->Edited());
    // Changes the stored row behind the edited day, so that a reload would show up as this name in
    // the work rows.
    Exec(QStringLiteral("UPDATE D_Ry SET Name = '保存済み' WHERE Diary = ?"), {code});
    ASSERT_NE(day->GetRyourifiles(), nullptr);
    ASSERT_TRUE(day->ChangeTheQuantity(50, kDinner));
    // 100 and 20 halved twice give 25 and 5. Had the second GetRyourifiles reloaded the day, the
    // halving would have started from 100 and 20 again and given 50 and 10.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Syoumi FROM w_D_Ry_s WHERE Diary = ? AND Ry = 16 ORDER BY sort_no"), {code}),
              (QStringList{QStringLiteral("25"), QStringLiteral("5")}));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM w_D_Ry WHERE Diary = ? AND Name = '保存済み'"), {code}), 0);
}

TEST_F(DiKoFileTest, ADeletedDayStaysMarkedUntilTheDiarysSaveRemovesItsRows)
{
    std::unique_ptr<TDiKoFiles> days = StoredApril();
    TDiKoFile* day = April1(*days);
    // Put on the clipboard first, so that the delete can be seen to take the record out again.
    SVClipBord->AddItem(day->SendData());

    ASSERT_TRUE(days->Delete(day));
    // Not freed: still in the store, marked, edited, without a date, out of the clipboard.
    EXPECT_EQ(days->DiKo(1), day);
    EXPECT_TRUE(day->PreDeleted());
    EXPECT_TRUE(day->Edited());
    EXPECT_EQ(days->SerchDateItem(kApril1), nullptr);
    EXPECT_EQ(SVClipBord->Count(), 0);
    // The delete touches no stored row: the three lines remain until the diary is saved.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM D_Ry_s WHERE Diary = ?"), {code}), 3);

    // The save takes the store as its argument, and through it meets the marked day and removes
    // its row, dishes and lines.
    ASSERT_TRUE(diary->Save(*days));
    for (const char* table : {"D_Ry", "D_Ry_s"})
        EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM %1 WHERE Diary = ?").arg(QLatin1String(table)), {code}), 0) << table;
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM D_Ko WHERE Diary = ?"), {code}), 0);
    // With its rows gone the day no longer counts as edited. Its code stays taken, however, so the
    // new day made below gets another one.
    EXPECT_FALSE(day->Edited());
    // A new day can take the date.
    EXPECT_NE(days->CreateNewDiKoItem(nullptr, kApril1)->FileCode(), day->FileCode());
}

TEST_F(DiKoFileTest, ADayOpenInItsEditorRefusesToBeDeleted)
{
    std::unique_ptr<TDiKoFiles> days = StoredApril();
    TDiKoFile* day = April1(*days);
    // No editor yet: said so, and the day stays closed.
    day->Open(nullptr);
    EXPECT_EQ(Boxes, QStringList{msg::NotAvailableYet.arg(QStringLiteral("献立作成"))});
    EXPECT_FALSE(day->Editing());
    Boxes.clear();

    OpenInEditor(day);
    // A refusal has to come before any marking: the day keeps its date and is still found by it.
    EXPECT_FALSE(days->Delete(day));
    EXPECT_EQ(Boxes, QStringList{QStringLiteral("\"2024年4月1日\"") + msg::NowEditingCannotDelete});
    EXPECT_FALSE(day->PreDeleted());
    EXPECT_EQ(days->SerchDateItem(kApril1), day);
    CloseEditor(day);
}

TEST_F(DiKoFileTest, PastingOntoADateAsksBeforeItReplacesTheDayThere)
{
    // Written before StoredApril, because that helper also loads the store. Days 15 and 16 and the
    // root make the three files counted below.
    StoreDay(code, 16, kApril2, {{kLunch, 15, 1, QStringLiteral("カレー"), 1, {{kPotato, 80, 90}}}});
    std::unique_ptr<TDiKoFiles> days = StoredApril();
    TDiKoFile* april1 = April1(*days);
    TDiKoFile* april2 = days->SerchDateItem(kApril2);
    TSVFile* root = days->Items().File(0);
    // The one record serves all the pastes below, refused and accepted ones alike.
    const std::unique_ptr<ClipRecord> rec = april1->SendData();

    // Onto its own date: nothing, and no question.
    EXPECT_EQ(days->Receive(root, rec.get(), kApril1), nullptr);
    EXPECT_TRUE(Boxes.isEmpty());

    // "No" leaves the day there and the store as they were.
    Answer(mrNo);
    EXPECT_EQ(days->Receive(root, rec.get(), kApril2), nullptr);
    EXPECT_EQ(Boxes, QStringList{QStringLiteral("2024年4月2日") + msg::DayExistsAskOverwrite});
    EXPECT_EQ(days->SerchDateItem(kApril2), april2);
    EXPECT_FALSE(april2->PreDeleted());
    EXPECT_EQ(days->FileCnt(), 3);
    // A refused paste must not leave a half-made day among the pending items either.
    EXPECT_EQ(days->PendingItems().Count(), 0);

    // An open day refuses, and no second day comes onto its date.
    Answer(mrYes);
    Boxes.clear();
    OpenInEditor(april2);
    EXPECT_EQ(days->Receive(root, rec.get(), kApril2), nullptr);
    // Two boxes: the overwrite question, answered with yes, and then the refusal because the day
    // there is open in its editor.
    EXPECT_EQ(Boxes.size(), 2);
    EXPECT_EQ(days->SerchDateItem(kApril2), april2);
    EXPECT_EQ(days->FileCnt(), 3);
    CloseEditor(april2);

    // "Yes": the old day waits for the save, the new one holds the pasted dishes.
    TDiKoFile* pasted = days->Receive(root, rec.get(), kApril2);
    ASSERT_NE(pasted, nullptr);
    // The replaced day is marked just as by a delete, so the search by date passes over it and
    // finds the pasted one.
    EXPECT_TRUE(april2->PreDeleted());
    EXPECT_EQ(days->SerchDateItem(kApril2), pasted);
    EXPECT_TRUE(pasted->Edited());
    EXPECT_TRUE(days->SerchItem(pasted));
    // The pasted day is filled into the work tables under its own day code, while dish codes,
    // order and amounts stay those of day 15. The day code is a filter of DishRows and not a
    // column, so the lists can be compared directly.
    EXPECT_EQ(DishRows(QStringLiteral("w_D_Ry"), code, pasted->FileCode()), DishRows(QStringLiteral("D_Ry"), code, 15));
    EXPECT_EQ(LineRows(QStringLiteral("w_D_Ry_s"), code, pasted->FileCode()), LineRows(QStringLiteral("D_Ry_s"), code, 15));
    ASSERT_TRUE(diary->Save(*days));
    // The save removes the replaced day 16 and writes the pasted one, leaving one day per date.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Code, Day FROM D_Ko WHERE Diary = ? ORDER BY Code"), {code}),
              (QStringList{QStringLiteral("15|2024-04-01"), QStringLiteral("%1|2024-04-02").arg(pasted->FileCode())}));
}

TEST_F(DiKoFileTest, TheClipRecordNamesTheDayAndPastesIntoTheMenuLibrary)
{
    // Thirteen characters, of which the record's name keeps the first ten.
    diary->SetFileName(QStringLiteral("とても長い名前のダイアリー"));
    std::unique_ptr<TDiKoFiles> days = StoredApril();
    TDiKoFile* day = April1(*days);
    QVariant name;
    // Info and InfoFilter are the rest of a SELECT and InfoParams its bound values, so the name
    // comes from running the query and is not a text in the record.
    const auto nameOf = [&](const ClipRecord& rec) {
        EXPECT_TRUE(Con().Scalar(QStringLiteral("SELECT") + rec.Info + rec.InfoFilter, name, rec.InfoParams));
        return name.toString();
    };
    EXPECT_EQ(nameOf(*day->SendData()), QStringLiteral("とても長い名前のダイ2024-04-01"));
    ASSERT_TRUE(day->ChangeTheQuantity(200, kBreakfast));
    const std::unique_ptr<ClipRecord> rec = day->SendData();
    // Once the day is edited its date appears in the locale's short format instead of the ISO text
    // of the stored row. The expected value is therefore built with QLocale and not written out.
    EXPECT_EQ(nameOf(*rec), QStringLiteral("とても長い名前のダイ") + QLocale().toString(kApril1, QLocale::ShortFormat));
    // Code1 is the day and Code4 its diary. Both are needed, because day codes repeat between
    // diaries.
    EXPECT_EQ(rec->Code1, 15);
    EXPECT_EQ(rec->Code4, code);
    EXPECT_EQ(rec->FileType, TSVFileType::ftMenu);

    // The edited day's work rows become a menu of the library.
    TKoFiles menus(Sorvane->DBName(), QStringLiteral("Ko_LibTree"), QStringLiteral("Ko_Lib"));
    ASSERT_TRUE(menus.Load());
    TSVFile* menu = menus.Receive(menus.Items().File(0), rec.get());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Rows(QStringLiteral("SELECT Code, Meal, sort_no, Name, Ninzu FROM Ko_Lib_Ry WHERE Ko = ? ORDER BY Code"), {menu->FileCode()}),
              (QStringList{QStringLiteral("15|1|1|ご飯|1"), QStringLiteral("16|4|1|粉ふき芋|2")}));
    // 150 at 200 % is 300, an amount that exists only in the work rows, so the paste did not read
    // the stored ones. The dinner was not changed and keeps 100 and 20.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Ry, Syoumi FROM Ko_Lib_Ry_s WHERE Ko = ? ORDER BY Ry, sort_no"), {menu->FileCode()}),
              (QStringList{QStringLiteral("15|300"), QStringLiteral("16|100"), QStringLiteral("16|20")}));
}

TEST_F(DiKoFileTest, QuantitiesFollowThePercentageAndTheRates)
{
    SetRates(kPotato, 10, 0);
    SetRates(kOnion, 10, 200);
    // With all refuse the division by 1 - 100 / 100 would be by zero. The prepared amount is then
    // scaled like the other one: 120 at 80 % is 96.
    SetRates(kRice, 100, 0);
    const struct {
        int pecNo;
        int percent;
        // The stored 100 times the percentage.
        double syoumi;
        // Computed from the new Syoumi and not scaled from the stored 120: 80 / 0.9 is about 88.9
        // for potatoes, and half of that for onions, whose weight doubles. At 100 % potatoes
        // therefore change from 120 to about 111.1.
        double junbi;
    } cases[] = {
        {kPotato, 80, 80, 80 / 0.9},      // refuse 10 %
        {kOnion, 80, 80, 80 / 0.9 * 0.5}, // and the weight doubles in cooking
        {kRice, 80, 80, 96},              // all refuse: the prepared amount scales alike
        {kPotato, 100, 100, 100 / 0.9},   // 100 % computes the prepared amount again
    };
    // Each case a day of its own, with a dinner that keeps its amounts.
    int ko = 15;
    for (const auto& c : cases) {
        // The day code also sets the date, 15 giving April 16th, so that the second loop can find
        // the day of a case again by date.
        StoreDay(code, ko, kApril1.addDays(ko),
                 {{kLunch, 15, 1, QStringLiteral("料理"), 1, {{c.pecNo, 100, 120}}},
                  {kDinner, 16, 1, QStringLiteral("夕食"), 1, {{kPotato, 100, 120}}}});
        ++ko;
    }
    std::unique_ptr<TDiKoFiles> days = DaysOf(diary);
    ko = 15;
    for (const auto& c : cases) {
        TDiKoFile* day = days->SerchDateItem(kApril1.addDays(ko));
        ASSERT_TRUE(day->ChangeTheQuantity(c.percent, kLunch));
        EXPECT_TRUE(day->Edited());
        const QStringList rows =
            Rows(QStringLiteral("SELECT Syoumi, Junbi FROM w_D_Ry_s WHERE Diary = ? AND Ko = ? ORDER BY Meal"), {code, ko});
        // Ordered by meal, the lunch comes first and the dinner second.
        ASSERT_EQ(rows.size(), 2);
        EXPECT_DOUBLE_EQ(rows[0].section(QLatin1Char('|'), 0, 0).toDouble(), c.syoumi) << c.pecNo;
        // A tolerance is needed here because the expected value comes from divisions.
        EXPECT_NEAR(rows[0].section(QLatin1Char('|'), 1, 1).toDouble(), c.junbi, 1e-9) << c.pecNo;
        // The dinner holds potatoes at the amounts the lunch started with, so a change that
        // ignored the meal would show here.
        EXPECT_EQ(rows[1], QStringLiteral("100|120"));
        ++ko;
    }
}

TEST_F(DiKoFileTest, AnInjectedDishTakesTheNextCodeAndPlace)
{
    TRyouriFile* dish = LibraryDish(QStringLiteral("味噌汁"), {{kOnion, 30, 32}, {kPotato, 20, 22}}, 2, QStringLiteral("具だくさん"));
    // Codes and places are out of order on purpose. The highest code of the whole day is 20, so
    // the new dish gets 21; the highest place within lunch is 3, so it gets 4, and the dinner's
    // place 9 does not count.
    StoreDay(code, 16, kApril2,
             {{kLunch, 20, 3, QStringLiteral("a"), 1, {}}, {kLunch, 17, 1, QStringLiteral("b"), 1, {}},
              {kDinner, 18, 9, QStringLiteral("c"), 1, {}}});
    std::unique_ptr<TDiKoFiles> days = DaysOf(diary);
    // A day without dishes starts at code 15 and place 1.
    TDiKoFile* empty = days->CreateNewDiKoItem(nullptr, kApril1);
    TDiKoFile* full = days->SerchDateItem(kApril2);
    const struct {
        TDiKoFile* day;
        // Code, meal, place, name, servings and memo, as DishRows gives them.
        const char* row;
    } cases[] = {
        {empty, "15|2|1|味噌汁|2|具だくさん"},
        {full, "21|2|4|味噌汁|2|具だくさん"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.day->Injection(dish, kLunch));
        EXPECT_TRUE(c.day->Edited());
        // The empty day was newly made and had no stored row; adding a dish is enough for the
        // store to list it.
        EXPECT_TRUE(days->SerchItem(c.day));
        // Looks for one row instead of comparing the list, as the full day also keeps its three
        // earlier dishes.
        EXPECT_TRUE(DishRows(QStringLiteral("w_D_Ry"), code, c.day->FileCode()).contains(QString::fromUtf8(c.row)));
        const int ry = QString::fromUtf8(c.row).section(QLatin1Char('|'), 0, 0).toInt();
        EXPECT_EQ(Rows(QStringLiteral("SELECT Meal, sort_no, PecNo, Syoumi, Junbi FROM w_D_Ry_s WHERE Diary = ? AND Ko = ? AND Ry = ? "
                                      "ORDER BY sort_no"),
                       {code, c.day->FileCode(), ry}),
                  (QStringList{QStringLiteral("2|0|621|30|32"), QStringLiteral("2|1|225|20|22")}));
    }
}

TEST_F(DiKoFileTest, TheFillsGiveAmountsPerPersonForOneDayOrAPeriod)
{
    AddUnit(kPotato, 7, QStringLiteral("個"), 50);
    // Unit 7 is the 50 g unit added above, while unit 99 has no row; its rice line must drop out
    // of both fills. The servings of 0 would otherwise be a division by zero.
    StoreDay(code, 15, kApril1,
             {{kLunch, 20, 2, QStringLiteral("粉ふき芋"), 2, {{kPotato, 3, 3.5, 7}}},
              {kDinner, 21, 1, QStringLiteral("玉ねぎ"), 0, {{kOnion, 40, 44}, {kRice, 10, 10, 99}}}});
    std::unique_ptr<TDiKoFiles> days = DaysOf(diary);
    TDiKoFile* day = April1(*days);

    // The fill for a single day writes Syoumi in grams and leaves the prepared amount and the unit
    // columns empty.
    ASSERT_TRUE(day->InsertCalcTable());
    // 3 units of 50 g for 2 servings: 75 g each; 0 servings count as one; no unit row, no row.
    EXPECT_EQ(CalcRows(), (QStringList{QStringLiteral("%1|四月の献立表|15| |2024-04-01|2|昼食|2|20|粉ふき芋|0|225|75||||").arg(code),
                                       QStringLiteral("%1|四月の献立表|15| |2024-04-01|4|夕食|1|21|玉ねぎ|0|621|40||||").arg(code)}));

    // Emptied by hand, because the period fill adds to the rows it finds.
    Exec(QStringLiteral("DELETE FROM w_CalcData"));
    // The period fill writes the other amounts too. For the lunch, 3.5 units of 50 g for two are
    // 87.5 g prepared, and the amounts in units are 3 / 2 = 1.5 and 3.5 / 2 = 1.75. The dinner is
    // in unit 1, grams, so its two pairs are equal.
    ASSERT_TRUE(day->InsertCalcTableofDiary());
    EXPECT_EQ(CalcRows(),
              (QStringList{QStringLiteral("%1|四月の献立表|15| |2024-04-01|2|昼食|2|20|粉ふき芋|0|225|75|87.5|1.5|1.75|7").arg(code),
                           QStringLiteral("%1|四月の献立表|15| |2024-04-01|4|夕食|1|21|玉ねぎ|0|621|40|44|40|44|1").arg(code)}));
    // A period fill appends.
    ASSERT_TRUE(day->InsertCalcTableofDiary());
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM w_CalcData")), 4);

    // A diary without a name.
    ASSERT_TRUE(diary->SetFileName(QString()));
    Exec(QStringLiteral("DELETE FROM w_CalcData"));
    ASSERT_TRUE(day->InsertCalcTableofDiary());
    // Both rows of the day carry the substitute name, so the evaluation does not show an empty
    // one.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM w_CalcData WHERE DName = ?"), {msg::UnnamedDiaryCalcName}), 2);
}

TEST_F(DiKoFileTest, AnUneditedDayInItsEditorIsEvaluatedAsShownAloneAndAsStoredInAPeriod)
{
    std::unique_ptr<TDiKoFiles> days = StoredApril();
    TDiKoFile* day = April1(*days);
    OpenInEditor(day);
    // Writing past the day object leaves it unedited while its work rows now differ from the
    // stored ones. The amounts then tell which of the two a fill has read.
    Exec(QStringLiteral("UPDATE w_D_Ry_s SET Syoumi = 9 WHERE Diary = ? AND Ko = 15"), {code});

    // For a day open in its editor this fill reads the work rows even if nothing is marked as
    // edited, and it writes a blank as the diary's name.
    ASSERT_TRUE(day->InsertCalcTable());
    // 9 for one serving, and for each of two.
    EXPECT_EQ(Rows(QStringLiteral("SELECT DISTINCT DName, Syoumi FROM w_CalcData ORDER BY Syoumi")),
              (QStringList{QStringLiteral(" |4.5"), QStringLiteral(" |9")}));
    Exec(QStringLiteral("DELETE FROM w_CalcData"));
    // The period fill goes by the edited mark and not by the open editor, so it reads the stored
    // 150, 100 and 20 and neither 9 nor 4.5 may turn up.
    ASSERT_TRUE(day->InsertCalcTableofDiary());
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM w_CalcData WHERE Syoumi IN (9, 4.5)")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM w_CalcData")), 3);
    CloseEditor(day);
}

TEST_F(DiKoFileTest, AFailingDayOfAPeriodTakesBackOnlyItsOwnRows)
{
    std::unique_ptr<TDiKoFiles> days = StoredApril();
    StoreDay(code, 16, kApril2, {{kLunch, 15, 1, QStringLiteral("カレー"), 1, {{kPotato, 80, 90}}}});
    // The first store was loaded before April 2nd was written and does not know that day, hence
    // the second load.
    days = DaysOf(diary);
    // Makes an insert for day 16 fail inside SQLite. ABORT undoes the failing statement but leaves
    // the transaction open, so undoing the rest of a day's work is up to the fill itself.
    Exec(QStringLiteral("CREATE TEMP TRIGGER fail_day BEFORE INSERT ON w_CalcData WHEN NEW.KCode = 16 "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    {
        // The period runs in one outer transaction. The failing day has to take back its rows
        // without ending it, or the rows of April 1st would be lost and the commit below would
        // fail.
        db::TransGuard period(Con());
        ASSERT_TRUE(period.ok());
        ASSERT_TRUE(days->SerchDateItem(kApril1)->InsertCalcTableofDiary());
        EXPECT_FALSE(days->SerchDateItem(kApril2)->InsertCalcTableofDiary());
        ASSERT_TRUE(period.Commit());
    }
    EXPECT_EQ(Rows(QStringLiteral("SELECT DISTINCT KCode FROM w_CalcData")), QStringList{QStringLiteral("15")});
    // The three lines of April 1st come through the other day's failure and the commit.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM w_CalcData")), 3);
    EXPECT_TRUE(LogLines().contains(QStringLiteral("TDiKoFile.InsertCalcTableofDiary-SQL [Insert WTbl_s] ERR!")));
}
