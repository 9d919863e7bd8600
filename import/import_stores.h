#pragma once

// The document stores that an import makes again after it wrote their tables, so that the
// libraries show what arrived.

#include <functional>

// Each over the program's database; an empty one is not rebuilt.
struct TImportStores {
    std::function<void()> Dishes;
    std::function<void()> Menus;
    std::function<void()> Parsons;
    std::function<void()> Diaries;
    std::function<void()> ProvideMeals;
};

// The program's stores: dishes, menus, persons, diaries and provided meals.
TImportStores ProgramImportStores();
