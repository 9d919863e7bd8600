// The dishes of a day menu over the day's work rows: the meal folders, pasting, saving from the
// dish editor, moving, renaming, placing, deleting and exporting, always on this diary's rows.

#include "diary/diaries/day_dish_store.h"
#include "food/dishes/dish_export_file.h"

#include "diary_fixture.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

const QDate kApril1(2024, 4, 1);

// Two diaries hold a day with the same day code, dish codes and contents, so a statement that
// forgot the diary code would hit both. Tests that write compare OtherRows() with the otherRows
// snapshot to show that the second diary was left alone.
class DayDishTest : public DiaryTest {
protected:
    void SetUp() override
    {
        DiaryTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // checked here before its diaries and tables are used.
        if (HasFatalFailure())
            return;
        diary = NewDiary(QStringLiteral("四月"));
        other = NewDiary(QStringLiteral("五月"));
        // Both diaries have day 15 with dishes 15 and 16; the other one's are in the work rows.
        for (TDiFile* d : {diary, other})
            StoreDay(d->FileCode(), 15, kApril1,
                     {{kBreakfast, 15, 1, QStringLiteral("ご飯"), 1, {{kRice, 150, 150}}},
                      {kLunch, 16, 1, QStringLiteral("粉ふき芋"), 2, {{kPotato, 100, 111}, {kOnion, 20, 21}}}});
        otherDays = DaysOf(other);
        // This call has to come before the snapshot below. Its result is dropped at once; the work
        // rows are what counts, since without them every later comparison would match two empty
        // lists.
        ASSERT_NE(otherDays->SerchDateItem(kApril1)->GetRyourifiles(), nullptr);
        otherRows = OtherRows();
        days = DaysOf(diary);
        day = days->SerchDateItem(kApril1);
        dishes = day->GetRyourifiles();
        ASSERT_NE(dishes, nullptr);
    }
    void TearDown() override
    {
        // Released in the reverse order of SetUp, while the base fixture is still up. day points
        // into days and is not used after this.
        dishes.reset();
        days.reset();
        otherDays.reset();
        DiaryTest::TearDown();
    }
    // The cast is unchecked, so pass only the code of a dish, not of a meal.
    TKoRyouriFile* Dish(int code) { return static_cast<TKoRyouriFile*>(dishes->GetItem(code)); }
    // Looks up by position, which equals the meal code only because the root is item 0 and the
    // meals 1 to 4 follow it in code order.
    TSVFile* Meal(int code) { return dishes->Items().File(code); }
    // Dish rows and line rows in one list, so a single comparison covers both tables.
    QStringList OtherRows()
    {
        return DishRows(QStringLiteral("w_D_Ry"), other->FileCode(), 15) + LineRows(QStringLiteral("w_D_Ry_s"), other->FileCode(), 15);
    }
    // Makes each row that `event` would touch in `table` fail its statement. A statement that
    // matches no row still passes. The trigger name is fixed, so drop it before calling this
    // again.
    void Refuse(const QString& event, const QString& table)
    {
        Exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'refused'); END").arg(event, table));
    }

    TDiFile* diary = nullptr;
    TDiFile* other = nullptr;
    std::unique_ptr<TDiKoFiles> otherDays;
    std::unique_ptr<TDiKoFiles> days;
    // Owned by days.
    TDiKoFile* day = nullptr;
    std::unique_ptr<TKo_RyouriFiles> dishes;
    QStringList otherRows;
};

} // namespace

TEST_F(DayDishTest, ADayShowsItsMealsWithTheirDishesAndAnEmptyDayOnlyTheMeals)
{
    ASSERT_NE(dynamic_cast<TDi_RyouriFiles*>(dishes.get()), nullptr);
    EXPECT_EQ(dishes->Items().File(0)->FileName(), QStringLiteral("食事"));
    // The root, four meals and two dishes.
    ASSERT_EQ(dishes->FileCnt(), 1 + 4 + 2);
    QStringList meals;
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(Meal(i)->FileType(), TSVFileType::ftMeal);
        meals << Meal(i)->FileName();
    }
    EXPECT_EQ(meals, (QStringList{QStringLiteral("朝食"), QStringLiteral("昼食"), QStringLiteral("間食"), QStringLiteral("夕食")}));
    TKoRyouriFile* potatoes = Dish(16);
    EXPECT_EQ(potatoes->Folder(), Meal(kLunch));
    EXPECT_EQ(potatoes->RyNinzu(), 2);
    EXPECT_EQ(potatoes->Rymemo(), QStringLiteral("粉ふき芋のメモ"));
    EXPECT_GT(potatoes->Get(QStringLiteral("Ene")), 0);
    EXPECT_EQ(potatoes->EditWindowCaption(),
              QStringLiteral("ダイアリー > ダイアリー作成：四月ダイアリー > 献立作成:2024年4月1日 > 料理作成:粉ふき芋"));
    // The dish editor gets this diary's lines.
    QVector<RyDataRecord> lines;
    ASSERT_TRUE(potatoes->LoadLines(lines));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].PecNo, kPotato);
    // A line carries the code of its dish, here 16, not a number of its own.
    EXPECT_EQ(lines[0].Code, 16);
    EXPECT_EQ(lines[1].PecNo, kOnion);

    TDiKoFile* empty = days->CreateNewDiKoItem(nullptr, kApril1.addDays(1));
    // A day without dishes still yields a list, with the root and the four meals, rather than
    // null.
    std::unique_ptr<TKo_RyouriFiles> none = empty->GetRyourifiles();
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->FileCnt(), 1 + 4);
}

TEST_F(DayDishTest, APastedLibraryDishTakesTheDaysCodesAndTheFoldersMeal)
{
    TRyouriFile* source = LibraryDish(QStringLiteral("味噌汁"), {{kOnion, 30, 32}, {kPotato, 20, 22}}, 3, QStringLiteral("具だくさん"));
    const std::unique_ptr<ClipRecord> rec = source->SendData();
    auto* pasted = static_cast<TKoRyouriFile*>(dishes->Receive(Meal(kDinner), rec.get()));
    ASSERT_NE(pasted, nullptr);
    // The day already uses 15 and 16, so the pasted dish gets 17 whatever its code in the library
    // was.
    EXPECT_EQ(pasted->FileCode(), 17);
    EXPECT_EQ(pasted->FolderCode(), kDinner);
    // Dinner had no dish yet, so the place is 1.
    EXPECT_EQ(pasted->SortNo(), 1);
    EXPECT_EQ(pasted->FileName(), QStringLiteral("味噌汁"));
    EXPECT_EQ(pasted->RyNinzu(), 3);
    EXPECT_EQ(pasted->Rymemo(), QStringLiteral("具だくさん"));
    EXPECT_TRUE(dishes->SerchItem(pasted));
    // No condition on the diary here: a row 17 written to the other diary would show up as a
    // second result.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Diary, Ko, Code, Meal, sort_no, Name, Ninzu, Rymemo FROM w_D_Ry WHERE Code = 17")),
              QStringList{QStringLiteral("%1|15|17|4|1|味噌汁|3|具だくさん").arg(diary->FileCode())});
    // Lines count from 0 in the order of the library dish, while dishes count from 1 within their
    // meal.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Diary, Ko, Meal, Ry, sort_no, PecNo, Syoumi, Junbi FROM w_D_Ry_s WHERE Ry = 17 ORDER BY sort_no")),
              (QStringList{QStringLiteral("%1|15|4|17|0|621|30|32").arg(diary->FileCode()),
                           QStringLiteral("%1|15|4|17|1|225|20|22").arg(diary->FileCode())}));
    // The day waits for its editor's save.
    EXPECT_FALSE(day->Edited());
    EXPECT_EQ(OtherRows(), otherRows);
}

TEST_F(DayDishTest, TheDishEditorsSaveRenumbersTheLinesOfThisDiarysDish)
{
    TKoRyouriFile* potatoes = Dish(16);
    // The three lines are copies that differ only in PecNo, so the numbers 0, 1 and 2 found after
    // saving can come only from their order in the list.
    RyDataRecord line;
    line.ZaiCode = QStringLiteral("01088");
    line.PecNo = kRice;
    line.Syoumi = 10;
    line.Junbi = 10;
    line.Tanni = 1;
    QVector<RyDataRecord> lines{line, line, line};
    lines[1].PecNo = kOnion;
    lines[2].PecNo = kPotato;
    ASSERT_TRUE(potatoes->Save({QStringLiteral("三種盛り"), 4, QStringLiteral("メモ"), lines}));
    // Three rows and no more: the two lines stored before are replaced, not added to.
    EXPECT_EQ(Rows(QStringLiteral("SELECT sort_no, PecNo FROM w_D_Ry_s WHERE Diary = ? AND Ry = 16 ORDER BY sort_no"), {diary->FileCode()}),
              (QStringList{QStringLiteral("0|82"), QStringLiteral("1|621"), QStringLiteral("2|225")}));
    EXPECT_EQ(DishRows(QStringLiteral("w_D_Ry"), diary->FileCode(), 15).last(), QStringLiteral("16|2|1|三種盛り|4|メモ"));
    EXPECT_EQ(potatoes->FileName(), QStringLiteral("三種盛り"));
    EXPECT_FALSE(day->Edited());
    EXPECT_EQ(OtherRows(), otherRows);

    // Deleting it takes its row and lines from this diary only.
    ASSERT_TRUE(dishes->Delete(potatoes));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM w_D_Ry_s WHERE Diary = ? AND Ry = 16"), {diary->FileCode()}), 0);
    EXPECT_EQ(OtherRows(), otherRows);
}

TEST_F(DayDishTest, AMoveBetweenMealsIsWholeOrNone)
{
    TKoRyouriFile* potatoes = Dish(16);
    // A fault between the two updates leaves the row and its lines in the old meal.
    Refuse(QStringLiteral("UPDATE"), QStringLiteral("w_D_Ry_s"));
    // The trigger sits on the lines only, so the update of the dish row gets through and has to be
    // undone when the lines fail.
    EXPECT_FALSE(potatoes->SetFolder(Meal(kDinner)));
    EXPECT_EQ(potatoes->Folder(), Meal(kLunch));
    // UNION drops duplicates, so one "2" means both tables agree; a half-done move would give 2
    // and 4.
    EXPECT_EQ(Rows(QStringLiteral("SELECT DISTINCT Meal FROM w_D_Ry WHERE Diary = ? AND Code = 16 UNION "
                                  "SELECT DISTINCT Meal FROM w_D_Ry_s WHERE Diary = ? AND Ry = 16"),
                   {diary->FileCode(), diary->FileCode()}),
              QStringList{QStringLiteral("2")});
    Exec(QStringLiteral("DROP TRIGGER refuse"));

    ASSERT_TRUE(potatoes->SetFolder(Meal(kDinner)));
    EXPECT_EQ(potatoes->Folder(), Meal(kDinner));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM w_D_Ry_s WHERE Diary = ? AND Ry = 16 AND Meal = 4"), {diary->FileCode()}), 2);
    // A dish without lines moves as well, and its document follows.
    TSVFile* bare = dishes->CreateNewItem(Meal(kBreakfast));
    // Saved with an empty line list, so the later move finds no line row to update and must not
    // take that for a failure.
    ASSERT_TRUE(static_cast<TKoRyouriFile*>(bare)->Save({QStringLiteral("白湯"), 1, QString(), {}}));
    ASSERT_TRUE(bare->SetFolder(Meal(3)));
    EXPECT_EQ(bare->FolderCode(), 3);
    EXPECT_EQ(OtherRows(), otherRows);
}

TEST_F(DayDishTest, AnUnchangedNameOrPlaceWritesNothingAndANewPlaceMarksTheDay)
{
    TKoRyouriFile* rice = Dish(15);
    // With every update of a dish row refused, success below proves that none was sent: writing
    // even the same value would fire the trigger.
    Refuse(QStringLiteral("UPDATE"), QStringLiteral("w_D_Ry"));
    EXPECT_TRUE(rice->SetFileName(QStringLiteral("ご飯")));
    EXPECT_TRUE(rice->SetSortNo(1));
    // A different name does reach the table and is refused, which also shows the trigger works.
    // The name in memory must stay as it was.
    EXPECT_FALSE(rice->SetFileName(QStringLiteral("おかゆ")));
    EXPECT_EQ(rice->FileName(), QStringLiteral("ご飯"));
    EXPECT_FALSE(day->Edited());
    Exec(QStringLiteral("DROP TRIGGER refuse"));

    ASSERT_TRUE(rice->SetFileName(QStringLiteral("おかゆ")));
    // Renaming leaves the day unmarked; only the new place below marks it.
    EXPECT_FALSE(day->Edited());
    ASSERT_TRUE(rice->SetSortNo(5));
    EXPECT_TRUE(day->Edited());
    EXPECT_EQ(DishRows(QStringLiteral("w_D_Ry"), diary->FileCode(), 15).first(), QStringLiteral("15|1|5|おかゆ|1|ご飯のメモ"));
    EXPECT_EQ(OtherRows(), otherRows);
}

TEST_F(DayDishTest, TheExportIsADishFile)
{
    AddUnit(kPotato, 7, QStringLiteral("個"), 50);
    SetRates(kPotato, 10, 0);
    // Turns the potato line into 3 pieces of 50 g. Junbi keeps its stored 111, so the export
    // cannot simply copy it.
    Exec(QStringLiteral("UPDATE w_D_Ry_s SET Syoumi = 3, Tanni = 7 WHERE Diary = ? AND Ry = 16 AND PecNo = ?"),
         {diary->FileCode(), kPotato});
    QTemporaryDir dir;
    ASSERT_TRUE(Dish(16)->FileExport(dir.path()));
    // The file is named after the dish.
    const QString path = dir.filePath(QStringLiteral("粉ふき芋.SVR"));
    TExportFile file;
    QString error;
    ASSERT_TRUE(ReadExportFile(path, DishBlockSizes(), file, error)) << error.toStdString();
    // The byte at offset 6 of the header holds the file type.
    EXPECT_EQ(uint8_t(file.Header.at(6)), uint8_t(TSVFileType::ftCook));
    TIngredientGroups groups;
    ASSERT_TRUE(ReadIngredientGroups(Con(), groups));
    TDishExport exported;
    ASSERT_TRUE(DecodeDishFile(file, groups, exported, error)) << error.toStdString();
    EXPECT_EQ(exported.Dish.Code, 16);
    EXPECT_EQ(exported.Dish.Name, QStringLiteral("粉ふき芋"));
    EXPECT_EQ(exported.Dish.Ninzu, 2);
    ASSERT_EQ(exported.Lines.size(), 2);
    EXPECT_EQ(exported.Lines[0].PecNo, kPotato);
    // Exported in grams: 3 pieces × 50 g = 150, with the unit changed from 7 to 1 to match.
    EXPECT_DOUBLE_EQ(exported.Lines[0].Syoumi, 150);
    // Worked out again from the grams and the rate of 10 set above: 150 / (1 - 0.10), about 166.7.
    EXPECT_DOUBLE_EQ(exported.Lines[0].Junbi, 150 / 0.9);
    EXPECT_EQ(exported.Lines[0].Tanni, 1);
    EXPECT_EQ(exported.Lines[1].PecNo, kOnion);
    // The file also carries the ingredients its lines use, here potato and onion.
    EXPECT_EQ(exported.Zai.size(), 2);
}
