#pragma once

// The provided-meal installation with the program's order store besides.

#include "provision/orders/order_store.h"

#include "meal_fixture.h"

class OrderTest : public MealTest {
protected:
    void SetUp() override;
    void TearDown() override;

    TSVFile* OrderRoot() { return OrderFiles->Items().File(0); }
    // A new order document in the root, pending until it is saved.
    TOrderFile* NewOrder();
    // A new order document, saved under `name` with an empty address.
    TOrderFile* StoredOrder(const QString& name);
};
