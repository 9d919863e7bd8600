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
