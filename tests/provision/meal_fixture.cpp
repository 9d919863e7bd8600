/*
 * Builds the stored state the provided-meal tests start from and reads stored rows back as text.
 * SetUp starts the program and then opens the diary and meal stores on its database. StoredMeal
 * goes through those stores, whereas FillCalendarAndComposition inserts rows with SQL under the
 * codes the meal already has, so it needs a meal saved with a calendar. Rows turns a query into
 * strings, and StoredRows applies it to a list of tables so that stored states can be compared as
 * lists.
 */
#include "meal_fixture.h"

#include "controls/dec_edit.h"
#include "diary/diaries/day_menu_store.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

#include <QApplication>
#include <QTest>

void ShowActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    (void)QTest::qWaitForWindowActive(&window);
}

void TypeInto(TDecEdit* edit, const QString& text)
{
    edit->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    edit->selectAll();
    // With the whole text selected one Backspace empties the box; an empty `text` therefore leaves
    // it cleared.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    // Giving up the focus lets the box do its work on leaving before the caller looks at the
    // result.
    edit->clearFocus();
    QApplication::processEvents();
}

TRecipients Group(int persons, double age, int sex, int preg, bool mens, int level)
{
    TRecipients g;
    g.Parsons = persons;
    g.Age = age;
    g.Sex = sex;
    g.Preg = preg;
    g.mens = mens;
    g.ActivityLevel = level;
    return g;
}

void MealTest::SetUp()
{
    StartProgram(std::make_unique<TestInstallation>(),
                 TProgramObjects::poPropertys | TProgramObjects::poIBPropertys | TProgramObjects::poLists);
    // A fatal assertion inside StartProgram returns from that function alone, so the failure is
    // asked for here before Sorvane is used.
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(DiStore.Create(Sorvane->DBName()));
    ASSERT_TRUE(PMStore.Create(Sorvane->DBName()));
}

void MealTest::TearDown()
{
    // Released in the reverse order of SetUp, while the program they were opened on is still up.
    PMStore.Free();
    DiStore.Free();
    ProgramTest::TearDown();
}

TProvideMealFile* MealTest::StoredMeal(const QString& name, const std::vector<TRecipients>& groups,
                                       const std::vector<IBNutritions>& standard, bool calendar)
{
    auto* meal = static_cast<TProvideMealFile*>(PMFiles->CreateNewItem(Root()));
    if (calendar) {
        // The diary is saved with an empty dish list and its code handed to the meal before the
        // meal's own save, so the link is part of what is saved.
        TDiFile* diary = DiFiles->CreateNewPMDiary();
        TDiKoFiles none(Sorvane->DBName(), QStringLiteral("D_Ko"), QStringLiteral("D_Ko"), diary);
        EXPECT_TRUE(diary->Save(none));
        meal->SetDiaryCD(diary->FileCode());
    }
    TRecipient list;
    for (const TRecipients& g : groups)
        list.Add(g);
    TGroupIBNutrition values;
    for (const IBNutritions& v : standard)
        values.Append(v);
    EXPECT_TRUE(meal->Save(list, values));
    EXPECT_TRUE(meal->SetFileName(name));
    return meal;
}

void MealTest::FillCalendarAndComposition(TProvideMealFile* meal)
{
    const int diary = meal->DiaryCD();
    for (int day = 1; day <= 2; ++day) {
        const QDate date(2024, 4, day);
        Exec(QStringLiteral("INSERT INTO D_Ko (Diary, Code, Day, Name, Mk_date, Type, Parent) "
                            "VALUES (?, ?, ?, ' ', '2024-04-01 12:00:00', 3, 0)"),
             {diary, 14 + day, date});
        // Both days use dish code 15; the ingredient line below carries the same number in Ry,
        // which ties it to this dish.
        Exec(QStringLiteral("INSERT INTO D_Ry (Diary, Ko, Code, sort_no, Meal, Name, Ninzu, Mk_Date, Rymemo) "
                            "VALUES (?, ?, 15, 1, 2, 'ごはん', 1, '2024-04-01 12:00:00', '')"),
             {diary, 14 + day});
        Exec(QStringLiteral("INSERT INTO D_Ry_s (Diary, Ko, Meal, Ry, sort_no, Z_code, PecNo, Syoumi, Junbi, Tanni) "
                            "SELECT ?, ?, 2, 15, 0, Code, PecNo, 150, 150, 1 FROM zmst WHERE PecNo = 82"),
             {diary, 14 + day});
        // The ProvideMeal column holds the calendar's code here, not the meal's. Day 1 gets 50 and
        // 51, day 2 gets 60 and 61, so a mixed-up day or type shows in the value.
        for (int type = 0; type <= 1; ++type)
            Exec(QStringLiteral("INSERT INTO ParsonCount (ProvideMeal, Date, Meal, type, Count) VALUES (?, ?, 2, ?, ?)"),
                 {diary, date, type, 40 + 10 * day + type});
    }
    Exec(QStringLiteral("INSERT INTO Kousei (Code, syou_cd, Kousei) VALUES (?, 1, 250), (?, 2, 80.5)"),
         {meal->FileCode(), meal->FileCode()});
    Exec(QStringLiteral("INSERT INTO BaseNutValue (Code, syou_cd, Ene, Pro, ViD) VALUES (?, 1, 356, 6.1, 0), (?, 2, 70, 2, 0.4)"),
         {meal->FileCode(), meal->FileCode()});
}

QStringList MealTest::Rows(const QString& sql, const QVariantList& params)
{
    db::DataSet set;
    const db::Status s = set.Open(Con(), sql, params);
    EXPECT_TRUE(s) << s.message.toStdString();
    QStringList rows;
    for (set.First(); !set.Eof(); set.Next()) {
        QStringList columns;
        // A NULL becomes an empty column just like an empty string, and a "|" inside a value is
        // not escaped.
        for (int c = 0; c < set.FieldCount(); ++c)
            columns << set.FieldAt(c).AsString();
        rows << columns.join(QLatin1Char('|'));
    }
    return rows;
}

QStringList MealTest::StoredRows(int meal, int diary)
{
    QStringList rows;
    // The leading literal names the table in each row, and the ORDER BY keeps the lists comparable
    // between runs. `key` is the meal's or the calendar's code, whichever the table is stored
    // under.
    const struct {
        const char* sql;
        int key;
    } tables[] = {
        {"SELECT 'Groups', Jun, age, sex, mens, preg, ActivityLevel, ParsonCount FROM Groups WHERE ProvideMeal = ? ORDER BY Jun", meal},
        {"SELECT 'GroupIB', Nutrition, EAR, RDA, AI, UL, DG, GoalUL FROM GroupIB WHERE ProvideMeal = ? ORDER BY Nutrition", meal},
        {"SELECT 'Kousei', syou_cd, Kousei FROM Kousei WHERE Code = ? ORDER BY syou_cd", meal},
        {"SELECT 'BaseNutValue', syou_cd, Ene, Pro, ViD FROM BaseNutValue WHERE Code = ? ORDER BY syou_cd", meal},
        {"SELECT 'ParsonCount', Date, Meal, type, Count FROM ParsonCount WHERE ProvideMeal = ? ORDER BY Date, type", diary},
        {"SELECT 'D_Ko', Day FROM D_Ko WHERE Diary = ? ORDER BY Day", diary},
        {"SELECT 'D_Ry_s', Ko, PecNo, Syoumi FROM D_Ry_s WHERE Diary = ? ORDER BY Ko", diary},
    };
    for (const auto& t : tables)
        rows << Rows(QLatin1String(t.sql), {t.key});
    return rows;
}
