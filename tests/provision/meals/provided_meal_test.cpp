/*
 * Checks a provided-meal document against its database rows through save, load, delete, rename,
 * paste and a fresh read of the store. Documents usually come from StoredMeal, with
 * FillCalendarAndComposition adding the calendar's data; a test then acts on the document or on
 * PMFiles and compares rows as text, the columns joined by bars. Failures are forced by renaming a
 * table, which gets its name back before rows are compared. PMStore.Create reads the documents
 * again from the database, and document pointers taken earlier must not be used after it.
 */
#include "provision/meals/provided_meal.h"

#include "core/document_messages.h"
#include "core/messages.h"
#include "core/nutrient_properties.h"
#include "provision/meals/provided_meal_editor_factory.h"

#include "meal_fixture.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QWidget>

namespace {

// Counts the documents held in memory, so a test can show that a failed paste left no object
// behind. Index 0 is left out and empty slots are skipped: slots 1 to 4 with one of them null give
// 3.
int CountOf(TSVFiles& store)
{
    int n = 0;
    for (int i = 1; i < store.Items().Count(); ++i)
        n += store.Items().File(i) != nullptr;
    return n;
}

} // namespace

using ProvidedMeal = MealTest;

// Save runs twice on the same document, and a store made anew reads the result. A save that added
// rows instead of replacing them would give six groups rather than three.
TEST_F(ProvidedMeal, SaveAndLoadKeepTheGroupsAndOneStandardEntryPerNutrient)
{
    TProvideMealFile* meal = StoredMeal(QStringLiteral("本館"));
    FillCalendarAndComposition(meal);
    // StoredRows begins each row with its table's name, so this pattern picks the rows of the
    // tables that Save has to leave alone.
    const QRegularExpression composed(QStringLiteral("^(Kousei|BaseNutValue|ParsonCount)"));
    const QStringList composition = StoredRows(meal->FileCode(), meal->DiaryCD()).filter(composed);

    // Groups whose positions in memory are not 0, 1, 2; a standard of two nutrients only.
    TRecipient groups;
    for (const TRecipients& g : {Group(20, 30, 1, 0, true), Group(5, 30, 1, 4, true, 3), Group(12, 0.06, 0, 0, false, 2)}) {
        TRecipients stored = g;
        // The same number for all three: the positions 0, 1 and 2 expected after loading can then
        // come from the order in the list alone.
        stored.jun = 7;
        groups.Add(stored);
    }
    TGroupIBNutrition standard;
    // The first three numbers are EAR, RDA and AI, the last is UL: ViD has an AI of 8.5 and a UL
    // of 100, Pro an EAR of 39 and an RDA of 49.5.
    standard.Append({QStringLiteral("ViD"), 0, 0, 8.5, 0, 0, 100});
    standard.Append({QStringLiteral("Pro"), 39, 49.5, 0, 0, 0, 0});
    for (int round = 0; round < 2; ++round)
        ASSERT_TRUE(meal->Save(groups, standard));

    EXPECT_EQ(Rows(QStringLiteral("SELECT Name, Type, Parent, Diary, Parcent FROM ProvideMeal WHERE Code = ?"), {meal->FileCode()}),
              QStringList{QStringLiteral("本館|10|0|%1|0").arg(meal->DiaryCD())});
    EXPECT_LE(meal->FileDate().secsTo(QDateTime::currentDateTime()), 5);
    // The counts, the composition plan and base are the editor's to save.
    EXPECT_EQ(StoredRows(meal->FileCode(), meal->DiaryCD()).filter(composed), composition);

    // The store made anew frees the document.
    const int mealCode = meal->FileCode();
    PMStore.Create(Sorvane->DBName());
    auto* loaded = static_cast<TProvideMealFile*>(PMFiles->GetItem(mealCode));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->DiaryCD(), DiFiles->Items().File(1)->FileCode());
    TRecipient readGroups;
    TGroupIBNutrition readStandard;
    ASSERT_TRUE(loaded->Load(readGroups, readStandard));
    ASSERT_EQ(readGroups.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        const TRecipients& g = *readGroups.Get(i);
        const TRecipients& saved = *groups.Get(i);
        EXPECT_EQ(g.jun, i);
        EXPECT_EQ(g.Parsons, saved.Parsons);
        EXPECT_DOUBLE_EQ(g.Age, saved.Age);
        EXPECT_EQ(g.Sex, saved.Sex);
        EXPECT_EQ(g.mens, saved.mens);
        EXPECT_EQ(g.Preg, saved.Preg);
        EXPECT_EQ(g.ActivityLevel, saved.ActivityLevel);
    }
    // Two nutrients were saved, yet Load gives an entry for each defined nutrient, in the order of
    // the definitions, with zeros where nothing was stored.
    ASSERT_EQ(readStandard.Count(), IBNutritionPropertys->Count());
    for (int i = 0; i < readStandard.Count(); ++i) {
        const IBNutritions& v = *readStandard.Get(i);
        EXPECT_EQ(v.FieldName, IBNutritionPropertys->Get(i)->FieldName);
        // The sum catches a value that landed in a wrong field as well: for ViD, 8.5 + 100 = 108.5
        // leaves no room for a third.
        const double sum = v.EARValue + v.RDAValue + v.AIValue + v.DGValue + v.GULValue + v.ULValue;
        if (v.FieldName == QLatin1String("ViD")) {
            EXPECT_DOUBLE_EQ(v.AIValue, 8.5);
            EXPECT_DOUBLE_EQ(v.ULValue, 100);
            EXPECT_DOUBLE_EQ(sum, 108.5);
        } else if (v.FieldName == QLatin1String("Pro")) {
            EXPECT_DOUBLE_EQ(v.EARValue, 39);
            EXPECT_DOUBLE_EQ(v.RDAValue, 49.5);
        } else {
            EXPECT_EQ(sum, 0) << v.FieldName.toStdString();
        }
    }
}

TEST_F(ProvidedMeal, AFailingSaveLogsAndChangesNothing)
{
    TProvideMealFile* meal = StoredMeal(QStringLiteral("本館"), {Group(10, 30, 0)}, {{QStringLiteral("Pro"), 50}});
    const QStringList before = Rows(QStringLiteral("SELECT * FROM ProvideMeal")) + StoredRows(meal->FileCode(), 0);
    // Without this table a statement inside Save fails while ProvideMeal can still be written, so
    // the comparison below shows whether the writes already made were taken back.
    Exec(QStringLiteral("ALTER TABLE GroupIB RENAME TO GroupIB_gone"));

    TRecipient groups;
    groups.Add(Group(30, 50, 1));
    TGroupIBNutrition standard;
    EXPECT_FALSE(meal->Save(groups, standard));

    // The name goes back first, because the rows in before were read with the table in place.
    Exec(QStringLiteral("ALTER TABLE GroupIB_gone RENAME TO GroupIB"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM ProvideMeal")) + StoredRows(meal->FileCode(), 0), before);
    EXPECT_TRUE(LogLines().contains(QStringLiteral("TProvideMealFile.Save[本館]DeleteSection-ADOCommandExecute ERR!")));
}

TEST_F(ProvidedMeal, DeleteRemovesTheRowsOfAllSixTablesTheOrderGroupingAndTheCalendar)
{
    TProvideMealFile* kept = StoredMeal(QStringLiteral("別館"), {Group(10, 30, 0)}, {{QStringLiteral("Pro"), 50}});
    FillCalendarAndComposition(kept);
    TProvideMealFile* meal = StoredMeal(QStringLiteral("本館"), {Group(10, 30, 0)}, {{QStringLiteral("Pro"), 50}});
    FillCalendarAndComposition(meal);
    const int code = meal->FileCode();
    const int diary = meal->DiaryCD();
    // The column Diary of OrderGroup holds the code of the meal document here, not that of its
    // calendar. Both documents get a row under order 30, so the check can see that just the
    // deleted one's row goes.
    Exec(QStringLiteral("INSERT INTO OrderGroup (OrderFile, Diary) VALUES (30, ?), (30, ?)"), {code, kept->FileCode()});
    const QStringList keptRows = StoredRows(kept->FileCode(), kept->DiaryCD());

    ASSERT_TRUE(PMFiles->Delete(meal));

    EXPECT_EQ(StoredRows(code, diary), QStringList());
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM ProvideMeal WHERE Code = ?"), {code}), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Diary WHERE Code = ?"), {diary}), 0);
    EXPECT_EQ(Rows(QStringLiteral("SELECT OrderFile, Diary FROM OrderGroup")), QStringList{QStringLiteral("30|%1").arg(kept->FileCode())});
    EXPECT_EQ(DiFiles->GetItem(diary), nullptr);
    EXPECT_EQ(PMFiles->GetItem(code), nullptr);
    EXPECT_EQ(StoredRows(kept->FileCode(), kept->DiaryCD()), keptRows);
}

TEST_F(ProvidedMeal, AFolderDeleteRemovesOnlyItsRowAndAnOpenDocumentIsNotDeleted)
{
    TSVFile* folder = PMFiles->CreateNewFolder(Root());
    ASSERT_NE(folder, nullptr);
    const int code = folder->FileCode(); // the delete frees the folder
    // Rows that happen to carry the folder's code belong to no document of it.
    Exec(QStringLiteral("INSERT INTO Groups (ProvideMeal, Jun, age, sex) VALUES (?, 0, 30, 0)"), {code});
    Exec(QStringLiteral("INSERT INTO Kousei (Code, syou_cd, Kousei) VALUES (?, 1, 100)"), {code});
    ASSERT_TRUE(PMFiles->Delete(folder));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Groups WHERE ProvideMeal = ?"), {code}), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Kousei WHERE Code = ?"), {code}), 1);

    TProvideMealFile* meal = StoredMeal(QStringLiteral("本館"), {Group(10, 30, 0)});
    QWidget editor;
    // The factory hands out a widget of this test, which is enough for Open to put the document in
    // editing. It is cleared right after Open, since the lambda refers to a local variable and
    // must not be called once the test is over.
    SetProvideMealEditorFactory([&](QWidget*, TProvideMealFile*) { return &editor; });
    meal->Open(nullptr);
    SetProvideMealEditorFactory({});
    EXPECT_TRUE(meal->Editing());
    EXPECT_FALSE(PMFiles->Delete(meal));
    EXPECT_EQ(Boxes, QStringList{msg::Quoted(QStringLiteral("本館")) + msg::NowEditingCannotDelete});
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Groups WHERE ProvideMeal = ?"), {meal->FileCode()}), 1);
    EXPECT_NE(DiFiles->GetItem(meal->DiaryCD()), nullptr);
    // Closed while the widget still exists; it is destroyed when the test returns.
    meal->Close();
}

TEST_F(ProvidedMeal, RenamingRenamesTheCalendarInTheSameTransaction)
{
    TProvideMealFile* meal = StoredMeal(QStringLiteral("本館"));
    // Both kinds of quotes would break a statement that had the name put into its text instead of
    // bound to it.
    const QString quoted = QStringLiteral("\"春\"の'特別'食");
    ASSERT_TRUE(meal->SetFileName(quoted));
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM ProvideMeal WHERE Code = ?"), {meal->FileCode()}).toString(), quoted);
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM Diary WHERE Code = ?"), {meal->DiaryCD()}).toString(), quoted);
    EXPECT_EQ(meal->Diary()->FileName(), quoted);
    EXPECT_EQ(meal->EditWindowCaption(), QStringLiteral("給食データ > ") + quoted);

    // A calendar that cannot be written keeps both names.
    Exec(QStringLiteral("ALTER TABLE Diary RENAME TO Diary_gone"));
    // The calendar's update fails for want of its table. The document's row and both names in
    // memory must then read as before, so neither name may stay changed unless both writes
    // succeed.
    EXPECT_FALSE(meal->SetFileName(QStringLiteral("別館")));
    Exec(QStringLiteral("ALTER TABLE Diary_gone RENAME TO Diary"));
    EXPECT_EQ(meal->FileName(), quoted);
    EXPECT_EQ(meal->Diary()->FileName(), quoted);
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM ProvideMeal WHERE Code = ?"), {meal->FileCode()}).toString(), quoted);

    // Without a calendar only the document is renamed.
    TProvideMealFile* alone = StoredMeal(QStringLiteral("分館"), {}, {}, false);
    ASSERT_TRUE(alone->SetFileName(QStringLiteral("新館")));
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM ProvideMeal WHERE Code = ?"), {alone->FileCode()}).toString(),
              QStringLiteral("新館"));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Diary WHERE Name = '新館'")), 0);
    auto* unnamed = static_cast<TProvideMealFile*>(PMFiles->CreateNewItem(Root()));
    EXPECT_EQ(unnamed->EditWindowCaption(), QStringLiteral("給食データ > 新規対象"));
}

TEST_F(ProvidedMeal, APasteCopiesTheCalendarCountsAndCompositionUnderNewCodes)
{
    const QString name = QStringLiteral("\"春\"の'特別'食");
    TProvideMealFile* meal = StoredMeal(name, {Group(20, 30, 1), Group(5, 30, 1, 2)}, {{QStringLiteral("ViD"), 0, 0, 8.5, 0, 0, 100}});
    FillCalendarAndComposition(meal);
    const QStringList source = StoredRows(meal->FileCode(), meal->DiaryCD());
    TSVFile* folder = PMFiles->CreateNewFolder(Root());
    // A second of slack: a date kept in whole seconds could otherwise lie before a start taken
    // with milliseconds.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);

    SVClipBord->AddItem(meal->SendData());
    const QList<TSVFile*> made = SVClipBord->Paste(*PMFiles, folder);

    ASSERT_EQ(made.size(), 1);
    auto* copy = static_cast<TProvideMealFile*>(made.first());
    EXPECT_NE(copy->FileCode(), meal->FileCode());
    EXPECT_NE(copy->DiaryCD(), meal->DiaryCD());
    EXPECT_NE(copy->DiaryCD(), 0);
    EXPECT_EQ(copy->FileName(), name);
    EXPECT_EQ(copy->FolderCode(), folder->FileCode());
    EXPECT_GE(copy->FileDate(), before);
    // The codes differ, so the two lists can be equal only because StoredRows leaves the codes
    // out.
    EXPECT_EQ(StoredRows(copy->FileCode(), copy->DiaryCD()), source);
    // The new row has the folder as its parent and the copy's own date. Parcent is 100 here,
    // whereas the row saved in the first test has 0.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Name, Type, Parent, Diary, Parcent, Mk_date FROM ProvideMeal WHERE Code = ?"), {copy->FileCode()}),
              QStringList{QStringLiteral("%1|10|%2|%3|100|%4")
                              .arg(name)
                              .arg(folder->FileCode())
                              .arg(copy->DiaryCD())
                              .arg(copy->FileDate().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))});
    TDiFile* calendar = copy->Diary();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->FileType(), TSVFileType::ftPMCallender);
    EXPECT_EQ(calendar->FileName(), name);
    EXPECT_EQ(PMFiles->GetItem(copy->FileCode()), copy);
    EXPECT_TRUE(Boxes.isEmpty());
}

TEST_F(ProvidedMeal, PastesThatCannotBeMadeLeaveNothingBehind)
{
    TProvideMealFile* meal = StoredMeal(QStringLiteral("本館"), {Group(10, 30, 0)});
    FillCalendarAndComposition(meal);
    const QStringList meals = Rows(QStringLiteral("SELECT Code FROM ProvideMeal"));
    const QStringList diaries = Rows(QStringLiteral("SELECT Code FROM Diary"));
    // Leftovers are looked for twice, among the codes in the database and among the objects in
    // memory, since either could keep a half-made copy.
    const int storedMeals = CountOf(*PMFiles);
    const int storedDiaries = CountOf(*DiFiles);

    // Clip records of other kinds.
    TDiFile* diary = meal->Diary();
    // The record from SendData is a temporary that lives until the end of the full expression,
    // long enough for Receive.
    EXPECT_EQ(PMFiles->Receive(Root(), diary->SendData().get()), nullptr);
    ClipRecord dish;
    dish.FileType = TSVFileType::ftCook;
    EXPECT_EQ(PMFiles->Receive(Root(), &dish), nullptr);

    // Rows that cannot be written: the calendar copy goes too.
    Exec(QStringLiteral("ALTER TABLE Kousei RENAME TO Kousei_gone"));
    EXPECT_EQ(PMFiles->Receive(Root(), meal->SendData().get()), nullptr);
    Exec(QStringLiteral("ALTER TABLE Kousei_gone RENAME TO Kousei"));

    // A copy whose source row is gone (its store was read again after the row was deleted) is
    // refused by the clipboard.
    SVClipBord->AddItem(meal->SendData());
    // The row is deleted past the store, so the calendar keeps its own row, and the clipboard's
    // record outlives its source.
    Exec(QStringLiteral("DELETE FROM ProvideMeal WHERE Code = ?"), {meal->FileCode()});
    PMStore.Create(Sorvane->DBName());
    Boxes.clear();
    EXPECT_TRUE(SVClipBord->Paste(*PMFiles, Root()).isEmpty());
    EXPECT_EQ(Boxes, QStringList{msg::PasteSourceGone});

    // The one row fewer is the delete made by hand above. That delete did not touch Diary, so its
    // codes must be the same as at the start; a leftover calendar copy would add one.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Code FROM ProvideMeal")).size(), meals.size() - 1);
    EXPECT_EQ(Rows(QStringLiteral("SELECT Code FROM Diary")), diaries);
    EXPECT_EQ(CountOf(*PMFiles), storedMeals - 1);
    EXPECT_EQ(CountOf(*DiFiles), storedDiaries);
}

TEST_F(ProvidedMeal, ACopyWithoutCalendarPastesWithoutOneAndWithoutCounts)
{
    TProvideMealFile* meal = StoredMeal(QStringLiteral("分館"), {Group(10, 30, 0)}, {}, false);
    // The count sits under code 0, the value of DiaryCD without a calendar. A paste that copied
    // counts by that code would pick it up and leave two rows instead of one.
    Exec(QStringLiteral("INSERT INTO ParsonCount (ProvideMeal, Date, Meal, type, Count) VALUES (0, '2024-04-01', 1, 0, 9)"));
    const int diaries = CountOf(*DiFiles);

    TSVFile* made = PMFiles->Receive(Root(), meal->SendData().get());

    ASSERT_NE(made, nullptr);
    EXPECT_EQ(static_cast<TProvideMealFile*>(made)->DiaryCD(), 0);
    EXPECT_EQ(CountOf(*DiFiles), diaries);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM ParsonCount")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Groups WHERE ProvideMeal = ?"), {made->FileCode()}), 1);
}

TEST_F(ProvidedMeal, TheStoreReadsTheCalendarCodeAndARowWithoutDate)
{
    // The row is written past the program, with a NULL date and the code of a calendar this test
    // did not make. The store has to keep 77 as it stands and give an invalid date.
    Exec(QStringLiteral("INSERT INTO ProvideMeal (Code, Parent, Type, Mk_date, Diary, Name) VALUES (40, 0, 10, NULL, 77, '古い給食')"));
    PMStore.Create(Sorvane->DBName());
    auto* meal = static_cast<TProvideMealFile*>(PMFiles->GetItem(40));
    ASSERT_NE(meal, nullptr);
    EXPECT_EQ(meal->DiaryCD(), 77);
    EXPECT_FALSE(meal->FileDate().isValid());

    auto* fresh = static_cast<TProvideMealFile*>(PMFiles->CreateNewItem(Root()));
    EXPECT_EQ(fresh->FileType(), TSVFileType::ftProvideMeal);
    EXPECT_EQ(fresh->DiaryCD(), 0);
    EXPECT_NE(fresh->FileCode(), 40);
    EXPECT_EQ(PMFiles->PendingItems().IndexOf(fresh), 0);
    // Until the editor is part of the program, opening says so and leaves the document closed.
    fresh->Open(nullptr);
    // No factory is set at this point, so Open has no editor to show and must not mark the
    // document as being edited.
    EXPECT_FALSE(fresh->Editing());
    EXPECT_EQ(Boxes, QStringList{QStringLiteral("「給食データ」はまだ利用できません。")});
}
