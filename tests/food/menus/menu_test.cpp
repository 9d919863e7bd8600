// The menu document and the menu store: loading, saving from the work rows, the work rows
// themselves, opening, pasting, deleting and filling the calculation table.

#include "core/messages.h"
#include "food/menus/menu_editor_factory.h"
#include "food/menus/menu_messages.h"

#include "menu_fixture.h"

#include <QWidget>

namespace {

// Menus stored by hand and short ways to read their rows. The tables starting with w_ hold the
// rows being edited and the others the saved menu, so a test can compare the two sides as lists of
// strings.
class KoFileTest : public MenuTest {
protected:
    // A stored menu with a breakfast of two dishes and a dinner of one.
    TKoFile* Spring()
    {
        // Three dishes and four lines in all, numbers that several tests count on. Meal 3 has no
        // dish, and neither has lunch, which leaves a meal free for a line without its dish.
        return StoredMenu(QStringLiteral("春の献立"),
                          {{kBreakfast, 15, 1, QStringLiteral("ご飯"), 1, QStringLiteral("炊きたて"), {Line(kRice, 150, 150)}},
                           {kBreakfast, 16, 2, QStringLiteral("肉じゃが"), 4, QString(),
                            {Line(kPotato, 200, 222.22), Line(kPork, 100, 100)}},
                           {kDinner, 17, 1, QStringLiteral("サラダ"), 2, QString(), {Line(kOnion, 50, 53.19)}}});
    }
    QStringList WorkDishes(int ko) { return MenuDishRows(QStringLiteral("w_Ko_Lib_Ry"), ko); }
    QStringList WorkLines(int ko) { return MenuLineRows(QStringLiteral("w_Ko_Lib_Ry_s"), ko); }
    QStringList StoredDishes(int ko) { return MenuDishRows(QStringLiteral("Ko_Lib_Ry"), ko); }
    QStringList StoredLines(int ko) { return MenuLineRows(QStringLiteral("Ko_Lib_Ry_s"), ko); }
};

// An editor window that counts itself.
class FakeMenuEditor : public QWidget {
public:
    // Counts the windows made, not those still open, so a second Open that shows the same window
    // leaves the number at 1.
    explicit FakeMenuEditor(int& made) { ++made; }
};

} // namespace

TEST_F(KoFileTest, TheStoreLoadsTheLibraryAndNewMenusReachTheirRowThroughBothNames)
{
    TSVFile* folder = Menus().CreateNewFolder(MenuRoot());
    ASSERT_NE(folder, nullptr);
    // Only the code is carried across the reload below; afterwards the folder is taken from the
    // store again.
    const int folderCode = folder->FileCode();
    StoredMenu(QStringLiteral("春の献立"), {}, folder);
    // As the next start loads it.
    ASSERT_TRUE(KoStore.Create(Sorvane->DBName()));
    // The root, the folder and the menu, at indexes 0, 1 and 2.
    ASSERT_EQ(Menus().FileCnt(), 3);
    EXPECT_EQ(MenuRoot()->FileName(), QStringLiteral("献立ライブラリ"));
    EXPECT_EQ(Menus().FolderIcon(), 1);
    EXPECT_EQ(Menus().FileIcon(), 5);
    EXPECT_EQ(Menus().OpenIcon(), 9);
    TKoFile* loaded = Menus().Ko(2);
    EXPECT_EQ(loaded->FileName(), QStringLiteral("春の献立"));
    EXPECT_EQ(loaded->FileType(), TSVFileType::ftMenu);
    EXPECT_EQ(loaded->Folder(), Menus().Ko(1));
    EXPECT_EQ(loaded->readTbl(), QStringLiteral("Ko_LibTree"));
    EXPECT_EQ(loaded->writeTbl(), QStringLiteral("Ko_Lib"));
    EXPECT_EQ(loaded->Data_Tbl(), QStringLiteral("Ko_Lib_Ry"));
    EXPECT_EQ(loaded->Data_Tbl_s(), QStringLiteral("Ko_Lib_Ry_s"));
    EXPECT_EQ(loaded->WorkTbl(), QStringLiteral("w_Ko_Lib_Ry"));
    EXPECT_EQ(loaded->WorkTbl_s(), QStringLiteral("w_Ko_Lib_Ry_s"));
    EXPECT_EQ(loaded->EditWindowCaption(), QStringLiteral("献立ライブラリ > 献立作成:春の献立"));
    EXPECT_EQ(loaded->SaveKind(), TKoFile::TSaveKind::Named);

    // A new menu takes the names crosswise; renaming, saving and moving all reach its one row.
    auto* made = static_cast<TKoFile*>(Menus().CreateNewItem(Menus().Ko(1)));
    EXPECT_EQ(made->readTbl(), QStringLiteral("Ko_Lib"));
    EXPECT_EQ(made->writeTbl(), QStringLiteral("Ko_LibTree"));
    EXPECT_EQ(made->EditWindowCaption(), QStringLiteral("献立ライブラリ > 献立作成:新規献立"));
    ASSERT_TRUE(made->SetFileName(QStringLiteral("夏の献立")));
    ASSERT_TRUE(made->Save());
    // Moving to the root makes the row's parent 0, as the last check expects, while the loaded
    // menu keeps its folder's code.
    ASSERT_TRUE(made->SetFolder(MenuRoot()));
    ASSERT_TRUE(loaded->Save());
    // Read from Ko_Lib alone: the new menu writes through Ko_LibTree, and still its single row
    // shows up here with the new name and parent. Type 3 leaves the folder's row out.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Code, Name, Type, Parent FROM Ko_Lib WHERE Type = 3 ORDER BY Code")),
              (QStringList{QStringLiteral("%1|春の献立|3|%2").arg(loaded->FileCode()).arg(folderCode),
                           QStringLiteral("%1|夏の献立|3|0").arg(made->FileCode())}));
}

// Edits the work rows directly, as an editor would, and saves. The stored side must then equal the
// work side, except for lines whose dish is not among the work dishes.
TEST_F(KoFileTest, SavingReplacesTheStoredMenuWithItsWorkRows)
{
    TKoFile* menu = Spring();
    const int ko = menu->FileCode();
    // Copies the stored rows into the work tables. Saving takes its dishes and lines from there,
    // so without this step the menu would be stored empty.
    ASSERT_TRUE(menu->ReloadWorks());
    EXPECT_EQ(WorkDishes(ko), StoredDishes(ko));
    EXPECT_EQ(WorkLines(ko), StoredLines(ko));

    // The work rows change: one dish goes, one amount changes, a line without its dish appears.
    Exec(QStringLiteral("DELETE FROM w_Ko_Lib_Ry WHERE Ko = ? AND Code = 17"), {ko});
    Exec(QStringLiteral("UPDATE w_Ko_Lib_Ry_s SET Syoumi = 180 WHERE Ko = ? AND Ry = 15"), {ko});
    // Code 15 exists at breakfast but not in meal 2, so this line is left out only if a line is
    // matched to its dish by meal and code together.
    Exec(QStringLiteral("INSERT INTO w_Ko_Lib_Ry_s (Ko, Meal, Ry, sort_no, Z_code, PecNo, Syoumi, Junbi, Tanni) "
                        "VALUES (?, 2, 15, 0, '06153', ?, 9, 9, 1)"),
         {ko, kOnion});
    menu->SetEdited(true);
    // 21 characters, one more than allowed, so that its first 20 make the longest name that is
    // accepted.
    const QString longName = QStringLiteral("春の献立（改）あいうえおかきくけこさしすせ");
    // A name longer than 20 characters is refused; one of 20 is kept.
    EXPECT_FALSE(menu->SetFileName(longName));
    ASSERT_TRUE(menu->SetFileName(longName.left(20)));
    ASSERT_TRUE(menu->Save());
    EXPECT_FALSE(menu->Edited());
    EXPECT_EQ(menu->FileName(), longName.left(20));
    EXPECT_EQ(Rows(QStringLiteral("SELECT Name, Type FROM Ko_Lib WHERE Code = ?"), {ko}), QStringList{longName.left(20) + QStringLiteral("|3")});
    EXPECT_EQ(StoredDishes(ko), WorkDishes(ko));
    EXPECT_EQ(StoredDishes(ko).size(), 2);
    // The line of the removed dish and the line without a dish (meal 2) are not stored.
    EXPECT_EQ(StoredLines(ko), (QStringList{QStringLiteral("%1|1|15|0|01088|%2|180|150|1").arg(ko).arg(kRice),
                                            QStringLiteral("%1|1|16|0|02017|%2|200|222.22|1").arg(ko).arg(kPotato),
                                            QStringLiteral("%1|1|16|1|11130|%2|100|100|1").arg(ko).arg(kPork)}));

    // A menu whose work rows were all removed keeps only its row.
    Exec(QStringLiteral("DELETE FROM w_Ko_Lib_Ry WHERE Ko = ?"), {ko});
    Exec(QStringLiteral("DELETE FROM w_Ko_Lib_Ry_s WHERE Ko = ?"), {ko});
    ASSERT_TRUE(menu->Save());
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Ko_Lib WHERE Code = ?"), {ko}), 1);
    EXPECT_TRUE(StoredDishes(ko).isEmpty());
    EXPECT_TRUE(StoredLines(ko).isEmpty());
}

// The save is made to fail at its first line, when other parts of the menu may already have been
// written. Stored rows, work rows, file date and the edited mark must all be as they were, so that
// the user can simply save again.
TEST_F(KoFileTest, AFailedSaveChangesNeitherTheStoredMenuNorItsWorkRowsNorTheDocument)
{
    TKoFile* menu = Spring();
    const int ko = menu->FileCode();
    ASSERT_TRUE(menu->ReloadWorks());
    // Makes the work rows differ from the stored ones; otherwise a half-done save could leave
    // equal rows and go unnoticed.
    Exec(QStringLiteral("UPDATE w_Ko_Lib_Ry_s SET Syoumi = 180 WHERE Ko = ?"), {ko});
    menu->SetEdited(true);
    const QDateTime date = menu->FileDate();
    const QStringList stored = StoredDishes(ko) + StoredLines(ko);
    const QStringList work = WorkDishes(ko) + WorkLines(ko);
    // Created after the menu is stored, because storing it inserts lines into this same table.
    Exec(QStringLiteral("CREATE TEMP TRIGGER full_lines BEFORE INSERT ON Ko_Lib_Ry_s BEGIN SELECT RAISE(ABORT, 'full'); END"));

    EXPECT_FALSE(menu->Save());
    EXPECT_EQ(StoredDishes(ko) + StoredLines(ko), stored);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Ko_Lib WHERE Code = ?"), {ko}), 1);
    EXPECT_EQ(WorkDishes(ko) + WorkLines(ko), work);
    EXPECT_EQ(menu->FileDate(), date);
    EXPECT_TRUE(menu->Edited());
    // A transaction left open by the failed save would take in whatever is written next.
    EXPECT_EQ(Con().TransactionDepth(), 0);
    EXPECT_TRUE(LogLines().contains(
        QStringLiteral("TKoFile.Save-TKoFile[春の献立]-data&data_s-SaveQueryExeCute-ADOCommandExecute ERR!")));
}

// Opens one menu under changing conditions: without an editor, with a copy that fails, with
// success, and once more while it is open. A second menu with work rows of its own shows that
// replacing one menu's rows leaves the other's alone.
TEST_F(KoFileTest, WorkRowsAreReplacedWholeOrNotAtAllAndOpeningNeedsThem)
{
    TKoFile* menu = Spring();
    TKoFile* other = StoredMenu(QStringLiteral("夏の献立"), {{kLunch, 15, 1, QStringLiteral("そば"), 1, QString(), {Line(kOnion, 10, 10)}}});
    const int ko = menu->FileCode();
    ASSERT_TRUE(other->ReloadWorks());
    const QStringList otherWork = WorkDishes(other->FileCode()) + WorkLines(other->FileCode());
    // Leftovers of an earlier edit of the menu are replaced.
    Exec(QStringLiteral("INSERT INTO w_Ko_Lib_Ry (Ko, Code, Meal, sort_no, Name, Ninzu) VALUES (?, 99, 1, 9, '古い料理', 1)"), {ko});

    // Opening says so while there is no menu editor, and leaves the work rows alone.
    menu->Open(nullptr);
    EXPECT_EQ(Boxes, QStringList{msg::NotAvailableYet.arg(QStringLiteral("献立作成"))});
    EXPECT_FALSE(menu->Editing());
    // The one row is the leftover put in above. Had the stored menu been copied, there would be
    // two breakfast dishes and a dinner dish instead.
    EXPECT_EQ(WorkDishes(ko).size(), 1);

    int made = 0;
    // The function refers to local variables of this test, so it must be taken out again before
    // the test ends.
    SetKoEditorFactory([&](QWidget*, TKoFile* file) {
        EXPECT_EQ(file, menu);
        return new FakeMenuEditor(made);
    });
    // A line copy that fails copies no dish either, and no editor opens.
    Exec(QStringLiteral("CREATE TEMP TRIGGER no_lines BEFORE INSERT ON w_Ko_Lib_Ry_s BEGIN SELECT RAISE(ABORT, 'full'); END"));
    Boxes.clear();
    menu->Open(nullptr);
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(menu->Editing());
    EXPECT_EQ(Boxes, QStringList{msg::MenuDishesUnreadable.arg(QStringLiteral("春の献立"))});
    // The leftover is still there, so the removal of the old work rows was undone together with
    // the copy.
    EXPECT_EQ(WorkDishes(ko).size(), 1);
    // The dishes cannot be had while their work rows cannot be loaded; callers get null rather
    // than an empty list.
    EXPECT_EQ(menu->GetRyourifiles(), nullptr);
    EXPECT_TRUE(LogLines().contains(QStringLiteral("TKoFile.LoadForWorks-SQL [Insert WTbl_s] ERR!")));
    // With the trigger gone the same call succeeds, so the failed attempt has left nothing behind
    // that blocks opening.
    Exec(QStringLiteral("DROP TRIGGER no_lines"));

    menu->Open(nullptr);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(menu->Editing());
    EXPECT_EQ(WorkDishes(ko), StoredDishes(ko));
    EXPECT_EQ(WorkLines(ko), StoredLines(ko));
    // An open menu keeps its work rows: opening again shows the same editor.
    Exec(QStringLiteral("UPDATE w_Ko_Lib_Ry_s SET Syoumi = 1 WHERE Ko = ?"), {ko});
    menu->Open(nullptr);
    EXPECT_EQ(made, 1);
    // All four lines still have the amount 1. Loading the work rows again would have brought back
    // the stored amounts and lost the user's changes.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM w_Ko_Lib_Ry_s WHERE Ko = ? AND Syoumi = 1"), {ko}), 4);
    EXPECT_EQ(WorkDishes(other->FileCode()) + WorkLines(other->FileCode()), otherWork);
    SetKoEditorFactory({});
    delete menu->Form();
}

// Sends a menu as a clipboard record and receives it into another folder. The copy must be a
// document of the store with a new code, and its rows must equal the source's in everything but
// that code.
TEST_F(KoFileTest, PastingCopiesTheDishesAndLinesUnderANewCode)
{
    TKoFile* source = Spring();
    TSVFile* folder = Menus().CreateNewFolder(MenuRoot());
    std::unique_ptr<ClipRecord> rec = source->SendData();
    // Receive gets a plain pointer; the record still belongs to the test and lives until its end.
    auto* copy = static_cast<TKoFile*>(Menus().Receive(folder, rec.get()));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->FileCode(), source->FileCode());
    EXPECT_EQ(copy->FileName(), QStringLiteral("春の献立"));
    EXPECT_EQ(copy->Folder(), folder);
    EXPECT_EQ(copy->FileType(), TSVFileType::ftMenu);
    EXPECT_TRUE(copy->FileDate().isValid());
    EXPECT_TRUE(Menus().SerchItem(copy));
    // Everything but the menu's code is kept: dish codes, meals, places, names, servings, dates,
    // memos, and the lines.
    const auto withoutKo = [](QStringList rows) {
        for (QString& row : rows)
            row = row.section(QLatin1Char('|'), 1);
        return rows;
    };
    EXPECT_EQ(withoutKo(StoredDishes(copy->FileCode())), withoutKo(StoredDishes(source->FileCode())));
    EXPECT_EQ(withoutKo(StoredLines(copy->FileCode())), withoutKo(StoredLines(source->FileCode())));
    // Two empty lists would be equal too, so the number of dishes is checked as well.
    EXPECT_EQ(StoredDishes(copy->FileCode()).size(), 3);
}

TEST_F(KoFileTest, DeletingAFolderTakesItsRowAndDeletingAMenuItsDishesAndLines)
{
    TSVFile* folder = Menus().CreateNewFolder(MenuRoot());
    // The codes are noted before deleting, as the documents must not be asked for them afterwards.
    const int folderCode = folder->FileCode();
    TKoFile* menu = Spring();
    const int ko = menu->FileCode();
    ASSERT_TRUE(menu->ReloadWorks());
    // Rows that happen to carry the folder's code are no dishes of the folder.
    Exec(QStringLiteral("INSERT INTO Ko_Lib_Ry (Ko, Code, Meal, sort_no, Name) VALUES (?, 15, 1, 1, '別物')"), {folderCode});
    ASSERT_TRUE(Menus().Delete(folder));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Ko_Lib WHERE Code = ?"), {folderCode}), 0);
    EXPECT_EQ(StoredDishes(folderCode).size(), 1);

    ASSERT_TRUE(Menus().Delete(menu));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Ko_Lib WHERE Code = ?"), {ko}), 0);
    EXPECT_TRUE(StoredDishes(ko).isEmpty());
    EXPECT_TRUE(StoredLines(ko).isEmpty());
    // The work rows are not the menu library's.
    EXPECT_EQ(WorkDishes(ko).size(), 3);
}

// The amount is Syoumi times the grams of its unit, divided by the servings. 150 g for two give
// 75; 3 pieces of 20 g for two give 60 / 2 = 30; with 0 servings the divisor is 1 and 150 stays. A
// line whose meal or unit is unknown is left out and logged, and the call still succeeds.
TEST_F(KoFileTest, TheCalculationTableHoldsTheNetGramsPerServingOfTheWorkRows)
{
    AddUnit(kPotato, 3, QStringLiteral("個"), 20);
    struct Case {
        const char* what;
        int meal;
        int ninzu;
        RyDataRecord line;
        QString expected; // Meal|MealName|Syoumi, or empty for no row
    };
    const Case cases[] = {
        {"two servings of 150 g", kBreakfast, 2, Line(kRice, 150, 150), QStringLiteral("1|朝食|75")},
        {"two servings of 3 pieces of 20 g", kLunch, 2, Line(kPotato, 3, 3.33, 3), QStringLiteral("2|昼食|30")},
        {"no servings counts as one", kDinner, 0, Line(kRice, 150, 150), QStringLiteral("4|夕食|150")},
        {"a meal that is not there", 9, 1, Line(kRice, 150, 150), QString()},
        {"a unit that is not there", kBreakfast, 1, Line(kPotato, 1, 1, 7), QString()},
    };
    // Each case gets a dish code of its own, so a row left over from the case before would show in
    // the RCode column.
    int code = 15;
    for (const Case& c : cases) {
        TKoFile* menu = StoredMenu(QStringLiteral("献立"), {{c.meal, code, 1, QStringLiteral("料理"), c.ninzu, QString(), {c.line}}});
        ASSERT_TRUE(menu->ReloadWorks());
        EXPECT_TRUE(menu->InsertCalcTable()) << c.what;
        // Read without a condition on the menu: each call replaces what the table held, so only
        // the rows of the current menu may be there.
        EXPECT_EQ(Rows(QStringLiteral("SELECT Meal, MealName, Syoumi FROM w_CalcData")),
                  c.expected.isEmpty() ? QStringList() : QStringList{c.expected})
            << c.what;
        if (!c.expected.isEmpty()) {
            // The day columns hold 0 and a blank, the menu's name is a blank as well, and Junbi
            // stays NULL; menu, dish and ingredient are told apart by their codes.
            EXPECT_EQ(Rows(QStringLiteral("SELECT DCode, DName, KCode, KName, RSort_no, RCode, RName, ZSort_no, Z_Code, PecNo, "
                                          "Junbi IS NULL, KDay IS NOT NULL FROM w_CalcData")),
                      QStringList{QStringLiteral("0| |%1| |1|%2|料理|0|%3|%4|1|1")
                                      .arg(menu->FileCode())
                                      .arg(code)
                                      .arg(c.line.ZaiCode)
                                      .arg(c.line.PecNo)})
                << c.what;
        }
        ++code;
    }
    // One entry for the unknown meal and one for the unknown unit, each counting a single skipped
    // line.
    EXPECT_EQ(LogLines().filter(QStringLiteral("TKoFile.InsertCalcTable-[献立]NoMealOrUnit Skip=1 ERR!")).size(), 2);

    // A table that cannot be written says so, and keeps what it held.
    const QStringList before = Rows(QStringLiteral("SELECT * FROM w_CalcData"));
    Exec(QStringLiteral("CREATE TEMP TRIGGER no_calc BEFORE INSERT ON w_CalcData BEGIN SELECT RAISE(ABORT, 'full'); END"));
    TKoFile* menu = StoredMenu(QStringLiteral("献立"), {{kBreakfast, 15, 1, QStringLiteral("料理"), 1, QString(), {Line(kRice, 1, 1)}}});
    ASSERT_TRUE(menu->ReloadWorks());
    // A failed write returns false, unlike skipped lines, with which the call above returned true.
    EXPECT_FALSE(menu->InsertCalcTable());
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM w_CalcData")), before);
    EXPECT_TRUE(LogLines().contains(QStringLiteral("TKoFile.InsertCalcTable-SQL [Insert WTbl_s] ERR!")));
}

// PreSave sets the edited mark and a new file date on the document only; the menu's row in the
// table is the same before and after.
TEST_F(KoFileTest, AMenuSavedByItsOwnerIsMarkedWithoutWriting)
{
    TKoFile* menu = Spring();
    const QStringList stored = Rows(QStringLiteral("SELECT * FROM Ko_Lib WHERE Code = ?"), {menu->FileCode()});
    // One second early, so that a file date kept in whole seconds still passes the comparison.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    menu->PreSave();
    EXPECT_TRUE(menu->Edited());
    EXPECT_GE(menu->FileDate(), before);
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM Ko_Lib WHERE Code = ?"), {menu->FileCode()}), stored);
}
