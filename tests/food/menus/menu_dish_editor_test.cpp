// The dish editor on a dish of a menu: it shows the dish's work lines and saves into the menu's
// work rows, never into the dish library.

#include "controls/text_edit.h"
#include "food/dishes/dish_messages.h"

#include "dishes/dish_editor_fixture.h"
#include "menu_fixture.h"

#include <QPushButton>

namespace {

// A dish of a menu is opened in the ordinary dish editor, changed and saved, and the rows are then
// read from three places: the menu's work tables, its stored tables and the dish library. A save
// has to reach the work tables alone and mark the menu as edited. The fixture adds the menu store
// to the dish editor's set-up and keeps the editors and the dish list, because they must be
// destroyed in a fixed order: editors, dishes, menu store, then the base fixture.
class MenuDishEditorTest : public DishEditorTest {
protected:
    void SetUp() override
    {
        DishEditorTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only, so it has to be asked
        // for here before going on.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(KoStore.Create(Sorvane->DBName()));
    }
    void TearDown() override
    {
        // The editors go before the dishes they edit, the dishes before their menu.
        for (const QPointer<TEditRyouri>& editor : editors)
            delete editor.data();
        dishes.reset();
        KoStore.Free();
        DishEditorTest::TearDown();
    }
    TEditRyouri* Open(TKoRyouriFile* dish)
    {
        TEditRyouri* editor = OpenEditor(dish);
        // Remembered so that TearDown can delete it before the dishes.
        editors << editor;
        return editor;
    }
    QStringList Lines(const QString& table, int ko)
    {
        return Rows(QStringLiteral("SELECT Meal, Ry, sort_no, PecNo, Syoumi FROM %1 WHERE Ko = ? ORDER BY Ry, sort_no").arg(table), {ko});
    }

    std::unique_ptr<TKo_RyouriFiles> dishes;
    // A QPointer turns null when its editor is destroyed, so one that is already gone is not
    // deleted twice.
    QVector<QPointer<TEditRyouri>> editors;
};

} // namespace

TEST_F(MenuDishEditorTest, SavesIntoTheMenusWorkRowsAndLeavesTheDishLibraryAlone)
{
    MakeDish(QStringLiteral("ご飯"), {Line(kRice, 150, 150)}, 1);
    const QString libraryRows = QStringLiteral("SELECT (SELECT group_concat(Code || Name || Ninzu) FROM Ry_Lib), "
                                               "(SELECT group_concat(Ry || PecNo || Syoumi) FROM Ry_Lib_s)");
    // A snapshot of the library, compared again after both saves.
    const QStringList library = Rows(libraryRows);
    // Dish 15 is the first of the lunch, for two persons, with potato and pork as its lines.
    TKoFile* menu = StoreMenu(*KoFiles, QStringLiteral("春の献立"),
                              {{kLunch, 15, 1, QStringLiteral("肉じゃが"), 2, QStringLiteral("甘め"),
                                {Line(kPotato, 200, 222.22), Line(kPork, 100, 100)}}});
    const int ko = menu->FileCode();
    dishes = menu->GetRyourifiles();
    ASSERT_NE(dishes, nullptr);

    TEditRyouri* editor = Open(static_cast<TKoRyouriFile*>(dishes->GetItem(15)));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("献立ライブラリ > 献立作成:春の献立 > 料理作成:肉じゃが"));
    EXPECT_FALSE(editor->BtnSave->isVisible());
    EXPECT_TRUE(editor->BtnSave2->isVisible());
    EXPECT_EQ(editor->DataRecord().Count(), 2);
    EXPECT_EQ(RowText(*editor, 2).section(QLatin1Char('|'), 2, 3), QStringLiteral("100.00|100.00"));

    // Grid rows count from 1, so row 2 is the pork, which is stored with sort_no 1.
    GoTo(*editor, 2, TEditRyouri::colSyoumi);
    Type(QStringLiteral("120"), true);
    editor->BtnSave2->click();
    EXPECT_EQ(Boxes, QStringList{msg::ConfirmRegisterDish});
    EXPECT_FALSE(editor->Edited());
    // The potato keeps 200 and the pork has the new 120.
    EXPECT_EQ(Lines(QStringLiteral("w_Ko_Lib_Ry_s"), ko),
              (QStringList{QStringLiteral("2|15|0|%1|200").arg(kPotato), QStringLiteral("2|15|1|%1|120").arg(kPork)}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT Meal, sort_no, Name, Ninzu, Rymemo FROM w_Ko_Lib_Ry WHERE Ko = ?"), {ko}),
              QStringList{QStringLiteral("2|1|肉じゃが|2|甘め")});
    EXPECT_TRUE(menu->Edited());
    EXPECT_EQ(Rows(libraryRows), library);
    // The stored line still has 100: saving the dish does not save the menu.
    EXPECT_EQ(Lines(QStringLiteral("Ko_Lib_Ry_s"), ko).value(1), QStringLiteral("2|15|1|%1|100").arg(kPork));

    // A new dish of the dinner, registered from the editor, joins the meal as its first dish.
    TEditRyouri* added = Open(static_cast<TKoRyouriFile*>(dishes->CreateNewItem(dishes->Items().File(kDinner))));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->windowTitle(), QStringLiteral("献立ライブラリ > 献立作成:春の献立 > 新規料理"));
    added->TxtName->setText(QStringLiteral("ご飯"));
    GoTo(*added, 1, TEditRyouri::colCode);
    Type(QStringLiteral("01088"), true);
    GoTo(*added, 1, TEditRyouri::colSyoumi);
    Type(QStringLiteral("150"), true);
    // Saves without the button, so the result can be checked directly.
    ASSERT_TRUE(added->SaveRyouri());
    // Leaving out dish 15 leaves the new one: meal 4, first place.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Meal, sort_no, Name FROM w_Ko_Lib_Ry WHERE Ko = ? AND Code <> 15"), {ko}),
              QStringList{QStringLiteral("4|1|ご飯")});
    EXPECT_EQ(Rows(libraryRows), library);
}
