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
    // Gives the calendar of `meal` a day menu on `day` whose lunch needs `grams` of the ingredient
    // `pecNo` per person, and counts of `users` recipients and `staff` staff at that lunch.
    void NeedAtLunch(TProvideMealFile* meal, const QDate& day, int pecNo, double grams, int users, int staff);
    // A dealer row; its code.
    int StoredDealer(const QString& name, bool stopped = false);

private:
    int FDayMenus = 0;
};
