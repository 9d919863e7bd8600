/*
 * Drives the order editor through its own handlers and real key and mouse events, then compares
 * grid cells, database rows and message texts. Most tests start from OpenWithRiceLine, which
 * leaves one ingredient line in row 1 of the day grid, change it with Type or through a combo box,
 * and read the outcome with Cell or, after SaveOrder, with Saved. Dialogs block their caller, so
 * OnModal, NameIt or Answer has to come before the call that opens one. The fixture members
 * editor, meal, order and dealer carry the state from the setup helpers to the test bodies.
 */
#include "provision/orders/order_editor.h"

#include "controls/date_edit.h"
#include "controls/input_name.h"
#include "controls/string_grid_ex.h"
#include "controls/text_edit.h"
#include "controls/filter_edit.h"
#include "food/ingredients/unit_dialog.h"
#include "provision/orders/dealer_dialog.h"
#include "provision/orders/order_messages.h"

#include "order_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

constexpr int kRice = 82; // units g (1) and kg (2)
const QDate kDay(2024, 4, 1);
// Column numbers of the day grid as Cell and Type take them. Column 0 holds the date. colUserS
// shows two decimals where colUserO shows one.
enum { colName = 1, colUserS = 2, colUserO = 4, colStaffO = 5, colTanni = 6, colDealer = 7 };

// Runs `answer` on the modal dialog of type T once it is open.
template <class T> void OnModal(const std::function<void(T&)>& answer)
{
    // The zero timer fires inside the dialog's own event loop, so OnModal returns at once and has
    // to be called before the dialog opens. The lambda keeps a copy of `answer` because the
    // reference is gone by then. If the active modal widget is not a T, nothing is answered.
    QTimer::singleShot(0, [answer] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget()))
            answer(*dialog);
    });
}

// SaveOrder asks for the document name each time, and one call answers one dialog, so every save
// that is meant to go through needs its own NameIt before it.
void NameIt(const QString& name)
{
    OnModal<TInputName>([name](TInputName& d) {
        d.FileName->setText(name);
        d.accept();
    });
}

class OrderEditorTest : public OrderTest {
protected:
    // The editor goes before the base fixture is torn down. When a test has already closed and
    // destroyed it, the QPointer is null and the delete does nothing.
    void TearDown() override
    {
        delete editor;
        OrderTest::TearDown();
    }

    TfrmEditOrder* Open(TOrderFile* order)
    {
        editor = new TfrmEditOrder(nullptr, order);
        return editor;
    }
    // An order grouping a provided meal that needs 600 g of rice per person at lunch of kDay for
    // 2 recipients and 1 staff, opened on the day tab showing kDay.
    void OpenWithRiceLine()
    {
        // The 600 g for 2 recipients become the 1200.0 that the tests find in colUserO. The line
        // itself has no dealer yet: `dealer` is only there to be chosen.
        meal = StoredMeal(QStringLiteral("本館"));
        NeedAtLunch(meal, kDay, kRice, 600, 2, 0);
        dealer = StoredDealer(QStringLiteral("米穀店"));
        order = StoredOrder(QStringLiteral("四月分"));
        Open(order);
        // The grouped meal and the stored dealer must both exist before ShowDay, since the editor
        // refuses to leave its first tab without them.
        editor->PMListDragDrop({meal});
        ShowDay(kDay, kDay);
    }
    void ShowDay(const QDate& start, const QDate& end)
    {
        // Both dates are set before either exit handler runs. A handler that found the new start
        // beside an old, earlier end would move the end.
        editor->PageControl1->setCurrentIndex(1);
        editor->DateEditStart->SetDate(start);
        editor->DateEditEnd->SetDate(end);
        editor->DateEditStartExit();
        editor->DateEditEndExit();
    }
    // Types `text` into a quantity cell of the day grid, as the grid stores typed text.
    void Type(int col, int row, const QString& text)
    {
        // The cell stays current afterwards, so a test that wants the value taken on leaving has
        // to select another cell itself.
        editor->DayTab.Grid->setCurrentCell(row, col);
        editor->DayTab.Grid->SetCells(col, row, text);
        editor->DayTab.Grid->OnSetEditText(col, row, text);
    }
    // Row 1 is the first line, the one that Lines.Get(0) returns.
    QString Cell(int col, int row = 1) { return editor->DayTab.Grid->Cells(col, row); }
    // Reads the stored table and not the work table, so edits show up here only after a successful
    // SaveOrder. `order` must be set first.
    QStringList Saved()
    {
        return Rows("SELECT KDay, PecNo, OrderName, Dealer, UserOrder, StaffOrder, tan FROM OrderData WHERE OrderFile = ? "
                    "ORDER BY KDay, PecNo",
                    {order->FileCode()});
    }

    // Becomes null when the window is destroyed, which the closing test uses to see that the
    // editor is really gone.
    QPointer<TfrmEditOrder> editor;
    TProvideMealFile* meal = nullptr;
    TOrderFile* order = nullptr;
    int dealer = 0;
};

} // namespace

// The two conditions are met one after the other: first no meal is grouped, then a meal is there
// but no dealer, and only then does the tab open.
TEST_F(OrderEditorTest, LineTabsNeedAGroupedMealAndADealer)
{
    TProvideMealFile* pm = StoredMeal(QStringLiteral("本館"));
    Open(NewOrder());
    EXPECT_EQ(editor->EditName->text(), QString());
    editor->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(editor->PageControl1->currentIndex(), 0);
    EXPECT_EQ(Boxes.takeLast(), msg::OrderNoGroup);

    editor->PMListDragDrop({pm});
    EXPECT_TRUE(editor->Edited());
    // Without a dealer the dealer dialog opens at once; the first dealer gets code 1.
    bool asked = false;
    OnModal<TfrmEditDealer>([&asked](TfrmEditDealer& d) {
        asked = true;
        d.EditName->setText(QStringLiteral("八百屋"));
        d.accept();
    });
    // This change of tab is still refused although the dialog adds a dealer during it. Only the
    // next attempt, with the dealer stored, reaches tab 2.
    editor->PageControl1->setCurrentIndex(2);
    EXPECT_TRUE(asked);
    EXPECT_EQ(Boxes.takeLast(), msg::OrderNoDealer);
    EXPECT_EQ(editor->PageControl1->currentIndex(), 0);
    EXPECT_EQ(Rows("SELECT Code, name, stop FROM Dealers"), QStringList{"1|八百屋|0"});
    editor->PageControl1->setCurrentIndex(2);
    EXPECT_EQ(editor->PageControl1->currentIndex(), 2);
}

TEST_F(OrderEditorTest, AClickedAddressBoxKeepsTheCursorAndEnterMovesOn)
{
    Open(StoredOrder(QStringLiteral("四月分")));
    editor->resize(900, 600);
    ShowActive(*editor);
    const struct {
        QLineEdit* box;
        QLineEdit* next;
        QString typed;
    } cases[] = {
        {editor->EditName, editor->EditTName, QStringLiteral("Honkan")},
        {editor->EditTName, editor->EditZip, QStringLiteral("Sato")},
        {editor->EditZip, editor->EditAddress1, QStringLiteral("1000001")},
        {editor->EditAddress1, editor->EditTel, QStringLiteral("Chiyoda 1-1")},
    };
    // The cases form a chain: Enter in one box moves to the box of the next case, so from the
    // second case on the click lands on a box that already has the focus.
    for (const auto& c : cases) {
        QTest::mouseClick(c.box, Qt::LeftButton, {}, c.box->rect().center());
        EXPECT_EQ(QApplication::focusWidget(), c.box) << c.typed.toStdString();
        // The keys go to whichever widget has the focus, not to c.box, so a click that passed the
        // focus on would show up as text missing from c.box.
        QTest::keyClicks(QApplication::focusWidget(), c.typed);
        EXPECT_EQ(c.box->text(), c.typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), c.next) << c.typed.toStdString();
    }
    EXPECT_TRUE(editor->Edited());
}

TEST_F(OrderEditorTest, GroupingRefusesMealsGroupedElsewhereOrTwice)
{
    TProvideMealFile* savedElsewhere = StoredMeal(QStringLiteral("別館"));
    TProvideMealFile* openElsewhere = StoredMeal(QStringLiteral("分館"));
    TProvideMealFile* free = StoredMeal(QStringLiteral("本館"));
    TOrderFile* other = StoredOrder(QStringLiteral("他"));
    Exec("INSERT INTO OrderGroup (OrderFile, Diary) VALUES (?, ?)", {other->FileCode(), savedElsewhere->FileCode()});
    // The work row belongs to a different order code than the one opened below, so it stands for a
    // grouping made in another editor and not yet saved.
    Exec("INSERT INTO w_OrderGroup (OrderFile, Diary) VALUES (?, ?)", {other->FileCode() + 1000, openElsewhere->FileCode()});
    order = StoredOrder(QStringLiteral("四月分"));
    Open(order);
    // Four meals are dropped and one stays: the first is taken in OrderGroup, the second in
    // w_OrderGroup, and the last is a repeat of the third. The refusals are silent, hence the
    // check that no box appeared.
    editor->PMListDragDrop({savedElsewhere, openElsewhere, free, free});
    ASSERT_EQ(editor->PMList->topLevelItemCount(), 1);
    EXPECT_EQ(editor->PMList->topLevelItem(0)->text(0), QStringLiteral("本館"));
    EXPECT_TRUE(Boxes.isEmpty());
    EXPECT_EQ(Count("SELECT count(*) FROM w_OrderGroup WHERE OrderFile = ?", {order->FileCode()}), 1);
}

TEST_F(OrderEditorTest, RemovingAMealAndSavingDropsItsGroupRowAndKeepsTheLines)
{
    OpenWithRiceLine();
    NameIt(QStringLiteral("四月分"));
    ASSERT_TRUE(editor->SaveOrder());
    EXPECT_EQ(Count("SELECT count(*) FROM OrderGroup WHERE OrderFile = ?", {order->FileCode()}), 1);
    // Dealer 0 means that none was chosen, and the last field is unit code 1, grams.
    EXPECT_EQ(Saved(), QStringList{"2024-04-01|82|こめ　［水稲めし］　精白米　うるち米|0|1200|0|1"});

    editor->PageControl1->setCurrentIndex(0);
    editor->PMList->setCurrentItem(editor->PMList->topLevelItem(0));
    editor->BitBtn1Click();
    EXPECT_EQ(editor->PMList->topLevelItemCount(), 0);
    NameIt(QStringLiteral("四月分"));
    ASSERT_TRUE(editor->SaveOrder());
    EXPECT_EQ(Count("SELECT count(*) FROM OrderGroup WHERE OrderFile = ?", {order->FileCode()}), 0);
    // Ungrouping removes the link to the meal only. The line that was calculated from that meal
    // remains part of the order.
    EXPECT_EQ(Saved().size(), 1);
}

TEST_F(OrderEditorTest, QuantitiesAreTakenRoundedAndSavedEvenWhileTyped)
{
    OpenWithRiceLine();
    ASSERT_EQ(Cell(colUserO), QStringLiteral("1200.0"));
    // Text that is no number and empty text both count as 0. 7.05 has to become 7.1 although the
    // nearest double lies slightly below 7.05, so rounding the binary value alone would give 7.0.
    const struct {
        QString typed;
        QString shown;
    } cases[] = {{"12.34", "12.3"}, {"abc", "0.0"}, {"", "0.0"}, {"7.05", "7.1"}};
    for (const auto& c : cases) {
        Type(colUserO, 1, c.typed);
        // Leaving the cell is what makes the grid take the typed text and show it rounded.
        editor->DayTab.Grid->setCurrentCell(1, colStaffO);
        EXPECT_EQ(Cell(colUserO), c.shown) << c.typed.toStdString();
    }
    // A value typed and not left is saved all the same.
    Type(colStaffO, 1, QStringLiteral("2.5"));
    NameIt(QStringLiteral("四月分"));
    ASSERT_TRUE(editor->SaveOrder());
    // 7.1 is left over from the last case of the loop, so the order of the cases matters here.
    EXPECT_EQ(Saved(), QStringList{"2024-04-01|82|こめ　［水稲めし］　精白米　うるち米|0|7.1|2.5|1"});
    EXPECT_FALSE(editor->Edited());

    // A line whose two quantities are 0 leaves the stored lines.
    Type(colUserO, 1, QStringLiteral("0"));
    // Both quantities have to be 0 for this. A line with only one of them at 0 is stored, as the
    // rice line with 1200 and 0 in the removal test shows.
    Type(colStaffO, 1, QStringLiteral("0"));
    NameIt(QStringLiteral("四月分"));
    ASSERT_TRUE(editor->SaveOrder());
    EXPECT_TRUE(Saved().isEmpty());
}

TEST_F(OrderEditorTest, AUnitChangeKeepsTheGramsAndRefusesUnitsWithoutWeight)
{
    OpenWithRiceLine();
    // Gives the rice a third unit with a weight of 0, for which no quantity can be worked out from
    // the grams.
    Exec("INSERT INTO tan_m (Z_Code, PecNo, tan_cd, tan, jyuuryou, jun) SELECT Code, PecNo, 9, '袋', 0, 9 FROM zmst WHERE PecNo = ?",
         {kRice});
    TfrmEditOrder::TLineTab& tab = editor->DayTab;
    const auto choose = [&](const QString& unit) {
        tab.Grid->setCurrentCell(1, colTanni);
        tab.cmbTanName->setCurrentIndex(tab.cmbTanName->findText(unit));
        editor->ApplyUnit(tab);
        return QStringList{Cell(colUserS), Cell(colUserO), Cell(colTanni)};
    };
    // 1200 g divided by 1000 g per kg is 1.2, shown as 1.20 and 1.2. Going back to g has to
    // restore 1200, so the change of unit must not lose any of the weight.
    EXPECT_EQ(choose(QStringLiteral("kg")), (QStringList{"1.20", "1.2", "kg"}));
    EXPECT_EQ(choose(QStringLiteral("g")), (QStringList{"1200.00", "1200.0", "g"}));
    // Neither a unit of 0 g nor the entry that adds a unit becomes the line's unit.
    EXPECT_EQ(choose(QStringLiteral("袋")), (QStringList{"1200.00", "1200.0", "g"}));
    EXPECT_EQ(choose(msg::OrderNoDealerEntry), (QStringList{"1200.00", "1200.0", "g"}));
    tab.Grid->setCurrentCell(1, colTanni);
    // The entry that adds a unit is the last one in the list.
    const int added = tab.cmbTanName->count() - 1;
    OnModal<TTanEdit>([](TTanEdit& d) { d.reject(); });
    // Choosing that entry opens the unit dialog, which is cancelled here. The entry is then
    // applied while still selected, and the line has to keep its unit both in the cell and in its
    // data.
    editor->UnitChosen(tab, added);
    tab.cmbTanName->setCurrentIndex(added);
    editor->ApplyUnit(tab);
    EXPECT_EQ(Cell(colTanni), QStringLiteral("g"));
    EXPECT_EQ(tab.Lines.Get(0)->Tanni, 1);
}

// The rule works in both directions. A start of 4 April pulls the end from 1 to 4 April, and an
// end set back to 1 April then pulls the start back with it.
TEST_F(OrderEditorTest, AStartAfterTheEndMovesTheEnd)
{
    OpenWithRiceLine();
    editor->DateEditStart->SetDate(kDay.addDays(3));
    editor->DateEditStartExit();
    EXPECT_EQ(editor->DateEditEnd->Date(), kDay.addDays(3));
    EXPECT_EQ(editor->PeriodEnd(), kDay.addDays(3));
    editor->DateEditEnd->SetDate(kDay);
    editor->DateEditEndExit();
    EXPECT_EQ(editor->PeriodStart(), kDay);
    EXPECT_EQ(Cell(0), QStringLiteral("2024.4.1"));
}

TEST_F(OrderEditorTest, ATypedNameBecomesAChoiceOfTheIngredient)
{
    OpenWithRiceLine();
    Exec("INSERT INTO OrderNameList (jun, Z_Code, PecNo, OrderName) SELECT 4, Code, PecNo, '新米' FROM zmst WHERE PecNo = ?", {kRice});
    TfrmEditOrder::TLineTab& tab = editor->DayTab;
    tab.Grid->setCurrentCell(1, colName);
    // One entry more than the stored names: a single row in OrderNameList gives two choices, and
    // two rows give three further down.
    ASSERT_EQ(tab.cmbOrderName->count(), 2);
    tab.cmbOrderName->setEditText(QStringLiteral("無洗米"));
    editor->ApplyOrderName(tab);
    EXPECT_EQ(Cell(colName), QStringLiteral("無洗米"));
    // The new name gets the next `jun` after the highest one of the ingredient, here 4 + 1 = 5.
    EXPECT_EQ(Rows("SELECT jun, OrderName FROM OrderNameList WHERE PecNo = ? ORDER BY jun", {kRice}),
              (QStringList{"4|新米", "5|無洗米"}));
    // The list is read again when the name cell is entered, so the test leaves the cell and comes
    // back before it counts.
    tab.Grid->setCurrentCell(1, colUserO);
    tab.Grid->setCurrentCell(1, colName);
    EXPECT_EQ(tab.cmbOrderName->count(), 3);
}

TEST_F(OrderEditorTest, ALongNameGetsARowHighEnoughForAllItsLines)
{
    OpenWithRiceLine();
    ShowActive(*editor);
    TfrmEditOrder::TLineTab& tab = editor->DayTab;
    const QFontMetrics metrics(tab.Grid->GridColumns().Items(colName)->Font());
    const auto textHeight = [&] {
        // Measures the wrapped name in the column's own font and in its width less 4 pixels. The
        // 1000 only leaves enough height for the wrapping.
        return metrics.boundingRect(QRect(0, 0, tab.Grid->columnWidth(colName) - 4, 1000), Qt::TextWordWrap, Cell(colName)).height();
    };
    // The ingredient's own name takes two lines in its column.
    ASSERT_GT(textHeight(), metrics.height());
    EXPECT_GE(tab.Grid->rowHeight(1), textHeight() + 4);
    // A short order name gives the row its height of one line again.
    tab.Grid->setCurrentCell(1, colName);
    tab.cmbOrderName->setEditText(QStringLiteral("無洗米"));
    editor->ApplyOrderName(tab);
    EXPECT_EQ(tab.Grid->rowHeight(1), 21);
}

TEST_F(OrderEditorTest, ClosingAsksAndACancelledNameKeepsTheWindow)
{
    OpenWithRiceLine();
    // Answers the question whether to save with yes. The name dialog that follows is cancelled,
    // and this has to stop the closing as well as the save.
    Answer(mrYes);
    OnModal<TInputName>([](TInputName& d) { d.reject(); });
    EXPECT_FALSE(editor->close());
    EXPECT_EQ(Boxes.takeLast(), msg::OrderUnsavedAskSave);
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->Edited());
    Answer(mrNo);
    EXPECT_TRUE(editor->close());
    // The window is destroyed by a deferred delete, which does not run by itself in a test without
    // an event loop. Without this line `editor` would not be null yet.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(editor);
    EXPECT_EQ(Count("SELECT count(*) FROM w_OrderData WHERE OrderFile = ?", {order->FileCode()}), 0);
}

TEST_F(OrderEditorTest, AFailedSaveKeepsTheStoredLinesTheNameAndTheChanges)
{
    OpenWithRiceLine();
    NameIt(QStringLiteral("四月分"));
    ASSERT_TRUE(editor->SaveOrder());
    Type(colUserO, 1, QStringLiteral("5"));
    // Without this table the save cannot complete. Whatever it had already written must be undone:
    // the stored quantity stays 1200 and not 5, and the name stays the same in the table and in
    // the document object.
    Exec("DROP TABLE OrderDataM");
    NameIt(QStringLiteral("五月分"));
    EXPECT_FALSE(editor->SaveOrder());
    EXPECT_EQ(Boxes.takeLast(), msg::OrderNotSaved);
    EXPECT_EQ(Saved(), QStringList{"2024-04-01|82|こめ　［水稲めし］　精白米　うるち米|0|1200|0|1"});
    EXPECT_EQ(order->FileName(), QStringLiteral("四月分"));
    EXPECT_EQ(Value("SELECT Name FROM OrderFile WHERE Code = ?", {order->FileCode()}).toString(), QStringLiteral("四月分"));
    EXPECT_TRUE(editor->Edited());
}

TEST_F(OrderEditorTest, AStoppedDealerStaysOnItsLinesAndLeavesTheLists)
{
    OpenWithRiceLine();
    TfrmEditOrder::TLineTab& tab = editor->DayTab;
    tab.Grid->setCurrentCell(1, colDealer);
    tab.cmbDealers->setCurrentIndex(tab.cmbDealers->findText(QStringLiteral("米穀店")));
    editor->ApplyDealer(tab);
    EXPECT_EQ(Cell(colDealer), QStringLiteral("米穀店"));

    editor->PageControl1->setCurrentIndex(0);
    editor->DealersList->setCurrentItem(editor->DealersList->topLevelItem(0));
    // The same handler works as a switch: the first click stops the current dealer, and the second
    // one further down resumes it.
    editor->DeleteDealerClick();
    EXPECT_EQ(editor->DealersList->topLevelItem(0)->text(0), QStringLiteral("米穀店[取引停止]"));
    EXPECT_EQ(editor->DeleteDealer->text(), QStringLiteral("取引再開"));
    editor->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(tab.cmbDealers->count(), 1); // "取り消し" only
    // The line holds the dealer's code, so it does not depend on the dealer being offered in the
    // combo box.
    EXPECT_EQ(tab.Lines.Get(0)->Dealer, dealer);

    editor->PageControl1->setCurrentIndex(0);
    editor->DeleteDealerClick();
    EXPECT_EQ(editor->DealersList->topLevelItem(0)->text(0), QStringLiteral("米穀店"));
    editor->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(tab.cmbDealers->count(), 2);

    // Dealer changes stay although the document is not saved.
    editor->PageControl1->setCurrentIndex(0);
    OnModal<TfrmEditDealer>([](TfrmEditDealer& d) {
        d.EditName->setText(QStringLiteral("精米所"));
        d.accept();
    });
    editor->EditDealerClick();
    Answer(mrNo);
    EXPECT_TRUE(editor->close());
    // Dealers are written at once and not together with the document, so answering no to saving
    // does not take the new name back.
    EXPECT_EQ(Rows("SELECT Code, name, stop FROM Dealers"), QStringList{QStringLiteral("%1|精米所|0").arg(dealer)});
}

TEST_F(OrderEditorTest, PrintingWithoutOrderedQuantitiesSaysSo)
{
    Open(NewOrder());
    editor->PrintClick(editor->DayTab);
    EXPECT_EQ(Boxes.takeLast(), msg::OrderNothingToPrint);
}
