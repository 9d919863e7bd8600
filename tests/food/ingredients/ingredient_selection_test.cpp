// The ingredient selection window offscreen on the shipped master.
#include "food_fixture.h"
#include "ingredient_list_helpers.h"

#include "controls/text_edit.h"
#include "core/main_frame.h"
#include "food/ingredients/group_tree.h"
#include "food/ingredients/ingredient_editor.h"
#include "food/ingredients/ingredient_list_model.h"
#include "food/ingredients/ingredient_selection.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTabBar>

namespace {

// The main window as the selection window sees it.
class FakeFrame : public IMainFrame {
public:
    QWidget* Widget() override { return nullptr; }
    // The captions stand in for the window menu. WndMenuDel() drops the last one whichever widget
    // is passed, so it relies on one earlier WndMenuAdd() for each removal; removeLast() must not
    // be called on an empty list.
    void WndMenuAdd(QWidget*, const QString& caption) override { menu << caption; }
    void WndMenuDel(QWidget*) override { menu.removeLast(); }
    // Keeps a bare pointer and takes no ownership; the form's lifetime stays with whoever created
    // it.
    void ShowChild(QWidget* form) override
    {
        shown << form;
        form->show();
    }
    void MenuItemDisable() override {}
    void MenuItemEnable() override { calls << QStringLiteral("MenuItemEnable"); }
    void MainMenuShow() override { calls << QStringLiteral("MainMenuShow"); }
    // Answers with allClose, so a test can play another window that refuses to close. The name
    // passed in goes into the record, which shows which window asked to be left out.
    bool AllWindowClose(const QString& exclude) override
    {
        calls << QStringLiteral("AllWindowClose(%1)").arg(exclude);
        return allClose;
    }

    QStringList menu;
    // Calls are kept in the order they came, so one comparison checks both what was called and
    // when.
    QStringList calls;
    QList<QWidget*> shown;
    bool allClose = true;
};

// Follows the list's current row order, so comparing the result checks the sorting as well as the
// content.
QStringList Names(const TZaiSctFrm& w)
{
    QStringList names;
    for (int r = 0; r < w.List()->rowCount(); ++r)
        names << w.List()->Row(r).Name;
    return names;
}

// Takes the text as displayed, not the number behind it; a sort test can thus compare what the
// user sees.
QStringList ListTexts(const TZaiSctFrm& w, int column)
{
    QStringList texts;
    for (int r = 0; r < w.List()->rowCount(); ++r)
        texts << w.List()->index(r, column).data().toString();
    return texts;
}

// Looks at direct children and compares the beginning of the text, so anything after the given
// words is ignored. Gives null when nothing matches, which callers check before going on.
QTreeWidgetItem* Child(QTreeWidgetItem* node, const QString& text)
{
    for (int c = 0; c < node->childCount(); ++c) {
        if (node->child(c)->text(0).startsWith(text))
            return node->child(c);
    }
    return nullptr;
}

// Drops the selected ingredients of the list on a tree node, as the mouse would.
void DropSelected(TZaiSctFrm& w, TZaiTree* tree, QTreeWidgetItem* node)
{
    // mimeData() hands its object to the caller. The events only point at it, so it has to live
    // until both have been delivered.
    std::unique_ptr<QMimeData> data(w.List()->mimeData(w.ZaiList->selectionModel()->selectedIndexes()));
    // visualItemRect() is in viewport coordinates, so the node is scrolled into view before its
    // centre is taken as the drop point.
    tree->scrollToItem(node);
    const QPointF at = tree->visualItemRect(node).center();
    // The enter event comes first because a drop belongs to a drag that the widget has already
    // accepted.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &enter);
    QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &drop);
}

// Calls the search handler directly, with no click or key press involved. An empty text switches
// the name filter off.
void Search(TZaiSctFrm& w, const QString& text)
{
    w.FilterEdit->setText(text);
    w.SearchClick();
}

} // namespace

// The added row carries the name that marks a withdrawn number. It is counted in the table but not
// listed, hence count - 1.
TEST(ZaiSct, ListsEveryIngredientButWithdrawnNumbers)
{
    FoodInstallation f;
    ASSERT_TRUE(f.ok());
    f.Exec(QStringLiteral("INSERT INTO zmst (PecNo, Code, Name) VALUES (9001, '99999', '（欠番）')"));
    const int count = f.Value(QStringLiteral("SELECT count(*) FROM zmst")).toInt();
    TZaiSctFrm w;
    w.show();
    EXPECT_EQ(w.List()->rowCount(), count - 1);
    EXPECT_FALSE(Names(w).contains(QStringLiteral("（欠番）")));
    EXPECT_EQ(w.List()->index(0, 0).data().toString(), QStringLiteral("01001 アマランサス　玄穀"));
    // Hidden nutrients and the PecNo keep their columns out of sight.
    EXPECT_EQ(w.List()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("エネルギー"));
    EXPECT_FALSE(w.ZaiList->isColumnHidden(1));
    // Column 0 holds code and name, so a nutrient's column is its Index + 1.
    EXPECT_TRUE(w.ZaiList->isColumnHidden(NutritionPropertys->NameGet(QStringLiteral("Enj"))->Index + 1));
    EXPECT_TRUE(w.ZaiList->isColumnHidden(w.List()->PecNoColumn()));
    EXPECT_EQ(w.ZaiList->columnWidth(0), 200);
}

// The name filter and the tree selection are combined: a row must satisfy both, until an empty
// search leaves the tree selection on its own.
TEST(ZaiSct, SearchesByNameAndGroups)
{
    FoodInstallation f;
    ASSERT_TRUE(f.ok());
    // The names come in pairs that tell a plain search from a pattern. As a wildcard, "0%ジ" would
    // also match 果汁1000ジュース, and "_" would match every name that is not empty. The two juices also
    // differ in tou_cd, 2 against 0, for the tree checks.
    f.Exec(QStringLiteral("INSERT INTO zmst (PecNo, Code, Name, tou_cd, syou_cd) VALUES "
                          "(9001, '99001', '果汁100%ジュース', 2, 701), (9002, '99002', '果汁1000ジュース', 0, 701), "
                          "(9003, '99003', 'a_b', 0, 0), (9004, '99004', 'axb', 0, 0)"));
    TZaiSctFrm w;
    w.show();
    // "%" and "_" are found as they are, not as wildcards.
    Search(w, QStringLiteral("0%ジ"));
    EXPECT_EQ(Names(w), QStringList(QStringLiteral("果汁100%ジュース")));
    EXPECT_EQ(w.PrtSubTitle(), QStringLiteral("検索条件：0%ジ"));
    Search(w, QStringLiteral("%"));
    EXPECT_EQ(w.List()->rowCount(), f.Value(QStringLiteral("SELECT count(*) FROM zmst WHERE instr(Name, '%') > 0")).toInt());
    Search(w, QStringLiteral("_"));
    EXPECT_EQ(Names(w), QStringList(QStringLiteral("a_b")));

    // The name filter stays for the trees: the diabetes root lists the matches with a group.
    Search(w, QStringLiteral("ジュース"));
    EXPECT_EQ(w.List()->rowCount(), f.Value(QStringLiteral("SELECT count(*) FROM zmst WHERE Name LIKE '%ジュース%'")).toInt());
    w.Tabs->setCurrentIndex(1);
    TZaiTree* tou = w.Tree(TZaiFilter::TGroup::Tou);
    // The root takes in every row with a tou_cd above 0, so the juice with 0 drops out although
    // its name matches.
    tou->setCurrentItem(tou->Root());
    EXPECT_EQ(w.List()->rowCount(),
              f.Value(QStringLiteral("SELECT count(*) FROM zmst WHERE Name LIKE '%ジュース%' AND tou_cd > 0")).toInt());
    EXPECT_TRUE(Names(w).contains(QStringLiteral("果汁100%ジュース")));
    EXPECT_FALSE(Names(w).contains(QStringLiteral("果汁1000ジュース")));
    EXPECT_EQ(w.PrtSubTitle(), QStringLiteral("糖尿病交換表:糖尿病交換表分類  検索条件:ジュース"));
    // The children stand in group order starting at 1, so child(1) is group 2.
    tou->setCurrentItem(tou->Root()->child(1));
    EXPECT_EQ(w.List()->rowCount(),
              f.Value(QStringLiteral("SELECT count(*) FROM zmst WHERE Name LIKE '%ジュース%' AND tou_cd = 2")).toInt());

    // An empty search turns the name filter off; tree selections list the whole group.
    Search(w, QString());
    EXPECT_FALSE(w.Filtered());
    TZaiTree* gun = w.Tree(TZaiFilter::TGroup::Gun);
    QTreeWidgetItem* fruit = Child(gun->Root(), QStringLiteral("果実類"));
    ASSERT_NE(fruit, nullptr);
    gun->setCurrentItem(fruit);
    // A main group covers several syou_cd values, so the expected count collects them through
    // bun_m; a sub-group below compares with its single code.
    const QString fruitCodes = QStringLiteral("(SELECT syou_cd FROM bun_m WHERE dai_name = '果実類')");
    EXPECT_EQ(w.List()->rowCount(), f.Value(QStringLiteral("SELECT count(*) FROM zmst WHERE syou_cd IN ") + fruitCodes).toInt());
    EXPECT_EQ(w.PrtSubTitle(), QStringLiteral("食品群:果実類"));
    gun->setCurrentItem(fruit->child(0));
    EXPECT_EQ(w.List()->rowCount(),
              f.Value(QStringLiteral("SELECT count(*) FROM zmst WHERE syou_cd = ?"), {TZaiTree::NodeCodes(fruit->child(0))[0]})
                  .toInt());
}

// Sorting a new column starts ascending, and sorting the same column again reverses it. Column 0
// begins with the code, so the names come out as B, A, c.
TEST(ZaiSct, SortsByNameAndByShownValue)
{
    FoodInstallation f;
    ASSERT_TRUE(f.ok());
    // The values separate number order from text order: as numbers they run 98, 102, 100000, as
    // text 100000, 102, 98.
    f.Exec(QStringLiteral("INSERT INTO zmst (PecNo, Code, Name, Ene) VALUES "
                          "(9001, '99001', '並べ替えB', 102), (9002, '99002', '並べ替えA', 98), (9003, '99003', '並べ替えc', 100000)"));
    TZaiSctFrm w;
    w.show();
    Search(w, QStringLiteral("並べ替え"));
    w.SortColumn(1);
    EXPECT_EQ(ListTexts(w, 1), QStringList({QStringLiteral("98"), QStringLiteral("102"), QStringLiteral("100000")}));
    w.SortColumn(1);
    EXPECT_EQ(ListTexts(w, 1), QStringList({QStringLiteral("100000"), QStringLiteral("102"), QStringLiteral("98")}));
    w.SortColumn(0);
    EXPECT_EQ(Names(w), QStringList({QStringLiteral("並べ替えB"), QStringLiteral("並べ替えA"), QStringLiteral("並べ替えc")}));
    // Sorting keeps the selection with its ingredient.
    Select(w, {9002});
    // Column 0 is already ascending, so this reverses it to 99003, 99002, 99001, and 99002 is
    // expected at row 1.
    w.SortColumn(0);
    EXPECT_EQ(w.SelectedRows(), QList<int>({1}));
    EXPECT_EQ(w.LblSelect->text(), QStringLiteral("99002 並べ替えA"));
}

// Opening needs exactly one selected ingredient, deleting at least one. The label names a single
// ingredient, gives a count for several and is empty for none.
TEST(ZaiSct, SelectionEnablesTheCommands)
{
    FoodInstallation f;
    ASSERT_TRUE(f.ok());
    TZaiSctFrm w;
    w.show();
    EXPECT_FALSE(w.BtnOpen->isEnabled());
    EXPECT_FALSE(w.BtnDelete->isEnabled());
    Select(w, {PecNoOf(f, QStringLiteral("01002"))});
    EXPECT_TRUE(w.BtnOpen->isEnabled());
    EXPECT_EQ(w.LblSelect->text(), QStringLiteral("01002 あわ　精白粒"));
    Select(w, {PecNoOf(f, QStringLiteral("01002")), PecNoOf(f, QStringLiteral("01003"))});
    EXPECT_FALSE(w.BtnOpen->isEnabled());
    EXPECT_TRUE(w.BtnDelete->isEnabled());
    EXPECT_EQ(w.LblSelect->text(), QStringLiteral("2個の材料"));
    w.ZaiList->clearSelection();
    EXPECT_EQ(w.LblSelect->text(), QString());
    EXPECT_FALSE(w.BtnDelete->isEnabled());
}

// A mixed selection is not refused as a whole: each used ingredient is reported and stays, and the
// others go together with their rows in the dependent tables.
TEST(ZaiSct, DeletingRefusesUsedIngredientsAndRemovesTheRest)
{
    FoodInstallation f;
    ASSERT_TRUE(f.ok());
    const int used = PecNoOf(f, QStringLiteral("01002"));
    const int unused = PecNoOf(f, QStringLiteral("01003"));
    // A line in Ry_Lib_s is what makes an ingredient count as used. The rows added next in
    // OrderNameList and w_chg_zai do not protect theirs; they are deleted along with it.
    f.Exec(QStringLiteral("INSERT INTO Ry_Lib_s (Ry, PecNo, Syoumi, Tanni) VALUES (1, ?, 10, 1)"), {used});
    f.Exec(QStringLiteral("INSERT INTO OrderNameList (jun, Z_Code, PecNo, OrderName) VALUES (1, '01003', ?, 'もちあわ')"),
           {unused});
    f.Exec(QStringLiteral("INSERT INTO w_chg_zai (Z_Code, PecNo, Ref, Wca) VALUES ('01003', ?, 5, 0)"), {unused});
    TZaiSctFrm w;
    w.show();
    const int listed = w.List()->rowCount();
    Select(w, {used, unused});
    // The one answer serves the first attempt, which must leave the list as it was. The second
    // attempt runs with no answer set and goes ahead.
    f.answers = {mrNo};
    w.DeleteExecute();
    EXPECT_EQ(f.messages, QStringList(QStringLiteral("2個の材料 を削除します。よろしいですか？")));
    EXPECT_EQ(w.List()->rowCount(), listed);

    f.messages.clear();
    w.DeleteExecute();
    EXPECT_EQ(f.messages, QStringList({QStringLiteral("2個の材料 を削除します。よろしいですか？"),
                                       QStringLiteral("\"01002 あわ　精白粒\"は使用されているため削除できません。")}));
    EXPECT_EQ(w.List()->rowCount(), listed - 1);
    EXPECT_GE(RowOf(w, used), 0);
    EXPECT_LT(RowOf(w, unused), 0);
    for (const char* table : {"zmst", "tan_m", "OrderNameList", "w_chg_zai"}) {
        EXPECT_EQ(f.Value(QStringLiteral("SELECT count(*) FROM %1 WHERE PecNo = ?").arg(QLatin1String(table)), {unused}).toInt(), 0)
            << table;
    }
    // The refused ingredient keeps both of its tan_m rows, so the refusal comes before any of its
    // data is touched.
    EXPECT_EQ(f.Value(QStringLiteral("SELECT count(*) FROM tan_m WHERE PecNo = ?"), {used}).toInt(), 2);
}

// The deletion is all or nothing across the whole selection, so an error on one ingredient must
// bring back rows already removed for another.
TEST(ZaiSct, AFailedDeletionDeletesNothing)
{
    FoodInstallation f;
    ASSERT_TRUE(f.ok());
    const int first = PecNoOf(f, QStringLiteral("01002"));
    const int second = PecNoOf(f, QStringLiteral("01003"));
    // Makes the database itself refuse, for the second ingredient alone, so the first can be under
    // way when the error comes. The number is written into the text because SQLite allows no bound
    // parameters in a trigger.
    f.Exec(QStringLiteral("CREATE TRIGGER ZMSTF.refuse BEFORE DELETE ON tan_m WHEN old.PecNo = %1 "
                          "BEGIN SELECT RAISE(ABORT, 'refused'); END")
               .arg(second));
    TZaiSctFrm w;
    w.show();
    Select(w, {first, second});
    w.DeleteExecute();
    // The confirmation question is in messages too, so the error is looked for at the end.
    EXPECT_EQ(f.messages.last(), QStringLiteral("材料を削除できませんでした。\r削除する前の状態のままです。"));
    EXPECT_EQ(f.Value(QStringLiteral("SELECT count(*) FROM zmst WHERE PecNo IN (?, ?)"), {first, second}).toInt(), 2);
    // Two tan_m rows for each of the two ingredients.
    EXPECT_EQ(f.Value(QStringLiteral("SELECT count(*) FROM tan_m WHERE PecNo IN (?, ?)"), {first, second}).toInt(), 4);
    EXPECT_GE(RowOf(w, first), 0);
    EXPECT_TRUE(f.LogLines().contains(QStringLiteral("ZaiSct-DeleteQueryExeCute-ADOCommandExecute ERR!")));
}

// The same drop is tried on a node without a group, with a database error and then without one, so
// each check starts from the unchanged state the previous step must leave.
TEST(ZaiSct, DroppingOnAGroupMovesTheIngredientsTogether)
{
    FoodInstallation f;
    ASSERT_TRUE(f.ok());
    const int a = PecNoOf(f, QStringLiteral("01002"));
    const int b = PecNoOf(f, QStringLiteral("01003"));
    TZaiSctFrm w;
    w.show();
    w.Tabs->setCurrentIndex(1);
    TZaiTree* tou = w.Tree(TZaiFilter::TGroup::Tou);
    const int before = w.List()->rowCount();

    // The root carries no group: nothing changes.
    Select(w, {a, b});
    DropSelected(w, tou, tou->Root());
    EXPECT_EQ(w.List()->rowCount(), before);
    EXPECT_EQ(f.Value(QStringLiteral("SELECT count(*) FROM zmst WHERE tou_cd = 6 AND PecNo IN (?, ?)"), {a, b}).toInt(), 0);

    // A failure for one of them changes neither.
    f.Exec(QStringLiteral("CREATE TRIGGER ZMSTF.refuse BEFORE UPDATE ON zmst WHEN old.PecNo = %1 "
                          "BEGIN SELECT RAISE(ABORT, 'refused'); END")
               .arg(b));
    // child(5) is group 6, counting from 1 as above.
    DropSelected(w, tou, tou->Root()->child(5));
    EXPECT_EQ(f.messages.last(), QStringLiteral("材料の分類を変更できませんでした。\r変更する前の状態のままです。"));
    EXPECT_EQ(f.Value(QStringLiteral("SELECT count(*) FROM zmst WHERE tou_cd = 6 AND PecNo IN (?, ?)"), {a, b}).toInt(), 0);
    EXPECT_EQ(w.List()->rowCount(), before);

    f.Exec(QStringLiteral("DROP TRIGGER ZMSTF.refuse"));
    DropSelected(w, tou, tou->Root()->child(5));
    EXPECT_EQ(f.Value(QStringLiteral("SELECT count(*) FROM zmst WHERE tou_cd = 6 AND PecNo IN (?, ?)"), {a, b}).toInt(), 2);
    // Both ingredients leave the list, because after the move they no longer belong to what it is
    // showing.
    EXPECT_EQ(w.List()->rowCount(), before - 2);

    // A food sub-group sets syou_cd.
    Select(w, {PecNoOf(f, QStringLiteral("01004"))});
    TZaiTree* gun = w.Tree(TZaiFilter::TGroup::Gun);
    QTreeWidgetItem* fruit = Child(gun->Root(), QStringLiteral("果実類"));
    // Children of a collapsed node have no rectangle to drop on.
    gun->expandItem(fruit);
    DropSelected(w, gun, fruit->child(0));
    EXPECT_EQ(f.Value(QStringLiteral("SELECT syou_cd FROM zmst WHERE Code = '01004'")).toInt(), TZaiTree::NodeCodes(fruit->child(0))[0]);
}

// Closing first asks the other windows. If they agree, it works through w_chg_zai, empties it and
// goes back to the main menu; if one refuses, nothing of that happens.
TEST(ZaiSct, ClosingRecalculatesAndReturnsToTheMainMenu)
{
    FoodInstallation f;
    ASSERT_TRUE(f.ok());
    FakeFrame frame;
    f.sv->SetMainFrame(&frame);
    const int pecNo = PecNoOf(f, QStringLiteral("01001"));
    // Syoumi and Junbi both start at 90. With the pending Ref of 10 the close must raise Junbi to
    // 90 / (1 - 10 / 100) = 100.
    f.Exec(QStringLiteral("INSERT INTO Ry_Lib_s (Ry, PecNo, Syoumi, Junbi, Tanni) VALUES (1, ?, 90, 90, 1)"), {pecNo});
    f.Exec(QStringLiteral("INSERT INTO w_chg_zai (Z_Code, PecNo, Ref, Wca) VALUES ('01001', ?, 10, 0)"), {pecNo});

    // One window, whoever asks for it.
    QPointer<TZaiSctFrm> w = CreateIngredientSelection();
    ASSERT_TRUE(w);
    EXPECT_EQ(CreateIngredientSelection(), w.data());
    EXPECT_EQ(ZaiSctFrm(), w.data());
    frame.ShowChild(w);
    EXPECT_EQ(frame.menu, QStringList(QStringLiteral("材料選択")));

    // Another window refuses to close: everything stays.
    frame.allClose = false;
    EXPECT_FALSE(w->close());
    // No menu call follows the refusal, so the main menu is not brought back while this window
    // stays open.
    EXPECT_EQ(frame.calls, QStringList(QStringLiteral("AllWindowClose(ZaiSctFrm)")));
    EXPECT_EQ(f.Value(QStringLiteral("SELECT count(*) FROM w_chg_zai")).toInt(), 1);

    frame.allClose = true;
    frame.calls.clear();
    // Set only now, after the refused close; from here a successful close also destroys the
    // window.
    w->setAttribute(Qt::WA_DeleteOnClose);
    EXPECT_TRUE(w->close());
    EXPECT_EQ(frame.calls, QStringList({QStringLiteral("AllWindowClose(ZaiSctFrm)"), QStringLiteral("MenuItemEnable"),
                                        QStringLiteral("MainMenuShow")}));
    EXPECT_DOUBLE_EQ(f.Value(QStringLiteral("SELECT Junbi FROM Ry_Lib_s WHERE PecNo = ?"), {pecNo}).toDouble(), 100);
    EXPECT_EQ(f.Value(QStringLiteral("SELECT count(*) FROM w_chg_zai")).toInt(), 0);
    // Deletion on close is deferred to the event loop, and none runs in this test, so the pending
    // deletes are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);
    EXPECT_EQ(ZaiSctFrm(), nullptr);
    EXPECT_TRUE(frame.menu.isEmpty());
    // frame is destroyed before f, so the pointer to it is taken back while it is still valid.
    f.sv->SetMainFrame(nullptr);
}

// The list runs its current search again after a save, instead of going back to every ingredient.
TEST(ZaiSct, AnEditorsSaveListsAgainWhatIsListed)
{
    FoodInstallation f;
    ASSERT_TRUE(f.ok());
    TZaiSctFrm w;
    w.show();
    Search(w, QStringLiteral("あわ"));
    const int listed = w.List()->rowCount();
    Select(w, {PecNoOf(f, QStringLiteral("01002"))});
    w.OpenExecute();
    TFrmRVKZaiEdit* editor = nullptr;
    // The editor opens as a window of its own, so it is looked for among the top-level widgets;
    // qobject_cast gives null for the others.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* e = qobject_cast<TFrmRVKZaiEdit*>(top))
            editor = e;
    }
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->PecNo(), PecNoOf(f, QStringLiteral("01002")));
    // The new name still contains あわ, so the ingredient goes on matching the search and the row
    // count must not change.
    editor->EditName->setText(QStringLiteral("あわ　精白粒（国産）"));
    ASSERT_TRUE(editor->Save());
    EXPECT_EQ(w.List()->rowCount(), listed);
    EXPECT_TRUE(Names(w).contains(QStringLiteral("あわ　精白粒（国産）")));
    editor->close();

    // Nothing listed, nothing to print.
    Search(w, QStringLiteral("存在しない材料"));
    f.messages.clear();
    w.PrintClick();
    EXPECT_EQ(f.messages, QStringList(QStringLiteral("印刷対象の材料がありません。")));
}
