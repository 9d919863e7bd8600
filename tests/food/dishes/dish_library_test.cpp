/*
 * Drives the dish library window through its tree, list, search, commands and file drops, and
 * checks the result in the window, in the store and in the database. The fixture lays out two
 * folders, one dish in the root, two in the main folder and one row of another type that must not
 * be listed. Tests find their dishes by name through Code and select them in the window by code.
 */
#include "food/dishes/dish_library.h"
#include "platform/numbers.h"

#include "dish_fixture.h"

#include "support/library_views.h"

#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidgetItem>
#include <QUrl>

#include <memory>

namespace {

// Keeps folder codes rather than pointers, because SetUp creates the store a second time once the
// data is in place.
class DishLibraryTest : public DishTest {
protected:
    void SetUp() override
    {
        DishTest::SetUp();
        TSVFile* mainFolder = MakeFolder(QStringLiteral("主菜"));
        mainDishes = mainFolder->FileCode();
        sideDishes = MakeFolder(QStringLiteral("副菜"))->FileCode();
        MakeDish(QStringLiteral("ご飯"), {Line(kRice, 150, 150)}, 1);
        MakeDish(QStringLiteral("肉じゃが"), {Line(kPotato, 200, 222.22), Line(kPork, 100, 100)}, 2, mainFolder);
        MakeDish(QStringLiteral("ポークソテー"), {Line(kPork, 100, 100)}, 1, mainFolder);
        // A dish of the other food-service system stays in the store but out of the list.
        Exec(QStringLiteral("INSERT INTO Ry_Lib (Code, Name, Ninzu, Type, Parent) VALUES (90, '食品じゃが', 1, 8, 0)"));
        // The row above went in by SQL, past the store, which learns of it only by being created
        // again. The mainFolder pointer belongs to the earlier load and is not used from here on.
        ASSERT_TRUE(RyouriStore.Create(Sorvane->DBName()));
    }

    // Index 0 is the root, so the search starts at 1. Folders match as well as dishes, and the
    // lowest index wins when a name occurs twice, as it does after a paste; -1 means no such name.
    int Code(const QString& name)
    {
        for (int i = 1; i < Store().FileCnt(); ++i) {
            if (TSVFile* f = Store().Items().File(i); f && f->FileName() == name)
                return f->FileCode();
        }
        return -1;
    }

    // The folders, by code: the store is loaded again after they were made.
    int mainDishes = 0;
    int sideDishes = 0;
};

} // namespace

TEST_F(DishLibraryTest, TheLibraryListsTheDishesOfAFolderWithTheirNutrients)
{
    TListRy library;
    library.show();
    QApplication::processEvents();
    EXPECT_EQ(library.windowTitle(), QStringLiteral("料理ライブラリ"));
    EXPECT_EQ(library.GetRyFiles(), RyouriFiles);
    EXPECT_EQ(library.BitBtn1->text(), QStringLiteral("料理作成"));
    EXPECT_FALSE(library.BitBtn6->isVisible());

    QTreeWidgetItem* root = library.TreeView1->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), QStringLiteral("料理ライブラリ"));
    EXPECT_EQ(root->childCount(), 2);
    // 食品じゃが also has the root as its parent, so this shows that its type keeps it out of the list.
    EXPECT_EQ(ListNames(library), QStringList{QStringLiteral("ご飯")});

    // ﾌｧｲﾙ名, one column per nutrient (those not shown have no width), 更新日時.
    ASSERT_EQ(library.ListView1->ColumnCount(), NutritionPropertys->Count() + 2);
    library.TreeView1->SelectCode(mainDishes);
    // The list has its own order: 肉じゃが was made first but stands second.
    EXPECT_EQ(ListNames(library), (QStringList{QStringLiteral("ポークソテー"), QStringLiteral("肉じゃが")}));
    auto* stew = static_cast<TRyouriFile*>(Store().GetItem(Code(QStringLiteral("肉じゃが"))));
    const int row = library.ListView1->RowOf(stew->FileCode());
    for (int i = 0; i < NutritionPropertys->Count(); ++i) {
        const NutritionProperty* p = NutritionPropertys->Get(i);
        // Column 0 holds the name, so nutrient i is in column 1 + i. The expected text uses the
        // property's own format, as the cell must.
        EXPECT_EQ(library.ListView1->Text(row, 1 + i), FormatFloat(p->Format, stew->Get(p->FieldName))) << p->FieldName.toStdString();
        EXPECT_EQ(library.ListView1->Details->isColumnHidden(1 + i), !p->Visible);
    }
    // The comparisons above would also hold if every nutrient were zero on both sides, so one cell
    // must show a real amount.
    EXPECT_NE(library.ListView1->Text(row, 1), QStringLiteral("0"));
    EXPECT_EQ(library.ListView1->Text(row, NutritionPropertys->Count() + 1),
              stew->FileDate().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")));

    // A search by name over all folders.
    library.EditFilter->setText(QStringLiteral("じゃが"));
    // 食品じゃが contains the text too, so the search must leave out the other system's dish just as
    // the folder list does.
    library.FindBtn->click();
    EXPECT_EQ(ListNames(library), QStringList{QStringLiteral("肉じゃが")});
}

TEST_F(DishLibraryTest, ADishIsCopiedAndPastedThroughTheWindowCommands)
{
    TListRy library;
    library.show();
    library.FormActivate();
    library.TreeView1->SelectCode(mainDishes);
    library.ListView1->SelectCode(Code(QStringLiteral("肉じゃが")));
    library.SVCopyExecute();
    EXPECT_TRUE(library.Past->isEnabled());
    // The folder selected at the time of the paste is the target, so the selection moves between
    // the two commands.
    library.TreeView1->SelectCode(sideDishes);
    library.PastExecute();

    EXPECT_EQ(ListNames(library), QStringList{QStringLiteral("肉じゃが")});
    const int copy = library.ListView1->CodeAt(0);
    // The name now occurs twice; Code gives the original, which comes first in the store.
    EXPECT_NE(copy, Code(QStringLiteral("肉じゃが")));
    // The potato and pork lines must be stored again under the new code.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Ry_Lib_s WHERE Ry = ?"), {copy}), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Ry_Lib WHERE Name = '肉じゃが'")), 2);
    library.TreeView1->SelectCode(mainDishes);
    // The source folder still has both its dishes: this was a copy, not a move.
    EXPECT_EQ(ListNames(library).size(), 2);
}

TEST_F(DishLibraryTest, DroppedDishFilesAreImportedIntoTheSelectedFolderInDropOrder)
{
    TListRy library;
    library.resize(800, 600);
    library.show();
    QApplication::processEvents();
    library.TreeView1->SelectCode(sideDishes);
    // The count is also the index the first imported dish will get, since new files are added at
    // the end.
    const int before = Store().FileCnt();

    const auto files = std::make_unique<QMimeData>();
    files->setUrls({QUrl::fromLocalFile(SampleDishFile(QStringLiteral("nikujaga.SVR"))),
                    QUrl::fromLocalFile(SampleDishFile(QStringLiteral("misoshiru.SVR")))});
    EXPECT_TRUE(DropOn(library.ListView1->Details->viewport(), QPoint(5, 5), files.get()));
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(QLatin1Char('/')).toStdString();

    // Fatal, because the two lookups below need both indexes to exist.
    ASSERT_EQ(Store().FileCnt(), before + 2);
    TRyouriFile* first = Store().Ryouri(before);
    TRyouriFile* second = Store().Ryouri(before + 1);
    EXPECT_EQ(first->FileName(), QStringLiteral("肉じゃが"));
    EXPECT_EQ(second->FileName(), QStringLiteral("わかめと豆腐の味噌汁"));
    EXPECT_EQ(first->FolderCode(), sideDishes);
    EXPECT_EQ(second->FolderCode(), sideDishes);
    EXPECT_EQ(first->RyNinzu(), 4);
    EXPECT_EQ(first->Rymemo(), QStringLiteral("甘めの味付け"));
    // Four potatoes of 150 g came as 600 g in grams.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Syoumi, Tanni FROM Ry_Lib_s WHERE Ry = ? AND PecNo = ?"), {first->FileCode(), kPotato}),
              QStringList{QStringLiteral("600|1")});
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Ry_Lib_s WHERE Ry = ?"), {second->FileCode()}), 5);
    EXPECT_GT(first->Get(QStringLiteral("Ene")), 0);
    // The store keeps the drop order, but the list shows its own, so the dish dropped second
    // stands first here.
    EXPECT_EQ(ListNames(library), (QStringList{QStringLiteral("わかめと豆腐の味噌汁"), QStringLiteral("肉じゃが")}));
}
