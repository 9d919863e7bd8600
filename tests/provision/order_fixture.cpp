/*
 * Adds an order store to the meal fixture and writes the rows that order tests start from: order
 * documents, day menus with counts, and dealers. SetUp creates the store on the database of the
 * base fixture, and TearDown frees it before that base is taken down.
 */
#include "order_fixture.h"

void OrderTest::SetUp()
{
    MealTest::SetUp();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(OrderStore.Create(Sorvane->DBName()));
}

void OrderTest::TearDown()
{
    // An empty factory removes whatever editor factory a test has set, so it does not carry over
    // to the next test.
    SetOrderEditorFactory({});
    OrderStore.Free();
    MealTest::TearDown();
}

TOrderFile* OrderTest::NewOrder()
{
    return static_cast<TOrderFile*>(OrderFiles->CreateNewItem(OrderRoot()));
}

TOrderFile* OrderTest::StoredOrder(const QString& name)
{
    TOrderFile* order = NewOrder();
    EXPECT_TRUE(order->SetFileName(name));
    EXPECT_TRUE(order->Save(TDeliveryAddress{}));
    return order;
}

void OrderTest::NeedAtLunch(TProvideMealFile* meal, const QDate& day, int pecNo, double grams, int users, int staff)
{
    constexpr int kLunch = 2;
    const int diary = meal->DiaryCD();
    // Codes start at 101 and rise with each call, so several days can be stored for one meal; the
    // same number also serves as the dish code.
    const int ko = 100 + ++FDayMenus;
    Exec("INSERT INTO D_Ko (Diary, Code, Day, Name, Type, Parent) VALUES (?, ?, ?, ' ', 3, 0)", {diary, ko, day});
    Exec("INSERT INTO D_Ry (Diary, Ko, Code, Meal, Name, Ninzu) VALUES (?, ?, ?, ?, '料理', 1)", {diary, ko, ko, kLunch});
    Exec("INSERT INTO D_Ry_s (Diary, Ko, Meal, Ry, Z_code, PecNo, Syoumi, Junbi, Tanni) "
         "SELECT ?, ?, ?, ?, Code, PecNo, ?, ?, 1 FROM zmst WHERE PecNo = ?",
         {diary, ko, kLunch, ko, grams, grams, pecNo});
    // One statement stores two rows for the lunch, type 0 for the users and type 1 for the staff.
    Exec("INSERT INTO ParsonCount (ProvideMeal, Date, Meal, type, Count) VALUES (?, ?, ?, 0, ?), (?, ?, ?, 1, ?)",
         {diary, day, kLunch, users, diary, day, kLunch, staff});
}

int OrderTest::StoredDealer(const QString& name, bool stopped)
{
    // The next free code is one above the highest, and 1 when the table is empty.
    const int code = Count("SELECT coalesce(max(Code), 0) + 1 FROM Dealers");
    Exec("INSERT INTO Dealers (Code, name, t_name, tel, fax, stop) VALUES (?, ?, '山田', '03-1111-2222', NULL, ?)",
         {code, name, stopped});
    return code;
}
