#pragma once

// The menu store beside the dish library of the dish tests, and stored menus made row by row.

#include "food/menus/menu_dish_store.h"
#include "food/menus/menu_store.h"

#include "dishes/dish_fixture.h"

#include <memory>

// Meals of the shipped Meal table.
constexpr int kBreakfast = 1;
constexpr int kLunch = 2;
constexpr int kDinner = 4;

// One dish of a stored menu.
struct TMenuDish {
    int Meal = kBreakfast;
    int Code = 0;
    int Sort = 1;
    QString Name;
    int Ninzu = 1;
    QString Memo;
    QVector<RyDataRecord> Lines; // stored with sort_no 0, 1, 2 ...
};

// A menu of `menus` in `folder` (the root when none), its row and dishes written straight into
// the stored tables.
TKoFile* StoreMenu(TKoFiles& menus, const QString& name, const QVector<TMenuDish>& dishes, TSVFile* folder = nullptr);

// The rows of a menu's dishes and lines, in the stored tables or in the work tables, each as
// its columns joined by "|", ordered.
QStringList MenuDishRows(const QString& table, int ko);
QStringList MenuLineRows(const QString& table, int ko);

class MenuTest : public DishTest {
protected:
    void SetUp() override;
    void TearDown() override;

    TKoFiles& Menus() { return *KoFiles; }
    TSVFile* MenuRoot() { return KoFiles->Items().File(0); }
    TKoFile* StoredMenu(const QString& name, const QVector<TMenuDish>& dishes, TSVFile* folder = nullptr)
    {
        return StoreMenu(Menus(), name, dishes, folder);
    }
    // The dishes of the menu over its work rows.
    std::unique_ptr<TKo_RyouriFiles> DishesOf(TKoFile* menu);
    // The dish of the menu's dishes with that code.
    TKoRyouriFile* Dish(TKo_RyouriFiles& dishes, int code) { return static_cast<TKoRyouriFile*>(dishes.GetItem(code)); }
};
