/*
 * Keeps a saved meal open in its editor and prepares the data its reports calculate from. AddLine
 * and AddCount write to the stored tables, so they belong before FillPeriod, which reopens the
 * editor to have them read and then fills the work tables. Printed comes last and reads what the
 * fake shell caught.
 */
#include "meal_report_fixture.h"

#include "diary/diaries/diary.h"
#include "platform/db/dataset.h"
#include "provision/meals/meal_count_page.h"
#include "provision/meals/meal_diary_window.h"
#include "provision/meals/provided_meal.h"
#include "provision/meals/provided_meal_editor.h"

void MealReportTest::SetUp()
{
    MealTest::SetUp();
    InstallProvideMealEditor();
    meal = StoredMeal(QStringLiteral("みどり園"), {Group(10, 30, 0)});
    meal->Open(nullptr);
    editor = qobject_cast<TfrmEditProvideMeal*>(meal->Form());
    ASSERT_TRUE(editor);
    editor->show();
    // The page belongs to the editor, so this pointer has to be fetched again whenever the editor
    // is replaced.
    counts = editor->PCountPanel;
    shell = std::make_unique<FakeShell>();
}

void MealReportTest::TearDown()
{
    shell.reset();
    // The QPointer is null once the editor has been deleted, so a SetUp that stopped early or a
    // test that removed the editor passes through here.
    if (editor) {
        Answer(mrNo);
        editor->close();
        delete editor;
    }
    MealTest::TearDown();
}

void MealReportTest::AddLine(const QDate& day, int mealCode, int dish, int sortNo, const QString& dishName, int pecNo,
                             double grams, const QString& memo)
{
    const int diary = meal->DiaryCD();
    int menu = 0;
    db::DataSet set;
    // date() cuts a stored time off the day, so the comparison with the ISO text works either way.
    // The first line of a day makes a menu with the next free code, from 100 on; later lines of
    // that day reuse it.
    if (set.Open(Con(), QStringLiteral("SELECT Code FROM D_Ko WHERE Diary = ? AND date(Day) = ?"),
                 {diary, day.toString(Qt::ISODate)}) && !set.Eof()) {
        menu = set.FieldByName(QStringLiteral("Code")).AsInteger();
    } else {
        menu = FNextMenu++;
        Exec(QStringLiteral("INSERT INTO D_Ko (Diary, Code, Day, Name, Mk_date, Type, Parent) "
                            "VALUES (?, ?, ?, ' ', '2024-04-01 12:00:00', 3, 0)"),
             {diary, menu, day});
    }
    // A dish is inserted once per menu. A further call with the same dish code adds just an
    // ingredient line, and its name, sort number and memo are ignored.
    Exec(QStringLiteral("INSERT INTO D_Ry (Diary, Ko, Code, sort_no, Meal, Name, Ninzu, Mk_Date, Rymemo) "
                        "SELECT ?, ?, ?, ?, ?, ?, 1, '2024-04-01 12:00:00', ? "
                        "WHERE NOT EXISTS (SELECT 1 FROM D_Ry WHERE Diary = ? AND Ko = ? AND Code = ?)"),
         {diary, menu, dish, sortNo, mealCode, dishName, memo, diary, menu, dish});
    // The count of lines the dish already has serves as sort number, giving 0, 1, 2 in call order.
    // The ingredient comes from zmst, so an unknown `pecNo` adds no line.
    Exec(QStringLiteral("INSERT INTO D_Ry_s (Diary, Ko, Meal, Ry, sort_no, Z_code, PecNo, Syoumi, Junbi, Tanni) "
                        "SELECT ?, ?, ?, ?, (SELECT count(*) FROM D_Ry_s WHERE Diary = ? AND Ko = ? AND Ry = ?), "
                        "Code, PecNo, ?, ?, 1 FROM zmst WHERE PecNo = ?"),
         {diary, menu, mealCode, dish, diary, menu, dish, grams, grams, pecNo});
}

void MealReportTest::AddCount(const QDate& day, int mealCode, int users, int staff)
{
    // Type 0 holds the users and type 1 the staff, both under the calendar's code.
    for (int type = 0; type <= 1; ++type)
        Exec(QStringLiteral("INSERT INTO ParsonCount (ProvideMeal, Date, Meal, type, Count) VALUES (?, ?, ?, ?, ?)"),
             {meal->DiaryCD(), day, mealCode, type, type == 0 ? users : staff});
}

void MealReportTest::FillPeriod(const QDate& start, const QDate& end)
{
    // The calendar reads the day menus when the editor opens.
    editor->close();
    delete editor;
    meal->Open(nullptr);
    editor = qobject_cast<TfrmEditProvideMeal*>(meal->Form());
    ASSERT_TRUE(editor);
    editor->show();
    counts = editor->PCountPanel;
    ASSERT_TRUE(counts->Calendar->FillCalcPeriod(start, end));
    // Starting from the first of the month matters: for 20 March to 10 April the loop loads March
    // and April, while stepping from the 20th would reach 20 April and miss that month.
    for (QDate month(start.year(), start.month(), 1); month <= end; month = month.addMonths(1))
        counts->Work().LoadPCountTable(month.year(), month.month());
    ASSERT_TRUE(counts->Work().SetWCalcDataRymemo());
}

int MealReportTest::IngredientOfGroup(int daiCd)
{
    const QStringList rows = Rows(QStringLiteral("SELECT min(z.PecNo) FROM zmst AS z JOIN bun_m AS b ON b.syou_cd = z.syou_cd "
                                                 "WHERE b.dai_cd = ?"),
                                  {daiCd});
    // min() over no rows still returns one row holding NULL, so a group without ingredients gives
    // 0.
    return rows.value(0).toInt();
}

void MealReportTest::SetNutrients(int pecNo, const std::vector<std::pair<QString, double>>& values, int ds)
{
    Exec(QStringLiteral("UPDATE zmst SET D_S = ? WHERE PecNo = ?"), {ds, pecNo});
    // A placeholder can stand for a value but not for a column, so the name goes into the text and
    // must be a real column of zmst.
    for (const auto& [column, value] : values)
        Exec(QStringLiteral("UPDATE zmst SET %1 = ? WHERE PecNo = ?").arg(column), {value, pecNo});
}

TReportReader MealReportTest::Printed()
{
    // The expectation does not stop the test: with no file or several opened it fails, and the
    // reader is still built from the shell's contents.
    EXPECT_EQ(shell->Opened.size(), 1);
    return TReportReader(shell->Contents);
}
