/*
 * Checks order documents as entries of the file library: how they get a code, are saved, renamed,
 * opened and deleted, and which actions the library window offers for them. The tests act on
 * documents from NewOrder, which have no row yet, or StoredOrder, which have one, and then look at
 * the database. The first document of a test gets code 15, which the queries rely on.
 */
#include "provision/orders/order_file.h"

#include "core/messages.h"
#include "provision/orders/order_library.h"
#include "provision/orders/order_messages.h"

#include "order_fixture.h"

#include <QAction>
#include <QToolButton>

#include <memory>

namespace {

// The rows of an order document in its four tables, table by table.
int RowsOf(OrderTest*, db::Connection& con, int code)
{
    int rows = 0;
    for (const char* sql : {"SELECT count(*) FROM OrderFile WHERE Code = ?", "SELECT count(*) FROM OrderGroup WHERE OrderFile = ?",
                            "SELECT count(*) FROM OrderData WHERE OrderFile = ?",
                            "SELECT count(*) FROM OrderDataM WHERE OrderFile = ?"}) {
        QVariant n;
        // A failed query is reported here and adds 0 to the sum, so the remaining tables are still
        // counted.
        EXPECT_TRUE(con.Scalar(QLatin1String(sql), n, {code}));
        rows += n.toInt();
    }
    return rows;
}

} // namespace

using OrderFile = OrderTest;

TEST_F(OrderFile, ANewDocumentHasNoRowUntilItIsSavedAndOpeningSaysTheEditorIsNotThereYet)
{
    TOrderFile* order = NewOrder();
    // The code is given out before any row exists. The count at the end of the test shows that
    // opening does not write one either.
    EXPECT_EQ(order->FileCode(), 15);
    EXPECT_EQ(order->EditWindowCaption(), QStringLiteral("発注データ作成 > 新規発注データ"));
    EXPECT_EQ(order->Data_Tbl(), QStringLiteral("OrderGroup"));
    EXPECT_EQ(order->WorkTbl_s(), QStringLiteral("OrderData"));
    // No editor is available in this test, so opening ends in a message and the document must not
    // count as being edited.
    order->Open(nullptr);
    EXPECT_EQ(Boxes, QStringList{msg::NotAvailableYet.arg(QStringLiteral("発注データ作成"))});
    EXPECT_FALSE(order->Editing());
    EXPECT_EQ(RowsOf(this, Con(), 15), 0);
}

TEST_F(OrderFile, SavingTwiceKeepsOneRowWithTheLastAddress)
{
    TOrderFile* order = StoredOrder(QStringLiteral("四月分"));
    EXPECT_EQ(OrderFiles->OrderItem().Get(OrderFiles->Items().IndexOf(order)), order);
    const TDeliveryAddress address{QStringLiteral("さくら園"), QStringLiteral("山田"), QStringLiteral("100-0001"),
                                   QStringLiteral("千代田区1-1"), QStringLiteral("03-1111-2222"), QStringLiteral("03-1111-3333")};
    ASSERT_TRUE(order->Save(address));
    // Add is an SQL keyword and has to be quoted as a column name.
    EXPECT_EQ(Rows("SELECT Name, Type, Parent, InstName, T_Name, Zip, \"Add\", Tel, Fax FROM OrderFile WHERE Code = 15"),
              QStringList{"四月分|12|0|さくら園|山田|100-0001|千代田区1-1|03-1111-2222|03-1111-3333"});
    // A rename writes the row again without losing the address.
    ASSERT_TRUE(order->SetFileName(QStringLiteral("五月分")));
    ASSERT_TRUE(order->Save());
    TDeliveryAddress read;
    ASSERT_TRUE(order->LoadAddress(read));
    EXPECT_EQ(read, address);
    // The row is rewritten under the same code each time, so repeated saves must not pile up rows.
    EXPECT_EQ(Count("SELECT count(*) FROM OrderFile WHERE Code = 15"), 1);
    EXPECT_EQ(order->EditWindowCaption(), QStringLiteral("発注データ作成 > 五月分"));
}

TEST_F(OrderFile, DeleteRemovesTheRowsOfAllFourTablesAndAReusedCodeStartsEmpty)
{
    TOrderFile* order = StoredOrder(QStringLiteral("四月分"));
    TOrderFile* other = StoredOrder(QStringLiteral("別"));
    // One row in each of three tables, together with the OrderFile row from StoredOrder, makes the
    // 4 that RowsOf counts for each document. The second document is there to show that deleting
    // the first leaves it alone.
    for (int code : {order->FileCode(), other->FileCode()}) {
        Exec("INSERT INTO OrderGroup (OrderFile, Diary) VALUES (?, 70)", {code});
        Exec("INSERT INTO OrderData (OrderFile, KDay, Z_Code, PecNo, UserOrder) VALUES (?, '2024-04-01', '01088', 82, 1)", {code});
        Exec("INSERT INTO OrderDataM (OrderFile, KDay, Meal, Z_Code, PecNo, UserOrder) "
             "VALUES (?, '2024-04-01', 2, '01088', 82, 1)",
             {code});
    }
    ASSERT_EQ(RowsOf(this, Con(), 15), 4);

    // Refused while open in its editor.
    SetOrderEditorFactory([](QWidget*, TOrderFile*) { return new QWidget; });
    // A bare widget from the factory is enough for the document to count as open.
    order->Open(nullptr);
    ASSERT_TRUE(order->Editing());
    EXPECT_FALSE(OrderFiles->Delete(order));
    EXPECT_EQ(Boxes.last(), msg::Quoted(QStringLiteral("四月分")) + msg::NowEditingCannotDelete);
    EXPECT_EQ(RowsOf(this, Con(), 15), 4);
    // The test destroys the form itself and then tells the document with Close. Deleting is
    // accepted only after that.
    delete order->Form();
    order->Close();

    EXPECT_TRUE(OrderFiles->Delete(order));
    EXPECT_EQ(RowsOf(this, Con(), 15), 0);
    EXPECT_EQ(RowsOf(this, Con(), other->FileCode()), 4);
    // The freed code 15 is given out again, so a row left behind in one of the tables would turn
    // up in the new document.
    TOrderFile* reused = NewOrder();
    EXPECT_EQ(reused->FileCode(), 15);
    EXPECT_EQ(RowsOf(this, Con(), 15), 0);
}

TEST_F(OrderFile, TheLibraryMakesDocumentsAndOffersNoCopyCutOrExportOfThem)
{
    StoredOrder(QStringLiteral("四月分"));
    TOrdarDataList library;
    EXPECT_EQ(library.windowTitle(), QStringLiteral("発注データ"));
    EXPECT_EQ(library.FileCreate->text(), QStringLiteral("発注ﾃﾞｰﾀ作成"));
    // The library window is not shown in this test, so isVisible would be false for every child.
    // isVisibleTo tells whether the button itself is hidden.
    EXPECT_FALSE(library.BitBtn6->isVisibleTo(&library));
    EXPECT_FALSE(library.BitBtn6->isEnabled());

    // Code 0 is the parent that stored orders carry, so selecting it lists the document.
    library.TreeView1->SelectCode(0);
    ASSERT_EQ(library.ListView1->ItemCount(), 1);
    library.ListView1->SelectCode(15);
    EXPECT_TRUE(library.FileDelete->isEnabled());
    for (QAction* a : {library.SVCopy, library.Cut, library.ExpFile})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();

    // 発注ﾃﾞｰﾀ作成 makes a pending document and opens it.
    library.FileCreateExecute();
    EXPECT_EQ(Boxes, QStringList{msg::NotAvailableYet.arg(QStringLiteral("発注データ作成"))});
    // The new document waits among the pending items because it has not been saved.
    ASSERT_EQ(OrderFiles->PendingItems().Count(), 1);
    EXPECT_EQ(OrderFiles->PendingItems().File(0)->FileType(), TSVFileType::ftOrder);
    EXPECT_FALSE(static_cast<TOrderFile*>(OrderFiles->PendingItems().File(0))->ReceiveDB(OrderRoot(), nullptr));
}
