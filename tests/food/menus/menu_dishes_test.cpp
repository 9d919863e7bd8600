// The dishes of a menu over its work rows: the meal folders, places within a meal, moving,
// renaming, saving, pasting and deleting dishes.

#include "food/menus/menu_messages.h"

#include "menu_fixture.h"

namespace {

// Each test gets the stored menu below and `dishes`, the collection read from its work rows. The
// checks compare the objects in memory with the rows of w_Ko_Lib_Ry and w_Ko_Lib_Ry_s, since an
// operation has to change both or neither. `menu` is a plain pointer that the fixture does not
// delete; `dishes` is owned here.
class KoDishesTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        // A fatal failure in the base SetUp returns from that function only, so it is asked for
        // here before anything is built on a half-made fixture.
        if (HasFatalFailure())
            return;
        // Unit 3 makes one potato 150 g, so the stew's line of 2 in unit 3 weighs 300 g.
        AddUnit(kPotato, 3, QStringLiteral("個"), 150);
        // Breakfast: rice (place 1), miso soup and natto sharing place 2; lunch: stew.
        menu = StoredMenu(QStringLiteral("春の献立"),
                          {{kBreakfast, 15, 1, QStringLiteral("ご飯"), 1, QStringLiteral("炊きたて"), {Line(kRice, 150, 150)}},
                           {kBreakfast, 16, 2, QStringLiteral("味噌汁"), 1, QString(), {Line(kOnion, 30, 31.91)}},
                           {kBreakfast, 17, 2, QStringLiteral("納豆"), 1, QString(), {}},
                           {kLunch, 18, 1, QStringLiteral("肉じゃが"), 2, QString(),
                            {Line(kPotato, 2, 2.22, 3), Line(kPork, 100, 100)}}});
        dishes = DishesOf(menu);
        ASSERT_NE(dishes, nullptr);
    }
    void TearDown() override
    {
        // The collection goes before the base fixture takes down what it stands on, the reverse of
        // the order in SetUp.
        dishes.reset();
        MenuTest::TearDown();
    }
    TKoRyouriFile* D(int code) { return Dish(*dishes, code); }
    // Looks up by position, not by code. This works because the root is at 0 and the meals 1 to 4
    // follow it at the positions equal to their codes, which the first test checks.
    TSVFile* Meal(int code) { return dishes->Items().File(code); }
    // Code and place of the dishes of a meal, in store order.
    QStringList Places(int meal)
    {
        QStringList places;
        // Position 0 is the root, so the walk starts behind it; the meals are passed over by their
        // file type.
        for (int i = 1; i < dishes->FileCnt(); ++i) {
            TKoRyouriFile* d = dishes->KoRyouri(i);
            if (d->FileType() == TSVFileType::ftCook && d->FolderCode() == meal)
                places << QStringLiteral("%1:%2").arg(d->FileCode()).arg(d->SortNo());
        }
        return places;
    }
    // The same "code:place" text as Places(), read from the work table. Sorting by code keeps the
    // rows in line after a swap, so a difference shows in the place numbers alone.
    QStringList WorkPlaces(int meal)
    {
        return Rows(QStringLiteral("SELECT Code || ':' || sort_no FROM w_Ko_Lib_Ry WHERE Ko = ? AND Meal = ? ORDER BY Code"),
                    {menu->FileCode(), meal});
    }

    TKoFile* menu = nullptr;
    std::unique_ptr<TKo_RyouriFiles> dishes;
};

} // namespace

TEST_F(KoDishesTest, TheDishesStandUnderTheirMealsWithTheirPlacesAndTotals)
{
    // The root, four meals and four dishes.
    EXPECT_EQ(dishes->FileCnt(), 1 + 4 + 4);
    EXPECT_EQ(dishes->Items().File(0)->FileName(), QStringLiteral("食事"));
    EXPECT_EQ(dishes->FolderIcon(), 0);
    EXPECT_EQ(dishes->FileIcon(), 4);
    for (int meal = 1; meal <= 4; ++meal) {
        EXPECT_EQ(Meal(meal)->FileType(), TSVFileType::ftMeal);
        EXPECT_EQ(Meal(meal)->FileCode(), meal);
        EXPECT_EQ(Meal(meal)->Folder(), dishes->Items().File(0));
    }
    EXPECT_EQ(Meal(kLunch)->FileName(), QStringLiteral("昼食"));
    TKoRyouriFile* stew = D(18);
    ASSERT_NE(stew, nullptr);
    EXPECT_EQ(stew->Folder(), Meal(kLunch));
    EXPECT_EQ(stew->SortNo(), 1);
    EXPECT_EQ(stew->RyNinzu(), 2);
    // 2 pieces of 150 g of potato and 100 g of pork for two servings.
    const double expected = (Value(QStringLiteral("SELECT Ene FROM zmst WHERE PecNo = ?"), {kPotato}).toDouble() * 3
                             + Value(QStringLiteral("SELECT Ene FROM zmst WHERE PecNo = ?"), {kPork}).toDouble())
        / 2;
    // Two pieces are 300 g of potato, three times the value per 100 g, and the pork counts once;
    // the sum is halved for the two servings. The tolerance allows for rounding when the program
    // adds in another order.
    EXPECT_NEAR(stew->Get(QStringLiteral("Ene")), expected, 1e-9);
    EXPECT_EQ(D(15)->Rymemo(), QStringLiteral("炊きたて"));
    // The natto has no lines, and its sum is 0 rather than an error.
    EXPECT_EQ(D(17)->Get(QStringLiteral("Ene")), 0);
    EXPECT_EQ(D(15)->Data_Tbl(), QStringLiteral("w_Ko_Lib_Ry_s"));
    EXPECT_EQ(D(15)->EditWindowCaption(), QStringLiteral("献立ライブラリ > 献立作成:春の献立 > 料理作成:ご飯"));

    // An empty menu has its meals only, and the dishes of other menus being edited stay out.
    TKoFile* empty = StoredMenu(QStringLiteral("空の献立"), {});
    std::unique_ptr<TKo_RyouriFiles> none = DishesOf(empty);
    ASSERT_NE(none, nullptr);
    // The root and four meals. The four dishes of the first menu have work rows too, so a query
    // without the menu's code would raise this count.
    EXPECT_EQ(none->FileCnt(), 5);
    // Places start at 1 in a meal without dishes.
    EXPECT_EQ(none->GetNewSortNo(none->Items().File(kBreakfast)), 1);
}

TEST_F(KoDishesTest, NewDishesTakeTheNextPlaceOfTheirMealCountingThoseNotSavedYet)
{
    // The next place is the highest one plus 1, not the number of dishes plus 1: breakfast has
    // three dishes at the places 1, 2 and 2, which gives 3 and not 4.
    EXPECT_EQ(dishes->GetNewSortNo(Meal(kBreakfast)), 3);
    auto* first = static_cast<TKoRyouriFile*>(dishes->CreateNewItem(Meal(kDinner)));
    auto* second = static_cast<TKoRyouriFile*>(dishes->CreateNewItem(Meal(kDinner)));
    EXPECT_EQ(first->SortNo(), 1);
    EXPECT_EQ(second->SortNo(), 2);
    // Neither dinner dish has a row yet, so the next place has to come from the objects in memory;
    // the work table alone would give 1 again.
    EXPECT_EQ(dishes->GetNewSortNo(Meal(kDinner)), 3);
    // A new dish is not found by SerchItem until it has been saved; the same call gives true after
    // the Save below.
    EXPECT_FALSE(dishes->SerchItem(first));
    EXPECT_EQ(first->EditWindowCaption(), QStringLiteral("献立ライブラリ > 献立作成:春の献立 > 新規料理"));

    // A dish without a row changes its place in memory only.
    ASSERT_TRUE(first->SetSortNo(7));
    EXPECT_EQ(first->SortNo(), 7);
    EXPECT_FALSE(menu->Edited());
    EXPECT_TRUE(WorkPlaces(kDinner).isEmpty());

    // Saved, it stands in the work rows at its place, with its lines, and the menu is changed.
    ASSERT_TRUE(first->Save({QStringLiteral("焼き魚"), 1, QStringLiteral("塩"), {Line(kPork, 80, 80), Line(kOnion, 10, 10.64)}}));
    EXPECT_TRUE(dishes->SerchItem(first));
    EXPECT_TRUE(menu->Edited());
    EXPECT_EQ(Rows(QStringLiteral("SELECT Meal, sort_no, Name, Ninzu, Rymemo FROM w_Ko_Lib_Ry WHERE Ko = ? AND Code = ?"),
                   {menu->FileCode(), first->FileCode()}),
              QStringList{QStringLiteral("4|7|焼き魚|1|塩")});
    // The lines repeat the meal of their dish, and their own numbers count from 0 in the order
    // given, while the places of dishes count from 1.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Meal, sort_no, PecNo FROM w_Ko_Lib_Ry_s WHERE Ko = ? AND Ry = ? ORDER BY sort_no"),
                   {menu->FileCode(), first->FileCode()}),
              (QStringList{QStringLiteral("4|0|%1").arg(kPork), QStringLiteral("4|1|%1").arg(kOnion)}));
    EXPECT_GT(first->Get(QStringLiteral("Ene")), 0);
}

TEST_F(KoDishesTest, UpAndDownSwapWithTheNearestPlaceAndSkipEqualOnes)
{
    // Rice 1, miso soup 2, natto 2.
    EXPECT_FALSE(dishes->SortNoUp(D(15)));
    // Nothing at breakfast has a place above 2. The natto shares the 2, and swapping equal places
    // would change nothing, so it does not count as a neighbour.
    EXPECT_FALSE(dishes->SortNoDown(D(16)));
    EXPECT_FALSE(dishes->SortNoDown(D(17)));
    EXPECT_FALSE(dishes->SortNoDown(D(18))); // alone in its meal
    EXPECT_FALSE(menu->Edited());
    EXPECT_EQ(WorkPlaces(kBreakfast), (QStringList{QStringLiteral("15:1"), QStringLiteral("16:2"), QStringLiteral("17:2")}));

    // The nearest smaller place is the rice's 1. Natto and rice exchange 1 and 2, and the soup
    // keeps its 2, so now it shares the place with the rice.
    ASSERT_TRUE(dishes->SortNoUp(D(17)));
    EXPECT_EQ(Places(kBreakfast), (QStringList{QStringLiteral("15:2"), QStringLiteral("16:2"), QStringLiteral("17:1")}));
    EXPECT_EQ(WorkPlaces(kBreakfast), (QStringList{QStringLiteral("15:2"), QStringLiteral("16:2"), QStringLiteral("17:1")}));
    EXPECT_TRUE(menu->Edited());

    // A swap that cannot write both places changes neither.
    Exec(QStringLiteral("CREATE TEMP TRIGGER no_16 BEFORE UPDATE ON w_Ko_Lib_Ry WHEN OLD.Code = 16 BEGIN SELECT RAISE(ABORT, 'no'); END"));
    // The trigger refuses the soup's row alone, so the natto's row can be written. That write has
    // to be rolled back, and the objects must keep their old places as well.
    EXPECT_FALSE(dishes->SortNoSwap(D(17), D(16)));
    EXPECT_EQ(Places(kBreakfast), (QStringList{QStringLiteral("15:2"), QStringLiteral("16:2"), QStringLiteral("17:1")}));
    EXPECT_EQ(WorkPlaces(kBreakfast), (QStringList{QStringLiteral("15:2"), QStringLiteral("16:2"), QStringLiteral("17:1")}));
    // The failed swap must not leave a transaction open, or later writes would join it.
    EXPECT_EQ(Con().TransactionDepth(), 0);
}

TEST_F(KoDishesTest, ADishMovesToAnotherMealWithItsLinesOrNotAtAll)
{
    TKoRyouriFile* soup = D(16);
    // Not into the root, nor into its own meal.
    EXPECT_FALSE(soup->SetFolder(dishes->Items().File(0)));
    EXPECT_FALSE(soup->SetFolder(Meal(kBreakfast)));

    // DISTINCT gives a single row when the lines of the dish agree on their meal, so one value is
    // enough to show that none stayed behind.
    const QString lineMeals = QStringLiteral("SELECT DISTINCT Meal FROM w_Ko_Lib_Ry_s WHERE Ko = ? AND Ry = ?");
    Exec(QStringLiteral("CREATE TEMP TRIGGER no_lines BEFORE UPDATE ON w_Ko_Lib_Ry_s BEGIN SELECT RAISE(ABORT, 'no'); END"));
    // The lines cannot be updated here while the dish's own row can. The move has to undo that row
    // too, otherwise the dish would stand at lunch with its lines at breakfast.
    EXPECT_FALSE(soup->SetFolder(Meal(kLunch)));
    EXPECT_EQ(soup->Folder(), Meal(kBreakfast));
    EXPECT_EQ(WorkPlaces(kBreakfast).size(), 3);
    EXPECT_EQ(Rows(lineMeals, {menu->FileCode(), 16}), QStringList{QStringLiteral("1")});
    EXPECT_FALSE(menu->Edited());
    Exec(QStringLiteral("DROP TRIGGER no_lines"));

    ASSERT_TRUE(soup->SetFolder(Meal(kLunch)));
    EXPECT_EQ(soup->Folder(), Meal(kLunch));
    EXPECT_EQ(soup->FolderCode(), kLunch);
    // The stew holds place 1 at lunch, so the soup goes behind it.
    EXPECT_EQ(soup->SortNo(), 2);
    EXPECT_EQ(WorkPlaces(kLunch), (QStringList{QStringLiteral("16:2"), QStringLiteral("18:1")}));
    EXPECT_EQ(Rows(lineMeals, {menu->FileCode(), 16}), QStringList{QStringLiteral("2")});
    EXPECT_TRUE(menu->Edited());
    // Its lines follow it into the editor of its new meal.
    QVector<RyDataRecord> lines;
    ASSERT_TRUE(soup->LoadLines(lines));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].Meal, kLunch);
    EXPECT_EQ(lines[0].Code, 16);

    // A dish without lines moves too.
    ASSERT_TRUE(D(17)->SetFolder(Meal(kDinner)));
    // The natto had place 2 at breakfast and gets 1 at the empty dinner: the place comes from the
    // meal it enters and is not carried along.
    EXPECT_EQ(WorkPlaces(kDinner), QStringList{QStringLiteral("17:1")});
}

TEST_F(KoDishesTest, ADishFromTheLibraryDroppedIntoAMealBecomesTheLastOfThatMeal)
{
    TRyouriFile* library = MakeDish(QStringLiteral("粉ふきいも"), {Line(kPotato, 2, 2.22, 3), Line(kOnion, 10, 10.64)}, 2,
                                    nullptr, QStringLiteral("塩少々"));
    const QString libraryLines = QStringLiteral("SELECT sort_no, Z_code, PecNo, Syoumi, Junbi, Tanni FROM Ry_Lib_s WHERE Ry = ? ORDER BY sort_no");
    // Read before the drop, to compare both the copy and the untouched original with it.
    const QStringList source = Rows(libraryLines, {library->FileCode()});

    std::unique_ptr<ClipRecord> rec = library->SendData();
    // Receive works on the clip record and gives the general file type back, hence the cast; a
    // failed drop is caught by the null check that follows.
    auto* dropped = static_cast<TKoRyouriFile*>(dishes->Receive(Meal(kLunch), rec.get()));
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(dropped->Folder(), Meal(kLunch));
    EXPECT_EQ(dropped->SortNo(), 2);
    EXPECT_EQ(dropped->FileName(), QStringLiteral("粉ふきいも"));
    EXPECT_EQ(dropped->RyNinzu(), 2);
    EXPECT_EQ(dropped->Rymemo(), QStringLiteral("塩少々"));
    EXPECT_NEAR(dropped->Get(QStringLiteral("Ene")), library->Get(QStringLiteral("Ene")), 1e-9);
    EXPECT_TRUE(menu->Edited());
    // The same columns as in the library query with the meal in front, so an expected row is "2|",
    // the code of lunch, and the library's row.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Meal, sort_no, Z_code, PecNo, Syoumi, Junbi, Tanni FROM w_Ko_Lib_Ry_s "
                                  "WHERE Ko = ? AND Ry = ? ORDER BY sort_no"),
                   {menu->FileCode(), dropped->FileCode()}),
              (QStringList{QStringLiteral("2|") + source[0], QStringLiteral("2|") + source[1]}));
    EXPECT_EQ(Rows(libraryLines, {library->FileCode()}), source);

    // And back: a dish of a menu pastes into the dish library.
    rec = D(18)->SendData();
    auto* copy = static_cast<TRyouriFile*>(Store().Receive(Root(), rec.get()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->FileName(), QStringLiteral("肉じゃが"));
    EXPECT_EQ(copy->RyNinzu(), 2);
    // The potato and the pork of the stew.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Ry_Lib_s WHERE Ry = ?"), {copy->FileCode()}), 2);
}

TEST_F(KoDishesTest, RenamingAndDeletingChangeTheWorkRowsOnly)
{
    // The saved rows as they are before the changes; they have to be the same at the end, because
    // the menu itself is not saved here.
    const QStringList stored = MenuDishRows(QStringLiteral("Ko_Lib_Ry"), menu->FileCode());
    ASSERT_TRUE(D(15)->SetFileName(QStringLiteral("白ご飯")));
    EXPECT_EQ(D(15)->FileName(), QStringLiteral("白ご飯"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT Name FROM w_Ko_Lib_Ry WHERE Ko = ? AND Code = 15"), {menu->FileCode()}),
              QStringList{QStringLiteral("白ご飯")});
    EXPECT_TRUE(menu->Edited());

    TKoRyouriFile* stew = D(18);
    ASSERT_TRUE(dishes->Delete(stew));
    // From here the dish is looked up by its code and the old pointer is left alone, since the
    // collection has dropped the dish.
    EXPECT_EQ(dishes->GetItem(18), nullptr);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM w_Ko_Lib_Ry WHERE Ko = ? AND Code = 18"), {menu->FileCode()}), 0);
    // The lines must go with their dish, or they would remain as rows without an owner.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM w_Ko_Lib_Ry_s WHERE Ko = ? AND Ry = 18"), {menu->FileCode()}), 0);
    EXPECT_EQ(MenuDishRows(QStringLiteral("Ko_Lib_Ry"), menu->FileCode()), stored);
}
